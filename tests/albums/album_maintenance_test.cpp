// The album processes, run as the program runs them: on a thread of their own, in their progress
// window, on songs and albums stored beforehand.
#include <gtest/gtest.h>

#include <QDate>
#include <QLabel>
#include <QMessageBox>
#include <QTableView>
#include <QTest>

#include "albums/albums.h"
#include "platform/files/transaction.h"
#include "platform/picture/day_numbers.h"
#include "platform/runtime/threads.h"
#include "songs/songs.h"
#include "storage/file_access.h"
#include "storage/records.h"
#include "storage/settings.h"
#include "tests/support/raw_database.h"
#include "tests/support/ui_driver.h"
#include "tests/support/workspace.h"

namespace {

struct Song {
  int id;
  QString album;
  QString artist;
  int albumId = 0;
  qint32 releaseDate = 0;
  QString notes = {};
};

struct AlbumRow {
  int id;
  QString album;
  QString artist;
  qint32 releaseDate = 0;
};

class AlbumMaintenance : public ::testing::Test {
 protected:
  void SetUp() override {
    SettingsFileName = "KVXPro98.INI";
    LoadPreferences();
    clearRecordBuffers();
    for (files::File* f : databaseFiles())
      ASSERT_TRUE(f->create().ok());
  }
  void TearDown() override {
    for (const QString& t : test::windowTitles())
      if (t.startsWith("Songs - ")) test::window(t)->close();
    test::runUntil([] { return rt::liveThreads() == 0; });
    rt::abandonAll();
    SettingsFileName.clear();
  }

  // Stores songs in the order given (their order in the file); song n of the list, from 1, is at
  // position n.
  void songs(const std::vector<Song>& list) {
    ASSERT_TRUE(OpenFile(Cantorix));
    ASSERT_TRUE(files::beginTransaction(2000, {&Cantorix}).ok());
    for (const Song& s : list) {
      MUS.clear();
      MUS.ID = s.id;
      MUS.Album = s.album;
      MUS.Artist = s.artist;
      MUS.AlbumID = s.albumId;
      MUS.ReleaseDate = s.releaseDate;
      MUS.Title = "Track";
      MUS.Media = "CD";
      MUS.FileNumber = QString("F%1").arg(s.id);
      MUS.CategoryID = 3;
      MUS.Notes = s.notes;
      ASSERT_TRUE(Cantorix.add().ok());
    }
    ASSERT_TRUE(files::commit().ok());
    CloseFile(Cantorix);
  }
  void albums(const std::vector<AlbumRow>& list) {
    ASSERT_TRUE(OpenFile(Album));
    ASSERT_TRUE(files::beginTransaction(2000, {&Album}).ok());
    for (const AlbumRow& a : list) {
      ALB.clear();
      ALB.AlbumID = a.id;
      ALB.Album = a.album;
      ALB.Artist = a.artist;
      ALB.ReleaseDate = a.releaseDate;
      ASSERT_TRUE(Album.add().ok());
    }
    ASSERT_TRUE(files::commit().ok());
    CloseFile(Album);
  }
  // Runs a process on a thread of its own until it ends; false when it did not end in time or
  // stopped at a message.
  bool run(void (*process)()) {
    bool done = false;
    return test::runOnThread(process, &done) && test::runUntil([&] { return done; });
  }

  // "album/artist/album id/song id" of every song, in stored order.
  QStringList storedSongs() {
    QStringList out;
    EXPECT_TRUE(OpenFile(Cantorix));
    Cantorix.setByPosition();
    while (Cantorix.next())
      out << QString("%1/%2/%3/%4").arg(MUS.Album.str(), MUS.Artist.str()).arg(MUS.AlbumID).arg(MUS.ID);
    CloseFile(Cantorix);
    return out;
  }
  // "id/album/artist" of every album, by number.
  QStringList storedAlbums() {
    QStringList out;
    EXPECT_TRUE(OpenFile(Album));
    Album.set(Album.KeyAlbumID);
    while (Album.next())
      out << QString("%1/%2/%3").arg(ALB.AlbumID).arg(ALB.Album.str(), ALB.Artist.str());
    CloseFile(Album);
    return out;
  }
  qint64 count(const files::File& file) {
    return test::RawDatabase(file.path()).value("SELECT count(*) FROM data").toLongLong();
  }

