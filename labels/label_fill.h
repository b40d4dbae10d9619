// Filling a label from the catalogue: the label wizard's texts and track list taken from an album
// and its songs, or from the songs filed under one file number.
//
// The texts go into the LAB buffer: the description, the CD spine and title, the cassette title
// and flap. The track list is up to 51 songs, each a line "  1. Title (3:25)": the track number
// right-aligned in three places, the separator (". ", or the first character of the "GLO:Delimiter"
// setting and a space), the song's title (with its artist where the album is by another), and its
// time as minutes and seconds. Sorted by side and track, the lines fill both CD covers; side A of
// a cassette takes the lines of every side but 2, side B those of every side but 1 (a song of no
// side is on both). The settings "LabelArtistTitleOrder" (beginning with "A": the artist first) and
// "GLO:Delimiter" are read from the settings file each time a label is filled.
//
// The caller keeps the Cantorix file open; the songs are read through a view of their own, so the
// file's sequence is not disturbed, though the MUS buffer is.
#pragma once

#include <QString>
#include <vector>

struct TrackLine {
  QString side;  // "0", "1" or "2"
  int track = 0;
  QString text;  // at most 80 characters
};

// The most lines a label's track list holds.
inline constexpr int kMostTrackLines = 51;

// " (2:05)" for the song in the MUS buffer: its time as minutes and seconds (hours dropped); or its
// first note in parentheses when it has no time and the note looks like one (holds ":" but not
// "00:00"); or nothing.
QString TrackTimeText();

// Sorts the lines and writes them into the label's cover and side texts.
void WriteTrackList(std::vector<TrackLine> lines);

// The label in the LAB buffer takes the album in the ALB buffer: texts, track list (unless the
// album has no songs: the lists are then left as they were) and the album's picture. True when
// songs were found.
bool FillLabelFromAlbum();

// The label takes the songs filed under the file number and media of the song in the MUS buffer
// (or, when the song has no file number, its album's songs by album title and artist). True when
// songs were found.
bool FillLabelFromFileNumber();
