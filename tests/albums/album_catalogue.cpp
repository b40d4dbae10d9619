/*
 * Builds an empty catalogue for each album-window test, plus helpers that read its windows. SetUp
 * creates every database file, stores two categories and two media, then clears the category
 * buffer and the request globals. openAlbumList finds the window its procedure opens by comparing
 * the album lists on screen before and after. TearDown closes what a test left open and ends its
 * threads.
 */
#include "tests/albums/album_catalogue.h"

#include <QMessageBox>
#include <QWidget>
#include <algorithm>

#include "platform/runtime/threads.h"
#include "storage/records.h"
#include "storage/requests.h"
#include "storage/settings.h"
#include "tests/support/add_records.h"
#include "tests/support/ui_driver.h"

using test::addRecords;

void AlbumCatalogueTest::SetUp() {
  SettingsFileName = "KVXPro98.INI";
  LoadPreferences();  // the defaults: none left over from another test
  clearRecordBuffers();
  for (files::File* f : databaseFiles())
    ASSERT_TRUE(f->create().ok());
  addRecords(Categories, std::vector<const char*>{"Jazz", "Rock"}, [](int number, const char* name) {
    CAT.CategoryID = number;
    CAT.Category = name;
  });
  addRecords(Media, std::vector<const char*>{"CD", "LP"}, [](int, const char* name) { MED.Media = name; });
  // After addRecords the buffer still holds the last category written ("Rock", 2); clearing it
  // leaves no category current.
  CAT.clear();
  // A test then reads only the request and response its own windows set.
  GlobalRequest = GlobalResponse = 0;
}

void AlbumCatalogueTest::TearDown() {
  // Closing a window need not end its thread at once, so passes repeat, up to 10, while any thread
  // lives. Message boxes are closed before the windows behind them.
  for (int round = 0; round < 10 && rt::liveThreads() > 0; ++round) {
    while (QMessageBox* box = test::messageBox())
      box->close();
    for (const QString& title : test::windowTitles())
      for (QWidget* w : test::windows(title))
        w->close();
    test::runUntil([] { return rt::liveThreads() == 0; }, 500);
  }
  // Threads still alive after the last pass are abandoned, so the next test starts without them.
  rt::abandonAll();
  SettingsFileName.clear();
}

void AlbumCatalogueTest::albums(const std::vector<AlbumRow>& rows) {
  // The number addRecords passes becomes the album's ID, so the first row is album 1.
  addRecords(Album, rows, [](int number, const AlbumRow& r) {
    ALB.AlbumID = number;
    ALB.Artist = r.artist;
    ALB.Album = r.album;
    ALB.FileNumber = r.fileNumber;
    ALB.CategoryID = r.category;
    ALB.Media = r.media;
    ALB.ReleaseDate = r.releaseDate;
    ALB.Notes = r.notes;
  });
}

void AlbumCatalogueTest::songs(const std::vector<SongRow>& rows) {
  addRecords(Cantorix, rows, [](int number, const SongRow& r) {
    MUS.ID = number;
    MUS.Artist = r.artist;
    MUS.Title = r.title;
    MUS.Album = r.album;
    // Every song is stored as "CD", whatever its row.
    MUS.Media = "CD";
    MUS.CategoryID = r.category;
  });
}

QStringList AlbumCatalogueTest::column(QWidget* window, int c) {
  QStringList out;
  for (const QStringList& row : test::listRows(window))
    out << row.value(c);
  return out;
}

QString AlbumCatalogueTest::highlighted(QWidget* window, int c) {
  // With no selection, or one past the rows, value() gives an empty string.
  return column(window, c).value(test::listSelection(window));
}

std::vector<QWidget*> AlbumCatalogueTest::albumLists() {
  std::vector<QWidget*> out;
  for (const QString& t : test::windowTitles())
    if (t.startsWith("Albums - "))
      for (QWidget* w : test::windows(t))
        if (std::find(out.begin(), out.end(), w) == out.end()) out.push_back(w);
  return out;
}

QWidget* AlbumCatalogueTest::openAlbumList(void (*procedure)()) {
  const std::vector<QWidget*> before = albumLists();
  rt::start(procedure);
  QWidget* opened = nullptr;
  EXPECT_TRUE(test::runUntil([&] {
    for (QWidget* w : albumLists())
      if (std::find(before.begin(), before.end(), w) == before.end()) opened = w;
    return opened != nullptr;
  }));
  // The result is nullptr when no new list appears, after the failed expectation.
  test::settle();
  return opened;
}
