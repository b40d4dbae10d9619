#include "albums/disc_toc.h"

#include <discid/discid.h>

#include <memory>

namespace {

// An enhanced CD's data track starts this many frames after the end of the audio before it: the
// audio session's lead-out (6750), the data session's lead-in (4500) and its pregap (150).
constexpr int kSessionGap = 11400;
constexpr int kMostTracks = 99;

}  // namespace

DiscToc DiscTocOf(const std::vector<CddbRow>& rows) {
  DiscToc toc;
  if (rows.empty()) return toc;
  for (const CddbRow& r : rows)
    toc.offsets.push_back(int(r.TrackPosition));
  // The device reports the last track one frame short of the lead-out.
  toc.leadOut = int(rows.back().TrackPosition + rows.back().TrackLength + 1);
  toc.cddbId = ComputeCddbIdentifier(rows).id;
  toc.audioTracks = toc.tracks();
  toc.audioLeadOut = toc.leadOut;
  // A track before a data track ends where its session's lead-out begins, a session gap before it.
  for (int i = toc.tracks() - 1; i > 0; --i) {
    const int end = int(rows[i - 1].TrackPosition + rows[i - 1].TrackLength);
    if (int(rows[i].TrackPosition) - end < kSessionGap) break;
    toc.audioTracks = i;
    toc.audioLeadOut = end;
  }
  return toc;
}

QString MusicBrainzDiscId(const DiscToc& toc) {
  if (toc.audioTracks < 1 || toc.audioTracks > kMostTracks) return {};
  int offsets[kMostTracks + 1] = {};
  offsets[0] = toc.audioLeadOut;
  for (int i = 0; i < toc.audioTracks; ++i)
    offsets[i + 1] = toc.offsets[i];
  const std::unique_ptr<DiscId, void (*)(DiscId*)> disc(discid_new(), discid_free);
  if (!disc || !discid_put(disc.get(), 1, toc.audioTracks, offsets)) return {};
  return QString::fromLatin1(discid_get_id(disc.get()));
}
