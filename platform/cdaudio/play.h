// Playing the disc: the commands that start, hold, end and move a play, and the questions of where
// it is.
#pragma once

#include <QString>

#include "platform/cdaudio/cdaudio.h"
#include "platform/cdaudio/command.h"

namespace cdaudio {

// What the device remembers of its play between commands. The drive knows where it plays; when it
// does not, the position is where the device's last play ended, stopped or was sought to.
struct PlayState {
  int resting = -1;      // -1: the start of the disc's audio
  bool playing = false;  // a play was started and has not been seen to end
  int playTo = 0;        // where that play ends
};

// Runs a play, pause, resume, stop or seek, or answers "status position" or "current track", for a
// drive with a readable disc. Returns a Code.
int runPlayCommand(const Command& c, Drive& drive, const Toc& toc, bool tmsfFormat, PlayState& play,
                   QString* reply);

}  // namespace cdaudio
