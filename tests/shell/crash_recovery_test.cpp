// The start after a run that stopped while opening a file: the offer to repair it, the repair
// started as the program ends, and its outcome told at the next start.
#include <QDir>
#include <QFile>
#include <QMessageBox>

#include "platform/files/presence_lock.h"
#include "platform/files/transaction.h"
#include "platform/runtime/threads.h"
#include "shell/shell.h"
#include "storage/file_access.h"
#include "storage/records.h"
#include "tests/shell/program_fixture.h"
#include "tests/support/raw_database.h"
#include "tests/support/ui_driver.h"

namespace {

using test::ProgramTest;

constexpr const char* kQuestion =
    "Warning : The program may have crashed attempting to open the file kvxdata. Do you wish to have the "
    "program attempt to fix the file ? ";

// A songs file of `count` songs with one page of its records overwritten, as a failing disk leaves it.
void damagedSongsFile(int count) {
  ASSERT_TRUE(Cantorix.create().ok() && Cantorix.open().ok());
  ASSERT_TRUE(files::beginTransaction(2000, {&Cantorix}).ok());
  for (int id = 1; id <= count; ++id) {
    MUS.clear();
    MUS.ID = id;
    MUS.Title = QString("Title %1").arg(id);
    ASSERT_TRUE(Cantorix.add().ok());
  }
  ASSERT_TRUE(files::commit().ok());
  Cantorix.close();
  test::RawDatabase raw(Cantorix.path());
  const int page = raw.value(
                          "SELECT pageno FROM dbstat WHERE name = 'data' AND pagetype = 'leaf' "
                          "ORDER BY pageno LIMIT 1 OFFSET 3")
                       .toInt();
  ASSERT_GT(page, 0);
  test::damageFile(Cantorix.path(), qint64(page - 1) * 4096, 4096, '\x5a');
}

// The arguments of a running repair utility whose first argument is `data`; empty when none runs.
QStringList runningRepair(const QString& data) {
  for (const QString& pid : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile cmdline("/proc/" + pid + "/cmdline");
    if (!cmdline.open(QIODevice::ReadOnly)) continue;
    QStringList arguments;
    for (const QByteArray& a : cmdline.readAll().split('\0'))
      arguments << QString::fromUtf8(a);
    if (arguments.size() > 1 && arguments[0].endsWith("/tpsfix") && arguments[1] == data)
      return arguments.mid(1, arguments.size() - 2);  // the list ends in a '\0'
  }
  return {};
}

TEST_F(ProgramTest, NoToTheRepairQuestionGoesOnWithTheStart) {
  SetCrashMarker("kvxdata");
  programThread = rt::start(ProgramMain);
  ASSERT_TRUE(test::runUntil([] { return test::messageBox("may have crashed") != nullptr; }));
  EXPECT_EQ(test::messageBox()->text(), kQuestion);
  EXPECT_EQ(test::messageBox()->windowTitle(), "Warning");
  ASSERT_TRUE(test::answer("No"));
  ASSERT_TRUE(test::runUntil([this] { return frame() != nullptr; }));
  EXPECT_EQ(CrashMarker(), "") << "the songs file opened";
  EXPECT_FALSE(QFile::exists(ws.file("kvxdata.tpe"))) << "no repair was started";
}

// In a data folder whose name a shell would read as commands: the utility gets the name as it is,
// waits while another program still has the file open, and nothing else runs.
TEST_F(ProgramTest, YesRepairsTheFileOnceItIsLetGoAndTheNextStartTellsHowItWent) {
  const QString folder = ws.dataDir() + "/My \"Music\" $(touch ran)";
  ASSERT_TRUE(QDir().mkpath(folder) && QDir::setCurrent(folder));
  setSetting("KVXPro98.INI", "Settings", "SetupWizardComplete", "1");
  damagedSongsFile(2000);
  SetCrashMarker("kvxdata");
  files::PresenceLock otherStation;  // another program with the songs file open
  ASSERT_TRUE(otherStation.take(Cantorix.path(), files::PresenceLock::Mode::Shared).ok());

  programThread = rt::start(ProgramMain);
  ASSERT_TRUE(test::answer("Yes", "may have crashed"));
  ASSERT_TRUE(test::runUntil([] { return test::messageBox("needs to close") != nullptr; }));
  EXPECT_EQ(
      test::messageBox()->text(),
      "This program needs to close while the Fix Utility attempts to fix the file. When the fix program "
      "finishes running you can run this application again.");
  EXPECT_EQ(test::messageBox()->windowTitle(), "Information");
  ASSERT_TRUE(test::answer("OK"));
  ASSERT_TRUE(test::runUntil([this] { return ended(); }));
  EXPECT_FALSE(frame());
  EXPECT_EQ(CrashMarker(), "");

  // The marked name has no extension: the utility is given the songs file and its example.
  const QString data = folder + "/kvxdata.tps";
  QStringList arguments;
  ASSERT_TRUE(test::runUntil([&] { return !(arguments = runningRepair(data)).isEmpty(); }, 20000));
  EXPECT_EQ(arguments, QStringList({data, "/E:" + folder + "/kvxdata.tpe", "/K", "/W:60",
                                    "/R:" + folder + "/kvxdata.repair.txt"}));
  otherStation.release();
  ASSERT_TRUE(test::runUntil([&] { return QFile::exists(folder + "/kvxdata.repair.txt"); }, 60000));
  const QString report = test::readFile(folder + "/kvxdata.repair.txt");
  EXPECT_TRUE(report.startsWith("kvxdata.tps: ") && report.contains(" record(s) recovered of 2000;"))
      << report.toStdString();
  EXPECT_TRUE(QFile::exists(folder + "/kvxdata.damaged.tps"));
  EXPECT_FALSE(QFile::exists(folder + "/ran"));
  EXPECT_FALSE(QFile::exists(ws.dataDir() + "/ran"));

  programThread = rt::start(ProgramMain);
  ASSERT_TRUE(test::runUntil([] { return test::messageBox("Fix Utility has finished") != nullptr; }));
  EXPECT_EQ(test::messageBox()->text(), "The Fix Utility has finished:\n\n" + report.trimmed());
  ASSERT_TRUE(test::answer("OK"));
  ASSERT_TRUE(test::answer("No", "copy your album information")) << "the repaired songs file opens";
  ASSERT_TRUE(exit());
  EXPECT_FALSE(QFile::exists(folder + "/kvxdata.repair.txt"));
  EXPECT_EQ(test::readFile(folder + "/kvxdata.repair.log"), report) << "kept once shown";

  ASSERT_TRUE(start());
  ASSERT_TRUE(test::answer("No", "copy your album information"));
  EXPECT_EQ(test::messageTexts(), QStringList()) << "the report was shown once";
}

}  // namespace
