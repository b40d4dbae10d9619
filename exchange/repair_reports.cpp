// ShowRepairReports: what the repairs an earlier run started did, shown once at the next start.

#include <QDir>
#include <QFile>

#include "exchange/exchange.h"
#include "exchange/fix_file.h"
#include "platform/runtime/message.h"

namespace {

// A report lists the records recovered with damage, one line each; a message shows this many lines.
constexpr int kShownLines = 25;

// Where a report stays once shown: "<name>.repair.log" beside it, the last one of that file.
QString keptName(const QString& reportPath) {
  QString kept = reportPath;
  kept.chop(qsizetype(qstrlen(kRepairReportSuffix)));
  return kept + ".repair.log";
}

}  // namespace

void ShowRepairReports() {
  const QDir folder = QDir::current();
  for (const QString& name :
       folder.entryList({QString("*") + kRepairReportSuffix}, QDir::Files, QDir::Name)) {
    const QString path = folder.absoluteFilePath(name);
    QFile report(path);
    if (!report.open(QIODevice::ReadOnly)) continue;
    const QStringList lines = QString::fromUtf8(report.readAll()).trimmed().split('\n');
    report.close();
    const QString kept = keptName(path);
    QString text = "The Fix Utility has finished:\n\n" + lines.mid(0, kShownLines).join('\n');
    if (lines.size() > kShownLines)
      text += QString("\n... and %1 more; the whole report is kept as %2.")
                  .arg(lines.size() - kShownLines)
                  .arg(QFileInfo(kept).fileName());
    // Put aside before it is shown, so that it is shown once even if this run stops meanwhile.
    QFile::remove(kept);
    if (!QFile::rename(path, kept)) QFile::remove(path);
    rt::message(text, "Fix Utility", rt::Icon::Information);
  }
}
