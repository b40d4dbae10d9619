/*
 * Carries out play-related commands on a Drive and keeps a PlayState between calls. runPlayCommand
 * handles play, pause, resume, stop and seek, and otherwise answers with the position or the
 * current track. position() asks the drive first and falls back on the remembered resting frame.
 * When a play is seen to have ended, it turns that play into a rest at its end. startPlay and rest
 * overwrite the whole PlayState, and only after the drive accepts the call.
 */
#include "platform/cdaudio/play.h"

#include "platform/cdaudio/disc_times.h"
#include "platform/cdaudio/positions.h"

namespace cdaudio {
namespace {

using Verb = Command::Verb;
using Mode = Playback::Mode;

int position(Drive& drive, const Toc& toc, PlayState& play) {
  const Playback now = drive.playback();
  if (now.mode != Mode::Idle) return now.frame;
  if (play.playing) {  // the play ran to its end
    play.playing = false;
    play.resting = play.playTo;
  }
  // Before any play or seek, resting is -1, so the position is the first audio track's start.
  return play.resting < 0 ? audioStart(toc) : play.resting;
}

// The play starts at the current position unless `from` is given, and ends at the end of the run
// of audio tracks it starts in.
int startPlay(const Command& c, Drive& drive, const Toc& toc, bool tmsfFormat, PlayState& play) {
  int from = position(drive, toc, play);
  if (!c.from.isEmpty())
    if (const int code = readPosition(c.from, tmsfFormat, false, toc, &from)) return code;
  const int track = trackAt(toc, from);
  if (toc.tracks[track - 1].data) return kNotAudio;
  const int runEnd = audioRunEnd(toc, track);
  int to = runEnd;
  if (!c.to.isEmpty())
    if (const int code = readPosition(c.to, tmsfFormat, false, toc, &to)) return code;
  // The order check comes before clipping, so a `to` before `from` is refused while one past the
  // run is cut short: from 1000, run end 5000 and to 8000 play 1000 to 5000.
  if (to < from) return kOutOfRange;
  to = qMin(to, runEnd);  // never on into a data track
  if (from >= to) {       // nothing to play: the position moves there
    if (!drive.stop()) return kHardware;
    play = {from, false, 0};
    return kOk;
  }
  if (!drive.play(from, to)) return kHardware;
  play = {from, true, to};
  return kOk;
}

// Ends any play and leaves the position at `frame`.
int rest(Drive& drive, PlayState& play, int frame) {
  if (!drive.stop()) return kHardware;
  play = {frame, false, 0};
  return kOk;
}

}  // namespace

int runPlayCommand(const Command& c, Drive& drive, const Toc& toc, bool tmsfFormat, PlayState& play,
                   QString* reply) {
  switch (c.verb) {
    case Verb::Play:
      return startPlay(c, drive, toc, tmsfFormat, play);
    case Verb::Pause:
      // Pausing when not playing, or resuming when not paused, answers kOk without calling the
      // drive.
      return drive.playback().mode != Mode::Playing || drive.pause() ? kOk : kHardware;
    case Verb::Resume:
      return drive.playback().mode != Mode::Paused || drive.resume() ? kOk : kHardware;
    case Verb::Stop:
      return rest(drive, play, position(drive, toc, play));
    case Verb::Seek: {
      int frame = 0;
      if (const int code = readPosition(c.to, tmsfFormat, true, toc, &frame)) return code;
      return rest(drive, play, frame);
    }
    default:
      break;
  }
  const int frame = position(drive, toc, play);
  const int track = trackAt(toc, frame);
  if (c.item == Command::Item::CurrentTrack)
    *reply = QString::number(track);
  else
    *reply = tmsfFormat ? tmsf(track, qMax(0, frame - toc.tracks[track - 1].start)) : msf(frame);
  return kOk;
}

}  // namespace cdaudio
