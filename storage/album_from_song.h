// A new album made from a song, as the song form and the album processes make one when a song names
// an album that does not exist yet.
#pragma once

#include <QtGlobal>

// Fills the Album buffer with album number `albumId` of the song in the songs buffer: its album
// title, artist, media, file number, release date, category and notes; every other field blank.
void NewAlbumFromSong(qint32 albumId);
