// Audio discs for the scripted CD drive, described by their tracks' playing times.
#pragma once

#include <vector>

#include "platform/cdaudio/cdaudio.h"

namespace test {

// Frames (1/75 second) of a playing time.
inline int frames(int minutes, int seconds, int frames) {
  return minutes * 4500 + seconds * 75 + frames;
}

// A pressed audio disc whose tracks play `lengths` frames each, as the device reports them.
inline cdaudio::Script discOf(const std::vector<int>& lengths) {
  constexpr int kPregap = 150;  // where track 1 of a pressed disc starts
  cdaudio::Script s;
  int start = kPregap;
  for (int length : lengths) {
    s.toc.tracks.push_back({start});
    start += length;
  }
  s.toc.leadOut = start + 1;  // the last track is reported one frame short of the lead-out
  return s;
}

}  // namespace test
