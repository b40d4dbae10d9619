/*
 * Helpers for the playlist tests. They fix the test clock, write song and playlist records through
 * the storage files' record buffers, read rows back from the database files with SQL, and find and
 * drive the playlist windows by title. Because reads bypass the program, checks see what was
 * actually stored. The window helpers expect the browse started by openBrowse, and form() finds
 * whichever add or change form is open.
 */
#include "tests/playlists/playlist_catalogue.h"

#include <QAbstractButton>
#include <QDate>
#include <QLabel>
#include <QWidget>

#include "platform/picture/clock.h"
#include "platform/runtime/threads.h"
#include "playlists/playlists.h"
#include "storage/records.h"
#include "tests/support/add_records.h"
#include "tests/support/raw_database.h"
#include "tests/support/ui_driver.h"

using test::addRecords;

namespace {

QString selectText(const char* file, const QString& sql) {
  return test::RawDatabase(file).value(sql);
}

}  // namespace

// The clock is fixed at noon on 2024-06-15 after the base setup. TearDown clears it with an empty
// QDateTime after the base teardown.
void PlaylistTest::SetUp() {
  AlbumCatalogueTest::SetUp();
  pic::setClock(QDateTime(QDate(2024, 6, 15), QTime(12, 0)));
}

void PlaylistTest::TearDown() {
  AlbumCatalogueTest::TearDown();
  pic::setClock(QDateTime());
}

void PlaylistTest::songs(const std::vector<Song>& rows) {
  // addRecords supplies each record's number, which becomes the song ID.
  addRecords(Cantorix, rows, [](int number, const Song& r) {
    MUS.ID = number;
    MUS.Artist = r.artist;
    MUS.Title = r.title;
    MUS.Media = "CD";
    // Nonzero seconds are stored as hundredths plus one, so 180 seconds becomes 18001. Zero stays
    // 0.
    MUS.Time = r.seconds ? r.seconds * 100 + 1 : 0;
    MUS.ReleaseDate = r.releaseDate;
    MUS.CategoryID = r.category;
  });
}

void PlaylistTest::numberedSongs(int count) {
  // All the texts are built before any pointer into them is taken, and the vector lives until
  // songs(rows) has returned.
  std::vector<QByteArray> texts;
  for (int n = 1; n <= count; ++n) {
    texts.push_back(QString("Artist %1").arg(n).toUtf8());
    texts.push_back(QString("Title %1").arg(n).toUtf8());
  }
  std::vector<Song> rows;
  for (int n = 0; n < count; ++n)
    rows.push_back({texts[2 * n].constData(), texts[2 * n + 1].constData()});
  songs(rows);
}

void PlaylistTest::playlist(int id, const QString& description, const std::vector<EntryRow>& list) {
  ASSERT_TRUE(PlaylistMaster.open().ok());
  PLD.clear();
  PLD.PlaylistID = id;
  PLD.PlaylistDescription = description;
  ASSERT_TRUE(PlaylistMaster.add().ok());
  PlaylistMaster.close();
  qint64 seq = 0;
  addRecords(PlaylistDetails, list, [id, &seq](int, const EntryRow& e) {
    // An entry with a seq uses it, and the others follow on from the last one. Seqs {0, 0, 5, 0}
    // give 1, 2, 5, 6.
    seq = e.seq ? e.seq : seq + 1;
    PLA.PlaylistID = id;
    PLA.PlaylistSeq = seq;
    PLA.ID = e.song;
    PLA.PlaylistNotes = e.notes;
  });
}

// Gives "seq:song" pairs in sequence order joined by spaces. The tests expect an empty string for
// a playlist with no entries.
QString PlaylistTest::entries(int id) {
  return selectText(
      "kvxpldet.tps",
      QString("SELECT group_concat(PlaylistSeq || ':' || ID, ' ') FROM (SELECT * FROM data WHERE "
              "PlaylistID = %1 ORDER BY PlaylistSeq)")
          .arg(id));
}

QStringList PlaylistTest::notes(int id) {
  const QString all =
      selectText("kvxpldet.tps", QString("SELECT group_concat(PlaylistNotes, '|') FROM (SELECT * "
                                         "FROM data WHERE PlaylistID = %1 ORDER BY PlaylistSeq)")
                                     .arg(id));
  // Notes are joined with '|' in the query and split on it here, in sequence order.
  return all.split('|');
}

QStringList PlaylistTest::playlists() {
  const QString all = selectText("kvxplist.tps",
                                 "SELECT group_concat(PlaylistID || ':' || PlaylistDescription, '|') "
                                 "FROM (SELECT * FROM data ORDER BY PlaylistID)");
  // Checked first because splitting an empty string would give one empty item rather than an empty
  // list.
  return all.isEmpty() ? QStringList() : all.split('|');
}

int PlaylistTest::entryChanges(int id) {
  // Sums the _chg column of the playlist's entries, read as a double and returned as an int.
  return selectText("kvxpldet.tps", QString("SELECT total(_chg) FROM data WHERE PlaylistID = %1").arg(id))
      .toDouble();
}

QWidget* PlaylistTest::openBrowse() {
  rt::start(BrowsePlayLists);
  EXPECT_TRUE(test::waitForWindow("Playlists"));
  test::settle();
  return test::window("Playlists");
}

QWidget* PlaylistTest::openForm(const QString& description) {
  QWidget* browse = test::window("Playlists");
  if (!browse) browse = openBrowse();
  // Finds the row whose first column matches the description exactly. Double-clicking it opens the
  // change form.
  const int row = int(column(browse, 0).indexOf(description));
  EXPECT_GE(row, 0) << description.toStdString();
  test::doubleClickRow(browse, row);
  EXPECT_TRUE(test::waitForWindow("Changing a Playlist Record"));
  test::settle();
  return form();
}

QWidget* PlaylistTest::form() {
  for (const char* t : {"Adding a Playlist Record", "Changing a Playlist Record"})
    if (QWidget* w = test::window(t)) return w;
  return nullptr;
}

void PlaylistTest::press(QWidget* window, const QString& textOrTip) {
  QAbstractButton* b = test::button(window, textOrTip);
  // Falls back to the button's tooltip for buttons found by tip rather than text.
  if (!b) b = test::buttonWithTip(window, textOrTip);
  ASSERT_TRUE(b) << textOrTip.toStdString();
  test::click(b);
}

bool PlaylistTest::gone(const QString& title) {
  // Waits until no window with this title is open.
  return test::runUntil([&title] { return !test::window(title); });
}

QStringList PlaylistTest::labels(QWidget* window) {
  QStringList out;
  for (QLabel* l : window->findChildren<QLabel*>())
    if (l->isVisible()) out << l->text();
  return out;
}
