// The disc an album was read from, as the online CD databases know a disc: its tracks' starts and
// its lead-out, from the position table of the CD read.
#pragma once

#include <QString>
#include <vector>

#include "albums/cddb.h"

struct DiscToc {
  std::vector<int> offsets;  // each track's start, in frames from the start of the lead-in
  int leadOut = 0;           // where the last track ends, in the same frames
  QString cddbId;            // the CDDB disc identifier, as the album holds it
  // The audio session, for MusicBrainz: an enhanced CD's data track after it is left out and its
  // lead-out is where the audio ends.
  int audioTracks = 0;
  int audioLeadOut = 0;

  int tracks() const { return int(offsets.size()); }
  // The disc's length in whole seconds from the start of the lead-in, the way CDDB counts it.
  int seconds() const { return leadOut / 75; }
};

// Empty (no tracks) for an empty table.
DiscToc DiscTocOf(const std::vector<CddbRow>& rows);

// The MusicBrainz disc ID of the audio session (28 characters of MusicBrainz's base-64); empty when
// the table is not one of an audio CD.
QString MusicBrainzDiscId(const DiscToc& toc);
