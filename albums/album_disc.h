// The CD in the drive read into the album in the buffer: its serial number, a song for each track
// of the current side, and the CDDB identifier and playing time from the read's table of tracks.
#pragma once

// False when the disc could not be read (the user has been told why).
bool ReadAlbumDisc();
