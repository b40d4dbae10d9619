// The albums subsystem's procedures, for the other subsystems.
#pragma once

// Reads the audio CD in the drive into the Album buffer (serial number, CDDB identifier, total time)
// and, unless `identifierOnly`, the track list and then the wizard rows (`forWizard`) or the current
// album's songs. False when the disc could not be read (the user has been told why).
bool ReadCompactDisc(bool identifierOnly, bool forWizard);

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
