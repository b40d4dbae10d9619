// Places on a disc: where tracks and the audio end, which track a frame lies in, and the positions
// commands name, read in the time format of the moment.
#pragma once

#include <QString>

#include "platform/cdaudio/cdaudio.h"

namespace cdaudio {

// Frames from the start of the lead-in, as a table of contents counts them; `toc` has tracks.
int trackEnd(const Toc& toc, int track);
// The track `frame` lies in: the last that starts at or before it (track 1 before the first start).
int trackAt(const Toc& toc, int frame);
// The first audio track's start (track 1's when the disc has no audio); the last audio track's end.
int audioStart(const Toc& toc);
int audioEnd(const Toc& toc);
// Where a play from inside track `track` ends at the latest: the end of the audio tracks that follow
// it one after another.
int audioRunEnd(const Toc& toc, int track);

// The frame `text` names ("start" and "end" too when `ends`), or the Code that refuses it: kBadValue
// for no time, kOutOfRange for a place off the disc.
int readPosition(const QString& text, bool tmsf, bool ends, const Toc& toc, int* frame);

}  // namespace cdaudio
