/*
 * Reads and rewrites the "LW:" last-week mark in an entry's notes, and turns two places into a
 * movement sign; firstMark finds the mark for both.
 */
#include "playlists/chart_marks.h"

#include "storage/records.h"

namespace {

const QString kMark = QStringLiteral("LW:");

// Where the first mark begins and how long it is with its digits; -1 when there is none.
std::pair<qsizetype, qsizetype> firstMark(const QString& notes) {
  const qsizetype at = notes.indexOf(kMark);
  if (at < 0) return {-1, 0};
  qsizetype end = at + kMark.size();
  while (end < notes.size() && notes[end].isDigit())
    ++end;
  return {at, end - at};
}

}  // namespace

QString NotesWithLastWeek(const QString& notes, qint64 place) {
  QString text = notes;
  if (const auto [at, length] = firstMark(notes); at >= 0) text.remove(at, length);
  const QString mark = kMark + QString::number(place);
  // The room leaves space for the mark and one space; with a 40-wide field and "LW:12", the text
  // keeps at most 34 characters.
  const int room = PLA.PlaylistNotes.width() - int(mark.size()) - 1;
  text = text.trimmed().left(qMax(0, room)).trimmed();
  return text.isEmpty() ? mark : text + " " + mark;
}

qint64 LastWeekOf(const QString& notes) {
  const auto [at, length] = firstMark(notes);
  // A mark with no digits has length 3, so mid gives an empty string, which converts to 0.
  return at < 0 ? 0 : notes.mid(at + kMark.size(), length - kMark.size()).toLongLong();
}

QString ChartMovement(qint64 thisWeek, qint64 lastWeek) {
  if (lastWeek <= 0 || thisWeek > lastWeek) return QString();
  if (thisWeek == lastWeek) return "=";
  // With last week 15, this week 3 gives "*" and this week 8 gives "^".
  return thisWeek < lastWeek - 10 ? "*" : "^";
}
