/*
 * Stores songs and categories straight through freshly created database files, with preferences
 * loaded from the named settings file. It then starts the import, export and songs browse on
 * threads as the frame does and drives their windows. Each start helper is paired with a finish
 * helper. The finish helper presses OK, handles the dialogs that follow and waits for the windows
 * to close. Teardown closes whatever windows remain and waits for the threads before abandoning
 * any left.
 */
#include "tests/exchange/csv_fixture.h"

#include <QFileInfo>
#include <QLabel>

#include "exchange/exchange.h"
#include "platform/files/transaction.h"
#include "platform/runtime/threads.h"
#include "songs/songs.h"
#include "storage/file_access.h"
#include "storage/records.h"
#include "storage/settings.h"
#include "tests/support/ui_driver.h"

namespace test {
namespace {

constexpr const char* kImportWindow = "Assign fields for Import...";
constexpr const char* kExportWindow = "Choose Fields for Export...";
constexpr const char* kAlbumQuestion = "Do you want to create Albums database entries";
// Long enough for the largest file the tests import.
constexpr int kRunDeadlineMs = 60000;

}  // namespace

void CsvTest::SetUp() {
  // The exchange is connected and preferences are loaded from KVXPro98.INI before the record
  // buffers are cleared and every database file is created empty.
  ConnectExchange();
  SettingsFileName = "KVXPro98.INI";
  LoadPreferences();
  clearRecordBuffers();
  for (files::File* f : databaseFiles())
    ASSERT_TRUE(f->create().ok());
}

void CsvTest::TearDown() {
  for (const QString& title : windowTitles())
    if (QWidget* w = window(title)) w->close();
  // The result of this wait is not checked, so abandonAll runs whether or not every thread ended.
  runUntil([] { return rt::liveThreads() == 0; });
  rt::abandonAll();
  SettingsFileName.clear();
}

void CsvTest::addSongs(int count, const std::function<void(int)>& fill) {
  ASSERT_TRUE(OpenFile(Cantorix));
  // All the songs go in under one transaction, committed after the last add.
  ASSERT_TRUE(files::beginTransaction(2000, {&Cantorix}).ok());
  for (int id = 1; id <= count; ++id) {
    // The buffer is cleared and its ID set before fill runs, so fill sees the song's number and
    // starts from blank fields.
    MUS.clear();
    MUS.ID = id;
    fill(id);
    ASSERT_TRUE(Cantorix.add().ok());
  }
  ASSERT_TRUE(files::commit().ok());
  CloseFile(Cantorix);
}

void CsvTest::addCategories(const std::vector<std::pair<int, QString>>& categories) {
  ASSERT_TRUE(OpenFile(Categories));
  for (const auto& [id, name] : categories) {
    CAT.CategoryID = id;
    CAT.Category = name;
    ASSERT_TRUE(Categories.add().ok());
  }
  CloseFile(Categories);
}

namespace {

// Every record of the file in the key's order, each as `describe` puts the file's buffer.
QStringList storedRecords(files::File& file, const files::Key& key,
                          const std::function<QString()>& describe) {
  QStringList out;
  EXPECT_TRUE(OpenFile(file));
  // Positions on the key's start; next() then walks the records in key order until it returns
  // false.
  file.set(key);
  while (file.next())
    out << describe();
  CloseFile(file);
  return out;
}

}  // namespace

QStringList CsvTest::storedSongs(const std::function<QString()>& describe) {
  return storedRecords(Cantorix, Cantorix.KeyID, describe);
}

qint64 CsvTest::songCount() {
  EXPECT_TRUE(OpenFile(Cantorix));
  const qint64 n = Cantorix.records();
  CloseFile(Cantorix);
  return n;
}

QStringList CsvTest::storedCategories() {
  return storedRecords(Categories, Categories.KeyCategoryID,
                       [] { return QString("%1/%2").arg(CAT.CategoryID.get()).arg(CAT.Category.str()); });
}

QStringList CsvTest::storedAlbums() {
  return storedRecords(Album, Album.KeyAlbumID, [] {
    return QString("%1/%2/%3").arg(ALB.AlbumID).arg(ALB.Album.str(), ALB.Artist.str());
  });
}

QWidget* CsvTest::songsBrowse() {
  // The title is built from the count before the browse starts; for example, one stored song gives
  // Songs - 1 entries.
  const QString title = QString("Songs - %1 entries").arg(songCount());
  rt::start(BrowseSongs);
  EXPECT_TRUE(waitForWindow(title));
  settle();
  return window(title);
}

void CsvTest::browseAbout(QWidget* browse) {
  keyInList(browse, Qt::Key_End);
  keyInList(browse, Qt::Key_Up);
  keyInList(browse, Qt::Key_Home);
}

QWidget* CsvTest::startImport(const QString& path) {
  rt::start(ImportSongs, 25000);
  // Null when the file could not be chosen in the dialog.
  if (!chooseFile(path)) return nullptr;
  waitForWindow(kImportWindow);
  settle();
  return window(kImportWindow);
}

bool CsvTest::finishImport(const QString& albums) {
  click(button(window(kImportWindow), "&OK"));
  // Waits up to the long deadline for the album question, then answers it with the given button.
  if (!runUntil([] { return messageBox(kAlbumQuestion) != nullptr; }, kRunDeadlineMs)) return false;
  if (!answer(albums, kAlbumQuestion)) return false;
  // Done only once the import window, its Processing Records window and the album question are all
  // gone.
  return runUntil(
      [] { return !window(kImportWindow) && !window("Processing Records") && !messageBox(kAlbumQuestion); });
}

bool CsvTest::importWithAuto(const QString& path) {
  QWidget* w = startImport(path);
  if (!w) return false;
  click(button(w, "A&uto"));
  return finishImport();
}

QWidget* CsvTest::startExport() {
  rt::start(ExportSongs, 25000);
  waitForWindow(kExportWindow);
  settle();
  return window(kExportWindow);
}

bool CsvTest::finishExport(const QString& path) {
  // Checked before OK is pressed, so the overwrite question is answered only when the file already
  // existed.
  const bool replacing = QFileInfo::exists(path);
  click(button(window(kExportWindow), "&OK"));
  if (!chooseFile(path)) return false;
  if (replacing && !answer("Yes", "already exists")) return false;
  return runUntil([] { return !window(kExportWindow); }, kRunDeadlineMs);
}

QWidget* list(QWidget* window, int index) {
  return nthList(window, index);
}

QStringList column(QWidget* list, int c) {
  QStringList out;
  for (const QStringList& row : listRows(list))
    out << row.value(c);
  return out;
}

QString shownBeside(QWidget* window, const QString& prompt) {
  QLabel* label = nullptr;
  for (QLabel* l : window->findChildren<QLabel*>())
    if (l->text() == prompt) label = l;
  if (!label) return "(none)";
  QLabel* beside = nullptr;
  for (QLabel* l : window->findChildren<QLabel*>())
    if (l->geometry().top() == label->geometry().top() && l->geometry().left() > label->geometry().left() &&
        (!beside || l->geometry().left() < beside->geometry().left()))
      beside = l;
  return beside ? beside->text() : "(none)";
}

}  // namespace test
