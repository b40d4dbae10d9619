// The weekly chart kept in the entries' notes: the last-week mark is "LW:" and the entry's place
// in plain digits, after the note's own text and one space ("great intro LW:5").
#pragma once

#include <QString>

// The notes with `place` as last week's: the first mark they hold is cut out with all its digits
// (the text around it kept), the new mark goes at the end, and the note's own text gives way
// before the mark does when the whole would pass the notes' 40 characters.
QString NotesWithLastWeek(const QString& notes, qint64 place);
// Last week's place the first mark in the notes gives; 0 when there is no mark, or no digit in it.
qint64 LastWeekOf(const QString& notes);
// "*" when this week's place is more than ten above last week's, "^" when it is above it by up to
// ten, "=" when it is the same, blank when it is below or there was no last week (0).
QString ChartMovement(qint64 thisWeek, qint64 lastWeek);
