// The albums subsystem's procedures, for the other subsystems.
#pragma once

// Reads the audio CD in the drive into the Album buffer (serial number, CDDB identifier, total time)
// and, unless `identifierOnly`, the track list and then the wizard rows (`forWizard`) or the current
// album's songs. False when the disc could not be read (the user has been told why).
bool ReadCompactDisc(bool identifierOnly, bool forWizard);

// The album form: adds (or, for a buffer that holds an album, copies), changes or deletes the album
// in the buffer as the request says, and answers with the response.
void UpdateAlbum();
// The pick list of songs: with the request 4, the chosen song in the buffer and the response
// completed, or cancelled.
void SelectFileNumber();
// The album wizard: a new album in three steps, its songs read from the CD or entered one by one.
void AlbumWizard();
