// Fix: a data file repaired by the repair utility "tpsfix", a program of its own found beside this
// program's executable, started and not waited for.
//
// The utility is given an argument list, never a command line a shell would read, so any file or
// folder name reaches it as it is. It waits up to a minute for the programs that have the file open
// to let go of it (this one too, when it is ending), and writes what it did to the file's repair
// report, which the program shows at its next start (ShowRepairReports in exchange.h).
#pragma once

#include <QString>

#include "platform/files/file.h"

// Repairs the file named `fullName` on disk, a ".tps" file when the name has no extension. `file`
// is its declaration, when the program has one: the upgrade pack then makes the example file the
// utility is given. Problems are told to the user in messages.
void FixFile(const QString& fullName, files::File* file);

// The repair report of the data file at `dataPath`: beside it, named "<name>.repair.txt".
QString RepairReportPath(const QString& dataPath);
// The suffix of the reports' names, for finding them.
inline constexpr const char* kRepairReportSuffix = ".repair.txt";
