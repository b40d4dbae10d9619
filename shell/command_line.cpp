/*
 * Turns the program's arguments into a CommandLine, supplies the help and version texts, and moves
 * into the chosen data folder. ReadCommandLine only sorts and records the arguments and never
 * touches the file system, so the folder it names is created and entered only by a later
 * EnterDataFolder call with line.dataFolder.
 */
#include "shell/command_line.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "shell/shell.h"

namespace {

// The user's data folder after the XDG rules, as Qt reads them.
QString userDataFolder() {
  // With XDG_DATA_HOME unset this is ~/.local/share, so the folder becomes ~/.local/share/kvx98.
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/kvx98";
}

}  // namespace

CommandLine ReadCommandLine(const QStringList& arguments) {
  CommandLine line;
  bool help = false, version = false;
  // Every data-folder option is counted, repeats included, so "--data a --data b" is refused just
  // as "--data a --user-data" is.
  int dataFolders = 0;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    if (a == "--help" || a == "-h") {
      help = true;
    } else if (a == "--version") {
      version = true;
    } else if (a == "--user-data") {
      line.dataFolder = userDataFolder();
      ++dataFolders;
    } else if (a == "--data" || a.startsWith("--data=")) {
      const bool joined = a.startsWith("--data=");
      // "--data=DIR" takes what follows its 7 characters; a bare "--data" takes the next argument
      // and skips it with ++i. At the end of the list, or with "--data=", the folder is empty and
      // the problem is set.
      line.dataFolder = joined ? a.mid(7) : i + 1 < arguments.size() ? arguments[++i] : QString();
      if (line.dataFolder.isEmpty()) line.problem = "--data needs the data folder: --data DIR";
      ++dataFolders;
    } else {
      line.others << a;
    }
  }
  if (dataFolders > 1) line.problem = "choose one data folder: --data DIR or --user-data, once";
  // Help and version come before a refusal, so "--help --data" still shows the help.
  line.action = help                      ? CommandLine::Action::Help
                : version                 ? CommandLine::Action::Version
                : !line.problem.isEmpty() ? CommandLine::Action::Refuse
                                          : CommandLine::Action::Run;
  return line;
}

QString UsageText() {
  return QString(
             "Usage: kvx98 [--data DIR | --user-data]\n"
             "%1: the catalogue of your music collection.\n"
             "\n"
             "The program works in a data folder that holds the database files and the settings:\n"
             "the current directory unless an option names another.\n"
             "\n"
             "  --data DIR    work in DIR, created when missing\n"
             "  --user-data   work in the user's data folder, $XDG_DATA_HOME/kvx98\n"
             "                (~/.local/share/kvx98 when XDG_DATA_HOME is not set)\n"
             "  --help        show this help and end\n"
             "  --version     show the version and end\n"
             "\n"
             "Qt's own options (-style, -platform, ...) are accepted as well.\n")
      .arg(kProgramTitle);
}

QString VersionAnswer() {
  return QString("kvx98 (%1) %2\n").arg(kProgramTitle, kProgramVersion);
}

bool EnterDataFolder(const QString& folder, QString* problem) {
  // An empty folder keeps the current directory and leaves `problem` untouched.
  if (folder.isEmpty()) return true;
  if (!QDir().mkpath(folder)) {
    *problem = QString("the data folder %1 could not be created").arg(folder);
    return false;
  }
  // Writability is checked before setCurrent, so an unwritable folder is never entered.
  if (!QFileInfo(folder).isWritable() || !QDir::setCurrent(folder)) {
    *problem = QString("the data folder %1 cannot be written to").arg(folder);
    return false;
  }
  return true;
}
