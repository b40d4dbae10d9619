#include "exchange/fix_file.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <optional>

#include "platform/runtime/message.h"
#include "platform/upgrade/upgrade.h"
#include "storage/messages.h"

namespace {

// How long the utility waits for the programs that have the file open to let go of it.
constexpr int kWaitSeconds = 60;

QString repairUtility() {
  return QCoreApplication::applicationDirPath() + "/tpsfix";
}

void tellError(const QString& text) {
  rt::message(text, "Error", rt::Icon::Hand);
}

// The example file of `file` made for the utility: empty when there is no declaration to make it
// from, nullopt when making it failed (and the user has been told).
std::optional<QString> makeExample(files::File* file) {
  if (!file) return QString();
  const QString made = upgrade::ds_MakeTPE(*file);
  if (made == "1") {
    tellError("Unable to create TPE Example file.");
    return std::nullopt;
  }
  if (made == "2") {
    tellError("Not a TOPSPEED file.");
    return std::nullopt;
  }
  if (made == "3") {
    tellError("Error creating TPE file : " + ErrorText(upgrade::lastError()));
    return std::nullopt;
  }
  return upgrade::examplePath(*file);
}

}  // namespace

void FixFile(const QString& fullName, files::File* file) {
  QString name = fullName;
  if (name.contains('!')) {
    if (rt::message(
            "This is a multi-table TPS file. You can try using Fix, but the results are not guarenteed "
            "and could damage your file further.  Do you want to continue ? ",
            "Warning", rt::Icon::Exclamation, rt::kYesNo) != rt::kYes)
      return;
    // A file of several tables is named "<file>\!<table>"; the utility repairs the whole file.
    if (const qsizetype table = name.indexOf("\\!"); table >= 0) name.truncate(table);
  }
  const std::optional<QString> example = makeExample(file);
  if (!example) return;
  // Only the file's own name tells whether it has an extension: a folder may have a "." in its name.
  if (!QFileInfo(name).fileName().contains('.')) name += ".tps";
  QStringList arguments{name};
  if (!example->isEmpty()) arguments << "/E:" + *example;
  arguments << "/K" << QString("/W:%1").arg(kWaitSeconds) << "/R:" + RepairReportPath(name);
  if (!QProcess::startDetached(repairUtility(), arguments, QFileInfo(name).absolutePath()))
    tellError("The Fix Utility (" + repairUtility() + ") could not be started.");
}

QString RepairReportPath(const QString& dataPath) {
  const QFileInfo data(dataPath);
  return data.absolutePath() + "/" + data.completeBaseName() + kRepairReportSuffix;
}
