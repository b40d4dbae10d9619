#include "printing/artist_display_name.h"

namespace {

// Where the first " with " or " and " begins (any letter case), or -1.
qsizetype joiningWord(const QString& text) {
  qsizetype first = -1;
  for (const char* word : {" with ", " and "}) {
    const qsizetype at = text.indexOf(QLatin1String(word), 0, Qt::CaseInsensitive);
    if (at >= 0 && (first < 0 || at < first)) first = at;
  }
  return first;
}

}  // namespace

QString ArtistDisplayName(const QString& text) {
  const qsizetype comma = text.indexOf(',');
  if (comma < 0) return text;
  const QString lastName = text.left(comma).trimmed();
  const qsizetype word = joiningWord(text);
  if (word > comma) {
    const QString firstNames = text.mid(comma + 1, word - comma - 1).trimmed();
    const QString rest = text.mid(word).trimmed();
    return (firstNames + ' ' + lastName + ' ' + rest).trimmed();
  }
  return (text.mid(comma + 1).trimmed() + ' ' + lastName).trimmed();
}
