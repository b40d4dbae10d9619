// The albums subsystem's procedures, for the other subsystems.
//
// BrowseAlbums, and XploreAlbums in its place when the user chose the explorer interface, run on a
// thread of their own, started from the frame. The others follow the request
// and response convention (storage/requests.h) on their caller's thread: SelectAlbum and
// SelectFileNumber are selection lists, called with the request 4, that leave the chosen album or
// song in its buffer (completed) or give the caller its buffer back (cancelled); UpdateAlbum is the
// form of one album: it adds (or, for a buffer that already holds an album, copies), changes or
// deletes the album in the buffer as the request says.
#pragma once

#include <QString>

void BrowseAlbums();
void XploreAlbums();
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
// The same wizards as the CD player starts them: the disc in the drive is read into the tracks as
// the wizard opens.
void AddSingleArtistFromCd();
void AddCompilationFromCd();
QString SelectAddMode();

// Gives the song form the album windows it calls (songs/album_calls.h); the program calls it once
// as it starts.
void ConnectAlbums();

// Reads the audio CD in the drive into the Album buffer (serial number, CDDB identifier, total time)
// and, unless `identifierOnly`, the track list and then the wizard rows (`forWizard`) or the current
// album's songs. False when the disc could not be read (the user has been told why).
bool ReadCompactDisc(bool identifierOnly, bool forWizard);
// The CD player: plays the audio CD in the drive, showing its tracks by the titles of the album in
// the catalogue the disc was read into. CDPlayer is the window's procedure; StartCDPlayer starts it
// on a thread of its own, or brings forward the one that is open.
void CDPlayer();
void StartCDPlayer();
// The album wizard: a new album in three steps, its songs read from the CD or entered one by one.
void AlbumWizard();

// --- Album maintenance: batch processes that keep the Album file in step with the songs. Each runs
// in a progress window on the caller's thread and may be cancelled; none asks a question itself
// (their callers do).

// "Copying...": makes an album for every song not linked to one (MUS:AlbumID 0) whose album title
// and artist (neither blank) match no album, by that artist or by "Various", and links the song to
// it. Songs whose album exists already stay unlinked for TestAlbumLinkIntegrity. The writes are
// committed a batch at a time, so a cancel keeps the albums made so far.
void CreateAlbumDatabase();
// "Testing Link Integrity": links every song to the album its album title and artist (or the title
// by "Various") name, clears the link of a song that names none, and numbers songs without a number.
void TestAlbumLinkIntegrity();
// "Converting Song Dates" and "Converting Album Dates": release dates that are full dates become
// their year alone; years stay. One transaction each, committed when the window closes.
void ConvertSongDates();
void ConvertAlbumDates();
