// The program's command line, run as a user runs it: the answers that need no display, the data
// folder, and the arguments it refuses.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "shell/shell.h"
#include "tests/packaging/tool_run.h"
#include "tests/support/workspace.h"

namespace {

using test::folderEntries;
using test::runTool;

class CommandLine : public ::testing::Test {
 protected:
  test::Workspace ws;  // the folder the program is started in; it must stay empty
};

TEST_F(CommandLine, HelpAndVersionAnswerWithoutADisplay) {
  // With every variable that could name a display removed, an answer that needed a window could
  // not end with exit code 0.
  QProcessEnvironment noDisplay = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    noDisplay.remove(name);
  // The cases below check only the start of the output, so this whole line, newline included, must
  // match from the first character.
  const QString version = QString("kvx98 (Cantorix Pro 98) %1\n").arg(kProgramVersion);
  struct Case {
    QStringList arguments;
    QString answerStart;
  } cases[] = {
      {{"--help"}, "Usage: kvx98 [--data DIR | --user-data]\n"},
      {{"-h"}, "Usage: kvx98"},
      {{"--version"}, version},
      {{"--data", "catalogue", "--version"}, version},  // answers, and makes no folder
      {{"--unknown", "--help"}, "Usage: kvx98"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const test::ToolRun run = runTool(KVX98_PATH, c.arguments, ws.dataDir(), noDisplay);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith(c.answerStart)) << run.out.toStdString();
    // Answers go to standard output only.
    EXPECT_EQ(run.err, "");
  }
  // The help text must name every option, not just open with the usage line.
  const test::ToolRun help = runTool(KVX98_PATH, {"--help"}, ws.dataDir(), noDisplay);
  for (const char* option : {"--data DIR", "--user-data", "--help", "--version"})
    EXPECT_TRUE(help.out.contains(option)) << option;
  // Without an option that answers, the program does need the display this environment lacks.
  EXPECT_NE(runTool(KVX98_PATH, {}, ws.dataDir(), noDisplay).exitCode, 0);
  // None of the runs above, including the one given --data catalogue, may have left anything in
  // the start folder.
  EXPECT_EQ(folderEntries(ws.dataDir()), QStringList());
}

TEST_F(CommandLine, TheDataFolderIsCreatedWhenMissingAndHoldsEverything) {
  // A second temporary folder outside the workspace, so that absolute data folders lie away from
  // the start folder.
  QTemporaryDir elsewhere;
  struct Case {
    QStringList arguments;
    QString dataFolder;
    QString xdgDataHome;
  } cases[] = {
      {{"--data", elsewhere.filePath("new/catalogue")}, elsewhere.filePath("new/catalogue"), ""},
      {{"--data=relative/catalogue"}, ws.file("relative/catalogue"), ""},
      {{"--data", elsewhere.path()}, elsewhere.path(), ""},  // a folder that exists already
      {{"--user-data"}, elsewhere.filePath("xdg/kvx98"), elsewhere.filePath("xdg")},
  };
  // The cases are an absolute path whose parents are missing, a relative path given with = that
  // resolves against the start folder, a folder that already exists, and --user-data, which
  // follows XDG_DATA_HOME to its kvx98 subfolder.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    QProcessEnvironment env = test::offscreenEnvironment();
    // Only the --user-data case sets XDG_DATA_HOME; the others keep the test's own environment.
    if (!c.xdgDataHome.isEmpty()) env.insert("XDG_DATA_HOME", c.xdgDataHome);
    // programOpensIn waits for the database file and the settings file the frame writes, so this
    // checks that the program really started in that folder.
    EXPECT_TRUE(test::programOpensIn(KVX98_PATH, c.arguments, ws.dataDir(), env, c.dataFolder));
    for (const char* file : {"kvx98.db", "kvxmedia.tps", "KVXCAT.tps"})
      EXPECT_TRUE(QFile::exists(c.dataFolder + "/" + file)) << file;
    // The start folder may hold only the relative data folder that the second case puts there, and
    // nothing else.
    const QStringList startFolder = folderEntries(ws.dataDir());
    EXPECT_TRUE(startFolder.isEmpty() || startFolder == QStringList{"relative"})
        << startFolder.join(", ").toStdString();
  }
}

TEST_F(CommandLine, ABadCommandLineIsRefusedWithItsReason) {
  QTemporaryDir elsewhere;
  // An ordinary file where a folder is asked for, so creating the data folder there, or a folder
  // beneath it, has to fail.
  const QString aFile = elsewhere.filePath("notes.txt");
  test::writeFile(aFile, "not a folder");
  struct Case {
    QStringList arguments;
    int exitCode;
    QString reason;
  } cases[] = {
      {{"--data"}, 2, "kvx98: --data needs the data folder: --data DIR\n"},
      {{"--data="}, 2, "kvx98: --data needs the data folder: --data DIR\n"},
      {{"--data", "a", "--user-data"}, 2, "kvx98: choose one data folder: --data DIR or --user-data, once\n"},
      {{"--frobnicate"}, 2, "kvx98: unknown option --frobnicate (kvx98 --help lists the options)\n"},
      {{"stray"}, 2, "kvx98: unknown option stray (kvx98 --help lists the options)\n"},
      {{"--data", aFile}, 1, QString("kvx98: the data folder %1 could not be created\n").arg(aFile)},
      {{"--data", aFile + "/below"},
       1,
       QString("kvx98: the data folder %1/below could not be created\n").arg(aFile)},
  };
  // Usage errors end with code 2 and a folder that cannot be made ends with code 1. Either way the
  // reason comes last on standard error, and nothing goes to standard output or into the start
  // folder.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const test::ToolRun run = runTool(KVX98_PATH, c.arguments, ws.dataDir(), test::offscreenEnvironment());
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_TRUE(run.err.endsWith(c.reason)) << run.err.toStdString();
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(folderEntries(ws.dataDir()), QStringList());
  }
  // Refusing the file as a data folder must leave its contents untouched.
  EXPECT_EQ(test::readFile(aFile), "not a folder");
}

}  // namespace
