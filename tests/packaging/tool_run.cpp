/*
 * Starts child processes with QProcess for the packaging tests. It either runs a tool to its end
 * and collects its exit code and output, or starts the program and polls its data folder until the
 * frame has opened. The caller gives the working folder and environment for both, and
 * folderEntries lists what a run left behind.
 */
#include "tests/packaging/tool_run.h"

#include <QFile>
#include <QProcess>

#include "shell/shell.h"
#include "tests/support/ui_driver.h"

namespace test {

ToolRun runTool(const QString& program, const QStringList& arguments, const QString& folder,
                const QProcessEnvironment& environment) {
  QProcess p;
  p.setWorkingDirectory(folder);
  p.setProcessEnvironment(environment);
  p.start(program, arguments);
  ToolRun run;
  // On a timeout the process is killed and reaped, and exitCode stays -1, as it does after a
  // crash; any output read so far is still returned.
  if (!p.waitForFinished(120000)) {
    p.kill();
    p.waitForFinished();
  } else if (p.exitStatus() == QProcess::NormalExit) {
    run.exitCode = p.exitCode();
  }
  run.out = QString::fromUtf8(p.readAllStandardOutput());
  run.err = QString::fromUtf8(p.readAllStandardError());
  return run;
}

QProcessEnvironment offscreenEnvironment() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  return env;
}

bool programOpensIn(const QString& program, const QStringList& arguments, const QString& folder,
                    const QProcessEnvironment& environment, const QString& dataFolder) {
  QProcess p;
  p.setWorkingDirectory(folder);
  p.setProcessEnvironment(environment);
  // Output goes straight to the test's own streams, so no pipe has to be drained while waiting.
  p.setProcessChannelMode(QProcess::ForwardedChannels);
  p.start(program, arguments);
  const QByteArray versionEntry = QByteArray("Version=") + kProgramVersion;
  const auto frameOpened = [&] {
    QFile settings(dataFolder + "/KVXPro98.INI");
    return QFile::exists(dataFolder + "/kvxdata.tps") && settings.open(QIODevice::ReadOnly) &&
           settings.readAll().contains(versionEntry);
  };
  // The wait stops once the program has exited or its frame has opened. The next line also
  // requires the program to be still running, so a program that wrote the files and then quit
  // counts as not opened.
  runUntil([&] { return p.state() == QProcess::NotRunning || frameOpened(); }, 60000);
  const bool opened = p.state() == QProcess::Running && frameOpened();
  p.kill();
  p.waitForFinished();
  return opened;
}

QStringList folderEntries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace test
