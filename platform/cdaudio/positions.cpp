/*
 * Relates frame numbers to the tracks of a Toc and reads position text in MSF or TMSF form as an
 * absolute frame. Tracks are numbered from 1 and found at toc.tracks[track - 1]. readPosition
 * splits the text with fields, turns the minutes, seconds and frames into an offset with framesOf,
 * and then checks that offset against the whole disc or the named track.
 */
#include "platform/cdaudio/positions.h"

#include <QStringList>

#include "platform/cdaudio/command.h"
#include "platform/cdaudio/disc_times.h"

namespace cdaudio {
namespace {

constexpr int kFramesPerSecond = 75;

bool isAudio(const Toc& toc, int track) {
  return !toc.tracks[track - 1].data;
}

// The fields of "a:b:c", each plain digits; empty when the text is not such a row or has more
// than `most` fields.
std::vector<int> fields(const QString& text, int most) {
  const QStringList parts = text.split(':');
  if (parts.size() > most) return {};
  std::vector<int> values;
  for (const QString& part : parts) {
    // Each field must be one or two characters and read as a plain number, so "1:2:3" passes but a
    // field "123" fails.
    const std::optional<int> n = part.size() <= 2 ? plainNumber(part) : std::nullopt;
    if (!n) return {};
    values.push_back(*n);
  }
  return values;
}

// Minutes, seconds and frames from `values[first]` on, the missing ones 0; -1 when the seconds or
// frames run over.
int framesOf(const std::vector<int>& values, size_t first) {
  const int minutes = values.size() > first ? values[first] : 0;
  const int seconds = values.size() > first + 1 ? values[first + 1] : 0;
  const int frames = values.size() > first + 2 ? values[first + 2] : 0;
  // Minutes have no upper bound; values {2, 30, 10} from first 0 give (2*60+30)*75+10 = 11260.
  if (seconds >= 60 || frames >= kFramesPerSecond) return -1;
  return (minutes * 60 + seconds) * kFramesPerSecond + frames;
}

}  // namespace

int trackEnd(const Toc& toc, int track) {
  return toc.tracks[track - 1].start + trackFrames(toc, track);
}

int trackAt(const Toc& toc, int frame) {
  int track = 1;
  // tracks[track] is the entry of the track after `track`, so the scan stops at the last track
  // starting at or before `frame`.
  while (track < int(toc.tracks.size()) && toc.tracks[track].start <= frame)
    ++track;
  return track;
}

int audioStart(const Toc& toc) {
  for (int track = 1; track <= int(toc.tracks.size()); ++track)
    if (isAudio(toc, track)) return toc.tracks[track - 1].start;
  return toc.tracks.front().start;
}

int audioEnd(const Toc& toc) {
  for (int track = int(toc.tracks.size()); track >= 1; --track)
    if (isAudio(toc, track)) return trackEnd(toc, track);
  // With no audio track, audioEnd also falls back to track 1's start, the same frame audioStart
  // gives.
  return toc.tracks.front().start;
}

int audioRunEnd(const Toc& toc, int track) {
  // Only consecutive audio tracks extend the run; the first data track after `track` ends it.
  while (track < int(toc.tracks.size()) && isAudio(toc, track + 1))
    ++track;
  return trackEnd(toc, track);
}

int readPosition(const QString& text, bool tmsf, bool ends, const Toc& toc, int* frame) {
  if (ends && (text == "start" || text == "end")) {
    *frame = text == "start" ? audioStart(toc) : audioEnd(toc);
    return kOk;
  }
  const std::vector<int> values = fields(text, tmsf ? 4 : 3);
  if (values.empty()) return kBadValue;
  const int offset = framesOf(values, tmsf ? 1 : 0);
  if (offset < 0) return kBadValue;
  const int discEnd = trackEnd(toc, int(toc.tracks.size()));
  if (!tmsf) {
    // In MSF the offset is already absolute and may lie anywhere from track 1's start to the
    // disc's end, data tracks included.
    if (offset < toc.tracks.front().start || offset > discEnd) return kOutOfRange;
    *frame = offset;
    return kOk;
  }
  const int track = values[0];
  // The first TMSF field is the track. The offset may equal trackFrames, naming the track's end:
  // "2:0:1:0" is 75 frames into track 2.
  if (track < 1 || track > int(toc.tracks.size()) || offset > trackFrames(toc, track)) return kOutOfRange;
  *frame = toc.tracks[track - 1].start + offset;
  return kOk;
}

}  // namespace cdaudio
