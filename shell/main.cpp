// kvx98: the program's executable. Everything it does lives in the shell library; this file only
// reads the command line, starts Qt, runs the program on a thread of its own and ends when the
// program has ended.
#include <QApplication>
#include <cstdio>
#include <vector>

#include "platform/runtime/threads.h"
#include "shell/artwork.h"
#include "shell/command_line.h"
#include "shell/shell.h"

namespace {

int refuse(const QString& problem, int code) {
  std::fputs(qPrintable("kvx98: " + problem + "\n"), stderr);
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i)
    arguments << QString::fromLocal8Bit(argv[i]);
  const CommandLine line = ReadCommandLine(arguments);
  // The answers that need no window come before Qt, which ends the program without a display.
  switch (line.action) {
    case CommandLine::Action::Help:
      std::fputs(qPrintable(UsageText()), stdout);
      return 0;
    case CommandLine::Action::Version:
      std::fputs(qPrintable(VersionAnswer()), stdout);
      return 0;
    case CommandLine::Action::Refuse:
      return refuse(line.problem, 2);
    case CommandLine::Action::Run:
      break;
  }

  std::vector<QByteArray> qtArguments{QByteArray(argv[0])};
  for (const QString& a : line.others)
    qtArguments.push_back(a.toLocal8Bit());
  std::vector<char*> qtArgv;
  for (QByteArray& a : qtArguments)
    qtArgv.push_back(a.data());
  qtArgv.push_back(nullptr);
  int qtArgc = int(qtArguments.size());
  QApplication app(qtArgc, qtArgv.data());
  // Qt took the options it knows; whatever is left is nobody's.
  if (QCoreApplication::arguments().size() > 1)
    return refuse("unknown option " + QCoreApplication::arguments()[1] + " (kvx98 --help lists the options)",
                  2);
  QString problem;
  if (!EnterDataFolder(line.dataFolder, &problem)) return refuse(problem, 1);

  SetUpApplication();
  RegisterArtwork();
  rt::start([] {
    ProgramMain();
    QCoreApplication::quit();
  });
  const int code = app.exec();
  rt::abandonAll();
  return code;
}
