// The disc the CD player shows: its tracks with their lengths, and their titles when the disc was
// read into an album of the catalogue (the album's CDDB identifier, `ALB:XCCD`, is the disc's).
#pragma once

#include <QString>
#include <vector>

struct PlayerTrack {
  int number = 0;
  qint32 time = 0;  // a time value
  bool data = false;
  QString title;  // the album's song of this track number, else "Track N"
};

struct PlayerDisc {
  std::vector<PlayerTrack> tracks;
  qint32 totalTime = 0;  // of the audio tracks
  QString cddbId;
  QString album;  // "artist - album" of the album it matches; empty when none does

  bool isEmpty() const { return tracks.empty(); }
};

// Reads the disc in the open device and looks it up in the catalogue; no tracks when the device
// has none to tell. Uses the Album and songs buffers, and leaves the device in the msf time format.
PlayerDisc ReadPlayerDisc();
