// tpsfix: repairs a damaged data file of kvx98.
//
//   tpsfix NAME.tps [/E:EXAMPLE.tpe] [/K] [/W:SECONDS] [/R:REPORT]
//
// The utility knows the layout of every data file of the program and tells which file it is given by
// its name (kvxdata.tps is the songs file), so no example is needed. /E: names an example file (an
// empty file of the same layout, as the upgrade pack's ds_MakeTPE makes one): it must be of the same
// file, and it tells which file one under another name is. The original is always kept beside the
// result (/K is accepted for the program's command line and changes nothing). /W: waits up to SECONDS
// for the programs that have the file open to let go of it (the program starts the repair as it
// ends); without it a file in use is refused at once. /R: also writes what happened to the file
// REPORT, replaced whole, which the program shows at its next start. Exit codes: 0 repaired or
// nothing to repair, 1 wrong arguments, 2 the file is in use, 3 the repair failed, 4 refused because
// the file or its example holds another file's records (nothing was changed).
#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <cstdio>

#include "tools/tpsfix/repair.h"

namespace {

// Replaces the report as a whole: a reader never meets half of one.
bool writeReport(const QString& path, const QString& text) {
  QSaveFile report(path);
  return report.open(QIODevice::WriteOnly) && report.write((text + "\n").toUtf8()) >= 0 && report.commit();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QString data, example, report;
  int waitSeconds = 0;
  bool wrong = false;
  for (const QString& a : QCoreApplication::arguments().mid(1)) {
    if (a.startsWith("/E:", Qt::CaseInsensitive))
      example = a.mid(3);
    else if (a.startsWith("/R:", Qt::CaseInsensitive))
      report = a.mid(3);
    else if (a.startsWith("/W:", Qt::CaseInsensitive)) {
      bool number = false;
      waitSeconds = a.mid(3).toInt(&number);
      wrong = wrong || !number || waitSeconds < 0;
    } else if (a.compare("/K", Qt::CaseInsensitive) == 0)
      continue;
    else if (data.isEmpty())
      data = a;
  }
  if (data.isEmpty() || wrong) {
    std::fprintf(stderr, "usage: tpsfix NAME.tps [/E:EXAMPLE.tpe] [/K] [/W:SECONDS] [/R:REPORT]\n");
    return 1;
  }
  const QString name = QFileInfo(data).fileName();
  const tpsfix::Report r = tpsfix::repair(data, example, waitSeconds * 1000, [&] {
    std::printf("tpsfix: %s: in use; waiting up to %d seconds for it to be let go\n", qPrintable(name),
                waitSeconds);
    std::fflush(stdout);
  });
  const QString outcome = name + ": " + r.text;
  std::printf("tpsfix: %s\n", qPrintable(outcome));
  if (!report.isEmpty() && !writeReport(report, outcome))
    std::fprintf(stderr, "tpsfix: the report %s could not be written\n", qPrintable(report));
  switch (r.outcome) {
    case tpsfix::Outcome::Sound:
    case tpsfix::Outcome::Repaired:
      return 0;
    case tpsfix::Outcome::InUse:
      return 2;
    case tpsfix::Outcome::Failed:
      return 3;
    case tpsfix::Outcome::Refused:
      return 4;
  }
  return 3;
}
