// "Re-assign Songs": songs of the catalogue given to the album in the buffer — all the songs of its
// media and file number, or one song the user picks.
#pragma once

#include <QtGlobal>
#include <functional>

// `moved` hears of each song given to the album: its number and the album it had before.
void AssignSongsToAlbum(const std::function<void(qint32 songId, qint32 previousAlbum)>& moved);
