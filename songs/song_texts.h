// How a song is written in lists and reports: its title with its marks, and its playing time; and
// how a playing time typed in a form is read.
#pragma once

#include <QString>

// The song in the buffer's title: "(Skips)" after it when the song skips, and its mix in
// parentheses when it has one ("Blue (Skips) (Extended)"). A title that itself says "(Skips)"
// marks the buffer's song as skipping (the file is not written).
QString SongDisplayTitle();

// A playing time as total minutes and seconds, the minutes right-aligned in two places (" 3:25",
// "63:05"); five spaces for no time.
QString SongTimeText(qint32 time);

// A playing time as typed in an "@t4" entry, read again where it was meant otherwise: a time above
// two hours was typed as minutes and seconds ("3:45" is 3 minutes 45 seconds, not hours and minutes).
qint32 TypedPlayingTime(qint32 typed);
