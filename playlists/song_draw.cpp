#include "playlists/song_draw.h"

#include "platform/picture/clock.h"
#include "platform/picture/day_numbers.h"
#include "playlists/random_source.h"
#include "storage/messages.h"
#include "storage/records.h"

namespace {

constexpr int kMostAttempts = 1001;
constexpr qint32 kFirstDayNumber = 3000;  // release dates below are years alone
constexpr qint32 kRecentDays = 90;

// The first and the last record position of the songs file; nullopt after a read error.
std::optional<std::pair<files::Position, files::Position>> positionRange(files::Status* error) {
  std::pair<files::Position, files::Position> range{0, 0};
  for (const bool first : {true, false}) {
    Cantorix.setByPosition();
    const files::Status s = first ? Cantorix.next() : Cantorix.previous();
    if (s.code == files::kNoRecord) return range;
    if (!s) {
      *error = s;
      return std::nullopt;
    }
    (first ? range.first : range.second) = Cantorix.position();
  }
  return range;
}

// The place among `count` positions, from 1, the draw names; 0 or less names none.
qint64 drawPlace(qint64 count, Weighting weighting) {
  qint64 place = RandomBetween(1, count);
  if (weighting == Weighting::RecentAddition && RandomBetween(1, 2) == 1)
    place = RandomBetween(count / 2, count);
  if (weighting == Weighting::OlderAddition && RandomBetween(1, 2) == 1) place = RandomBetween(1, count / 2);
  return place;
}

// Whether the weighting by release keeps the song in the buffer; decided afresh for each song, half
// the time it looks at the date at all.
bool releaseKeeps(Weighting weighting) {
  if (weighting != Weighting::RecentRelease && weighting != Weighting::OlderRelease) return true;
  if (RandomBetween(1, 2) != 1) return true;
  const qint32 date = MUS.ReleaseDate;
  if (date == 0) return true;
  const bool recent =
      date >= kFirstDayNumber ? date >= pic::today() - kRecentDays : date >= pic::now().date().year();
  return weighting == Weighting::RecentRelease ? recent : !recent;
}

bool passes(const DrawRules& rules) {
  if (rules.startDate != 0 && MUS.ReleaseDate < rules.startDate) return false;
  if (rules.endDate != 0 && MUS.ReleaseDate > rules.endDate) return false;
  if (rules.category && MUS.CategoryID != *rules.category) return false;
  return releaseKeeps(rules.weighting);
}

}  // namespace

std::optional<std::vector<qint32>> DrawSongs(const DrawRules& rules) {
  std::vector<qint32> drawn;
  files::Status error;
  const auto range = positionRange(&error);
  if (!range) {
    StandardMessage(msg::kRecordRetrievalError, {.file = Cantorix.label(), .error = error});
    return std::nullopt;
  }
  const auto [first, last] = *range;
  if (first == 0) return drawn;
  const qint64 count = last - first + 1;
  for (int attempts = 0; int(drawn.size()) < rules.size && attempts < kMostAttempts; ++attempts) {
    const qint64 place = drawPlace(count, rules.weighting);
    if (place < 1) continue;
    const files::Status read = Cantorix.get(first + place - 1);
    if (read.code == files::kRecordNotFound) continue;
    if (!read) {
      StandardMessage(msg::kRecordRetrievalError, {.file = Cantorix.label(), .error = read});
      return std::nullopt;
    }
    if (passes(rules)) drawn.push_back(MUS.ID);
  }
  return drawn;
}
