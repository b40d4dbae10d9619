// The program's command line. Without options the program works in the current directory, as it
// always has; the options serve an installed program started from a desktop menu or a terminal.
//
//   --data DIR    work in DIR, created when missing
//   --user-data   work in the user's data folder, $XDG_DATA_HOME/kvx98 (~/.local/share/kvx98), as the
//                 desktop entry starts it
//   --help, --version   answer on standard output and end, before Qt looks for a display
//
// Arguments that are not the program's own are left for Qt, which takes its own (-style, ...).
#pragma once

#include <QString>
#include <QStringList>

struct CommandLine {
  enum class Action { Run, Help, Version, Refuse };
  Action action = Action::Run;
  QString dataFolder;  // empty: the current directory
  QString problem;     // why the command line is refused
  QStringList others;  // the arguments left for Qt
};

// Reads the arguments that follow the program's name.
CommandLine ReadCommandLine(const QStringList& arguments);
QString UsageText();
QString VersionAnswer();

// Makes `folder` the working directory, creating it when missing; the current directory stays when
// `folder` is empty. False with the reason when the folder cannot hold the data files.
bool EnterDataFolder(const QString& folder, QString* problem);
