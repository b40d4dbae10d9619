// Which album a song belongs to by its texts: the album of the song's title and artist, or failing
// that the title's album by "Various" (a compilation). The album processes link songs by this rule.
#pragma once

#include <QString>

#include "platform/files/status.h"

// Reads the album of `title` by `artist`, else by "Various", into the Album buffer. kRecordNotFound
// when neither exists (a blank title names no album); another error when the Album file could not
// be read. The Album file must be open.
files::Status FindAlbumOf(const QString& title, const QString& artist);
