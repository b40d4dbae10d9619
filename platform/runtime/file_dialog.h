// The file dialog: asking the user for a file to open, as a wait of the calling thread.
//
// Filters are written as the program's windows write them: pairs of a description and its patterns,
// all separated by "|", patterns within a pair by ";" ("WAV Files|*.WAV|All Files|*.*"). A pattern
// matches file names in any letter case, so "*.WAV" finds "song.wav": the files people keep come
// from systems that do not care about case.
//
// The dialog is the toolkit's own (never the desktop's native one, which would run a loop of its
// own); while it is up the caller's other windows are disabled and every other thread's windows stay
// usable, as for a message box.
#pragma once

#include <QString>
#include <QStringList>

namespace rt {

// The path of the file chosen, or an empty text when the user cancelled. `start` is a file or a
// folder to begin in (empty: the working directory).
QString askOpenFile(const QString& title, const QString& filter, const QString& start = QString());

// The path of a file to write, or an empty text when the user cancelled; a file that exists is
// overwritten only after the user agreed.
QString askSaveFile(const QString& title, const QString& filter, const QString& start = QString());

// The toolkit's name filters for a filter in the program's notation, each pattern spelled so that
// it matches in any letter case ("WAV Files (*.[wW][aA][vV])").
QStringList nameFilters(const QString& filter);

}  // namespace rt
