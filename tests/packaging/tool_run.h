// Runs the program's executables and the system's tools as a user's shell runs them.
#pragma once

#include <QDir>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace test {

struct ToolRun {
  int exitCode = -1;  // -1 when the tool crashed or did not end in time
  QString out;
  QString err;
};

// Runs `program` with `arguments` in `folder` until it ends (at most two minutes).
ToolRun runTool(const QString& program, const QStringList& arguments,
                const QString& folder = QDir::currentPath(),
                const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// The test's own environment on the offscreen platform: the program's windows open without a display.
QProcessEnvironment offscreenEnvironment();

// Starts kvx98 (`program`) with `arguments` in `folder` and waits until its frame has opened in
// `dataFolder`: the database files are there and the frame has written the version into the
// folder's settings file. Then ends it. False when that never happens.
bool programOpensIn(const QString& program, const QStringList& arguments, const QString& folder,
                    const QProcessEnvironment& environment, const QString& dataFolder);

// The names a folder holds, hidden ones included, sorted.
QStringList folderEntries(const QString& folder);

}  // namespace test
