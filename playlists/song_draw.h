// Drawing songs at random for a generated playlist: a draw names a record position of the songs
// file, and the song there is taken when it passes the release-date range, the category and the
// weighting.
//
// The draws range over the positions the file's records have, from the first to the last: a
// position whose record was deleted (or, under "Recent Addition" in a file of one song, the
// position before the first) names no song, and that draw counts as a failed attempt. Weighting
// by addition takes higher positions as songs added later; weighting by release looks at the
// release date, which holds a day number (3000 and above), a year alone (1-2999) or 0 for none.
#pragma once

#include <QtGlobal>
#include <optional>
#include <vector>

enum class Weighting { None, RecentAddition, RecentRelease, OlderAddition, OlderRelease };

struct DrawRules {
  int size = 0;
  // The raw values are compared: a year alone counts as earlier than any day number.
  qint32 startDate = 0, endDate = 0;  // 0: none
  std::optional<qint64> category;
  Weighting weighting = Weighting::None;
};

// The numbers (MUS:ID) of the songs drawn, in the order drawn, the same song possibly more than
// once: `size` of them, or fewer when 1001 attempts did not find so many. Reads through the songs
// buffer; nullopt after a read error, which has been reported.
std::optional<std::vector<qint32>> DrawSongs(const DrawRules& rules);