  test::Workspace ws;
};

TEST_F(AlbumMaintenance, TheCreationMakesOneAlbumAndLinksItsFirstSongAndTheLinkTestLinksTheRest) {
  songs({{1, "Gold", "ABBA", 0, 36500, "the best of"}, {2, "Gold", "ABBA"}, {3, "Gold", "ABBA"}});
  ASSERT_TRUE(run(CreateAlbumDatabase));
  EXPECT_EQ(storedAlbums(), QStringList({"1/Gold/ABBA"}));
  ASSERT_TRUE(OpenFile(Album));
  ALB.AlbumID = 1;
  ASSERT_TRUE(Album.get(Album.KeyAlbumID).ok());
  EXPECT_EQ(QStringList({ALB.Media, ALB.FileNumber, QString::number(ALB.ReleaseDate),
                         QString::number(ALB.CategoryID), ALB.Notes}),
            QStringList({"CD", "F1", "36500", "3", "the best of"}))
      << "the album takes the first song's details";
  CloseFile(Album);
  EXPECT_EQ(storedSongs(), QStringList({"Gold/ABBA/1/1", "Gold/ABBA/0/2", "Gold/ABBA/0/3"}));

  ASSERT_TRUE(run(TestAlbumLinkIntegrity));
  EXPECT_EQ(storedSongs(), QStringList({"Gold/ABBA/1/1", "Gold/ABBA/1/2", "Gold/ABBA/1/3"}));
  EXPECT_EQ(storedAlbums(), QStringList({"1/Gold/ABBA"}));
}

TEST_F(AlbumMaintenance, AnAlbumOnlyByVariousIsTheAlbumOfItsTitleForBothProcesses) {
  albums({{7, "Hits", "Various"}});
  songs({{1, "Hits", "Prince"}, {2, "Hits", "Madonna"}, {3, "Hits", "Various"}});
  ASSERT_TRUE(run(CreateAlbumDatabase));
  EXPECT_EQ(storedAlbums(), QStringList({"7/Hits/Various"})) << "no album of the title is made";
  ASSERT_TRUE(run(TestAlbumLinkIntegrity));
  EXPECT_EQ(storedSongs(), QStringList({"Hits/Prince/7/1", "Hits/Madonna/7/2", "Hits/Various/7/3"}));
}

TEST_F(AlbumMaintenance, TheLinkTestFollowsTheTextsAndNumbersSongsWithoutANumber) {
  albums({{5, "New Title", "Cure"}, {6, "Pornography", "Cure"}, {9, "Seventeen Seconds", "Cure"}});
  songs({
      {1, "Old Title", "Cure", 5},           // its album was renamed: the link goes
      {2, "Pornography", "Cure", 9},         // linked to the wrong album: it moves
      {0, "Seventeen Seconds", "Cure"},      // unlinked and unnumbered
      {8, "Seventeen Seconds", "The Cure"},  // no album by that artist, none by "Various"
      {0, "Pornography", "Cure", 6},
  });
  ASSERT_TRUE(run(TestAlbumLinkIntegrity));
  // New numbers count on from one above the highest (8): the counter starts at 9 and each new
  // number adds one to it first.
  EXPECT_EQ(storedSongs(),
            QStringList({"Old Title/Cure/0/1", "Pornography/Cure/6/2", "Seventeen Seconds/Cure/9/11",
                         "Seventeen Seconds/The Cure/0/8", "Pornography/Cure/6/10"}));
}

TEST_F(AlbumMaintenance, TheDateConversionsKeepYearsAndCutFullDatesToTheirYear) {
  const qint32 inJune1998 = pic::dayNumber(QDate(1998, 6, 15));
  const qint32 dates[] = {0, 1998, inJune1998, 3000, 3001};
  const QStringList years = {"0", "1998", "1998", "3000", QString::number(pic::dateOfDay(3001).year())};
  std::vector<Song> list;
  std::vector<AlbumRow> albumList;
  for (int i = 0; i < 5; ++i) {
    list.push_back({i % 2 ? i : 0, "Album", "Artist", 0, dates[i]});  // songs without a number too
    albumList.push_back({i + 1, QString("Album %1").arg(i), "Artist", dates[i]});
  }
  songs(list);
  albums(albumList);
  ASSERT_TRUE(run(ConvertSongDates));
  ASSERT_TRUE(run(ConvertAlbumDates));
  QStringList songDates, albumDates;
  ASSERT_TRUE(OpenFile(Cantorix) && OpenFile(Album));
  Cantorix.setByPosition();
  while (Cantorix.next())
    songDates << QString::number(MUS.ReleaseDate);
  Album.setByPosition();
  while (Album.next())
    albumDates << QString::number(ALB.ReleaseDate);
  CloseFile(Album);
  CloseFile(Cantorix);
  EXPECT_EQ(songDates, years);
  EXPECT_EQ(albumDates, years);
}

TEST_F(AlbumMaintenance, BlankTextsMakeNoAlbumAndEachTitleAndArtistMakesOne) {
  songs({{1, "", "ABBA"},
         {2, "Gold", ""},
         {3, "", ""},
         {4, "Gold", "ABBA"},
         {5, "gold", "abba"},
         {6, "Gold", "ABBA"},
         {7, "Arrival", "ABBA"},
         {8, "Gold", "Erasure"}});
  ASSERT_TRUE(run(CreateAlbumDatabase));
  EXPECT_EQ(storedAlbums(), QStringList({"1/Gold/ABBA", "2/Arrival/ABBA", "3/Gold/Erasure"}));
  EXPECT_EQ(storedSongs(), QStringList({"/ABBA/0/1", "Gold//0/2", "//0/3", "Gold/ABBA/1/4", "gold/abba/0/5",
                                        "Gold/ABBA/0/6", "Arrival/ABBA/2/7", "Gold/Erasure/3/8"}));
}

// The percentage the progress window shows; 0 when there is none.
int percentShown() {
  QWidget* w = test::window("Processing Records");
  const QList<QLabel*> lines = w ? w->findChildren<QLabel*>() : QList<QLabel*>();
  return lines.size() < 2 ? 0 : lines[1]->text().section('%', 0, 0).trimmed().toInt();
}

// Songs each of an album of its own, so that every song handled makes an album.
std::vector<Song> songsOfTheirOwnAlbums(int n, const QString& notes = {}) {
  std::vector<Song> list;
  for (int i = 1; i <= n; ++i)
    list.push_back({i, QString("Album %1").arg(i), "Artist", 0, 0, notes});
  return list;
}

// What a run that ended early left: the albums made are those of the first songs in stored order,
// each linked to its own album, and no song after them was touched.
void expectAPrefixDone(const QStringList& songs, const QStringList& albums) {
  const int made = int(albums.size());
  for (int i = 0; i < int(songs.size()); ++i) {
    const int id = i + 1;
    const QString linkedTo = id <= made ? QString::number(id) : "0";
    ASSERT_EQ(songs[i], QString("Album %1/Artist/%2/%1").arg(id).arg(linkedTo));
    if (id <= made) {
      ASSERT_EQ(albums[i], QString("%1/Album %1/Artist").arg(id));
    }
  }
}

TEST_F(AlbumMaintenance, CancellingTheCreationHalfwayKeepsTheAlbumsMadeSoFar) {
  const int n = 10000;
  songs(songsOfTheirOwnAlbums(n));
  bool done = false;
  rt::start([&] {
    CreateAlbumDatabase();
    done = true;
  });
  ASSERT_TRUE(test::runUntil([this] { return count(Album) > 0; }, 20000)) << "a first batch is written";
  test::click(test::button(test::window("Processing Records"), "Cancel"));
  ASSERT_TRUE(test::runUntil([&] { return done; }));
  const QStringList albums = storedAlbums();
  EXPECT_GE(albums.size(), 1000) << "whole batches of 1000";
  EXPECT_LT(albums.size(), n);
  expectAPrefixDone(storedSongs(), albums);
}

TEST_F(AlbumMaintenance, ADamagedSongStopsTheCreationWithTheReadWarningAndKeepsWhatWasWritten) {
  // Large enough (over 4 MB) that opening the file looks only at the ends of its keys. The damage
  // lies near the end, past the first batch; the batch it falls in is undone whole.
  const int n = 4000;
  songs(songsOfTheirOwnAlbums(n, QString(1900, QChar('n'))));
  const qint64 page = [] {
    test::RawDatabase raw(Cantorix.path());
    const int leaves =
        raw.value("SELECT count(*) FROM dbstat WHERE name = 'data' AND pagetype = 'leaf'").toInt();
    return raw
        .value(QString("SELECT pageno FROM dbstat WHERE name = 'data' AND pagetype = 'leaf' ORDER BY pageno "
                       "LIMIT 1 OFFSET %1")
                   .arg(leaves * 9 / 10))
        .toLongLong();
  }();
  test::damageFile(Cantorix.path(), (page - 1) * 4096, 4096, '\x5a');
  bool done = false;
  ASSERT_TRUE(test::runOnThread(
      [&] {
        CreateAlbumDatabase();
        done = true;
      },
      &done));
  ASSERT_TRUE(test::runUntil([] { return test::messageBox() != nullptr; }, 20000));
  EXPECT_EQ(test::messageBox()->windowTitle(), "Record Retrieval Error")
      << test::messageBox()->text().toStdString();
  EXPECT_TRUE(test::messageBox()->text().contains("attempting to access a record from the Cantorix file."))
      << test::messageBox()->text().toStdString();
  ASSERT_TRUE(test::answer("OK"));
  ASSERT_TRUE(test::runUntil([&] { return done; }));
  const QStringList albums = storedAlbums();
  EXPECT_GE(albums.size(), 1000) << "the batches written before the damage are kept";
  EXPECT_LT(albums.size(), n);
  QStringList readable;
  ASSERT_TRUE(OpenFile(Cantorix));
  for (int id = 1; id <= int(albums.size()); ++id) {
    MUS.ID = id;
    ASSERT_TRUE(Cantorix.get(Cantorix.KeyID).ok());
    readable << QString("%1/%2/%3/%4").arg(MUS.Album.str(), MUS.Artist.str()).arg(MUS.AlbumID).arg(MUS.ID);
  }
  CloseFile(Cantorix);
  expectAPrefixDone(readable, albums);
}

TEST_F(AlbumMaintenance, ASongsBrowseAnswersWhileTheLinkTestRuns) {
  // Enough songs that the run takes many batches.
  std::vector<Song> list;
  std::vector<AlbumRow> albumList;
  for (int a = 1; a <= 3000; ++a) {
    albumList.push_back({a, QString("Album %1").arg(a), QString("Artist %1").arg(a % 97)});
    for (int t = 0; t < 10; ++t)
      list.push_back({int(list.size()) + 1, albumList.back().album, albumList.back().artist});
  }
  songs(list);
  albums(albumList);
  rt::start(BrowseSongs);
  ASSERT_TRUE(test::runUntil([] { return test::window("Songs - 30000 entries") != nullptr; }));
  test::settle();
  QWidget* browse = test::window("Songs - 30000 entries");
  QTableView* rows = browse->findChild<QTableView*>();

  bool done = false;
  rt::start([&] {
    TestAlbumLinkIntegrity();
    done = true;
  });
  ASSERT_TRUE(test::runUntil([] { return percentShown() > 0; })) << "the run is under way";
  rows->setFocus();
  QTest::keyClicks(rows, "Artist 9");  // the locator goes to the first song of an artist "Artist 9..."
  ASSERT_TRUE(test::runUntil([&] {
    const int row = test::listSelection(browse);
    return row >= 0 && test::listRows(browse)[row].value(0).startsWith("Artist 9");
  }));
  EXPECT_FALSE(done) << "the browse answered while the link test was still running";
  EXPECT_TRUE(test::window("Processing Records"));
  ASSERT_TRUE(test::runUntil([&] { return done; }, 60000));
  int linked = 0;
  for (const QString& s : storedSongs())
    linked += s.section('/', 2, 2) == s.section('/', 0, 0).mid(6) ? 1 : 0;
  EXPECT_EQ(linked, 30000) << "every song linked, whatever the browse read meanwhile";
}

}  // namespace
