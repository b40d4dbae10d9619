// The albums subsystem's procedures, for the other subsystems.
//
// BrowseAlbums runs on a thread of its own, started from the frame. The others follow the request
// and response convention (storage/requests.h) on their caller's thread: SelectAlbum and
// SelectFileNumber are selection lists, called with the request 4, that leave the chosen album or
// song in its buffer (completed) or give the caller its buffer back (cancelled); UpdateAlbum is the
// form of one album: it adds (or, for a buffer that already holds an album, copies), changes or
// deletes the album in the buffer as the request says.
#pragma once

#include <QString>

void BrowseAlbums();
void SelectAlbum();
void SelectFileNumber();
void UpdateAlbum();

// The add wizards, which enter a whole album at once: its details, then a track per line, typed or
// read from the CD in the drive, written as one song per track (and the album) when finished. Each
// runs on a thread of its own, started from the frame, or on the song form's thread in the form's
// place, with the request insert. SelectAddMode asks which way a new song is to be added and returns
// "Compilation", "Single Artist" or "Normal" (blank when the window was closed).
void AddSingleArtist();
void AddCompilation();
QString SelectAddMode();

// Gives the song form the album windows it calls (songs/album_calls.h); the program calls it once
// as it starts.
void ConnectAlbums();

// Reads the audio CD in the drive into the Album buffer (serial number, CDDB identifier, total time)
// and, unless `identifierOnly`, the track list and then the wizard rows (`forWizard`) or the current
// album's songs. False when the disc could not be read (the user has been told why).
bool ReadCompactDisc(bool identifierOnly, bool forWizard);
// The album wizard: a new album in three steps, its songs read from the CD or entered one by one.
void AlbumWizard();
