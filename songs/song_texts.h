// How a song is written in lists and reports: its title with its marks, and its playing time.
#pragma once

#include <QString>

// The song in the buffer's title: "(Skips)" after it when the song skips, and its mix in
// parentheses when it has one ("Blue (Skips) (Extended)"). A title that itself says "(Skips)"
// marks the buffer's song as skipping (the file is not written).
QString SongDisplayTitle();

// A playing time as total minutes and seconds, the minutes right-aligned in two places (" 3:25",
// "63:05"); five spaces for no time.
QString SongTimeText(qint32 time);
