// The playlist form and the entry form, opened from the playlists browse as a user opens them.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMessageBox>
#include <QWidget>

#include "platform/picture/day_numbers.h"
#include "platform/runtime/threads.h"
#include "songs/songs.h"
#include "tests/playlists/playlist_catalogue.h"
#include "tests/support/raw_database.h"
#include "tests/support/ui_driver.h"

namespace {

// Songs 1 to 5 with no notes; each seq is left at 0, so they are stored as seq 1 to 5 and read
// back as "1:1 2:2 3:3 4:4 5:5".
const std::vector<EntryRow> kFiveEntries = {{1}, {2}, {3}, {4}, {5}};

class PlaylistForm : public PlaylistTest {
 protected:
  // The window of the song list the entry form's "&Select Song" opens.
  static QWidget* songList() {
    // Matched by title prefix, since the song list's title goes on past "Browse Music Database";
    // null when none is open, which the callers' waits rely on.
    for (const QString& t : test::windowTitles())
      if (t.startsWith("Browse Music Database")) return test::window(t);
    return nullptr;
  }
  // Adds an entry with the form's "&Add": the song of that artist picked from the song list.
  static void addEntry(QWidget* f, const QString& artist) {
    press(f, "&Add");
    ASSERT_TRUE(test::waitForWindow("Adding a Playlist Detail"));
    QWidget* entry = test::window("Adding a Playlist Detail");
    press(entry, "&Select Song");
    // "&Select Song" opens the song list in a window of its own, so it is waited for before its
    // rows are touched; settling lets its first page fill.
    ASSERT_TRUE(test::runUntil([] { return songList() != nullptr; }));
    test::settle();
    QWidget* list = songList();
    // Picks the row whose first column is exactly `artist`.
    test::clickRow(list, int(column(list, 0).indexOf(artist)));
    press(list, "&Select");
    // The list closing is what shows the pick has reached the entry form; only then are the
    // entry's labels read.
    ASSERT_TRUE(test::runUntil([] { return !songList(); }));
    test::settle();
    EXPECT_TRUE(labels(entry).contains(artist));
    press(entry, "&Ok");
    // Ok stores the entry; waiting for the window to go and settling lets the playlist form redraw
    // before the caller reads what was stored.
    ASSERT_TRUE(gone("Adding a Playlist Detail"));
    test::settle();
  }
  // A songs browse beside the form, busy reading to its last song.
  static QWidget* busySongsBrowse() {
    // Started on a thread of its own, so the playlist form stays usable beside it.
    rt::start(BrowseSongs);
    QWidget* songs = nullptr;
    EXPECT_TRUE(test::runUntil([&songs] {
      // The title goes on after "Songs - "; the last matching window is the one kept.
      for (const QString& t : test::windowTitles())
        if (t.startsWith("Songs - ")) songs = test::window(t);
      return songs != nullptr;
    }));
    test::settle();
    // End makes the browse read through to its last song, so it is still reading while the
    // caller's next step runs.
    test::keyInList(songs, Qt::Key_End);
    return songs;
  }
};

TEST_F(PlaylistForm, TheEntriesShowTheirSongsInOrderAndTheTotalTimeRunsPastADay) {
  // 9 * 3600 + 65 = 32465 seconds, shown as 09:01:05. Three of them make 97395 seconds, 27:03:15,
  // so the total is expected in hours past 24, not wrapped round a day.
  const int nineHours = 9 * 3600 + 65;
  songs({{"Cure", "Lullaby", nineHours}, {"ABBA", "Waterloo", nineHours}, {"Blur", "Song 2", nineHours}});
  // Song 99 does not exist: its entry keeps its place and its notes but shows a blank artist,
  // title and time, and adds nothing to the total.
  playlist(1, "Long", {{2, "second"}, {99, "no such song"}, {1}, {3}});
  QWidget* f = openForm("Long");
  ASSERT_TRUE(f);
  // Column 0 holds the entry numbers padded to five characters.
  EXPECT_EQ(column(f, 0), QStringList({"    1", "    2", "    3", "    4"}));
  EXPECT_EQ(column(f, 1), QStringList({"ABBA", "", "Cure", "Blur"})) << "no song: blank";
  EXPECT_EQ(column(f, 2), QStringList({"Waterloo", "", "Lullaby", "Song 2"}));
  EXPECT_EQ(column(f, 3), QStringList({"09:01:05", "", "09:01:05", "09:01:05"}));
  EXPECT_EQ(column(f, 4), QStringList({"second", "no such song", "", ""}));
  EXPECT_TRUE(labels(f).contains("27:03:15")) << labels(f).join("|").toStdString();
  EXPECT_EQ(test::tabCaptions(f), QStringList({"Play List", "Notes"}));
}

TEST_F(PlaylistForm, MovesRenumberOnlyWhatTheyPassAndAMoveOffTheEndWritesNothing) {
  numberedSongs(5);
  // Each case: the row highlighted, the tip of the move button pressed and the entries expected.
  // The first four move an end entry past the end it already stands at; the rest renumber only the
  // entries between the moved one's old and new places, e.g. row 3 (song 4) to the top gives song
  // 4 seq 1, songs 1 to 3 seqs 2 to 4, and leaves song 5 at 5.
  const struct {
    int row;
    const char* tip;
    const char* after;
  } cases[] = {{0, "Move record up one", "1:1 2:2 3:3 4:4 5:5"},
               {0, "Move record to the top", "1:1 2:2 3:3 4:4 5:5"},
               {4, "Move record down one", "1:1 2:2 3:3 4:4 5:5"},
               {4, "Move record to the bottom", "1:1 2:2 3:3 4:4 5:5"},
               {3, "Move record to the top", "1:4 2:1 3:2 4:3 5:5"},
               {1, "Move record to the bottom", "1:1 2:3 3:4 4:5 5:2"},
               {2, "Move record up one", "1:1 2:3 3:2 4:4 5:5"},
               {2, "Move record down one", "1:1 2:2 3:4 4:3 5:5"}};
  // One playlist a case, numbered as the cases are, so each case starts from the same five
  // entries.
  for (int id = 1; id <= int(std::size(cases)); ++id)
    playlist(id, QString("Case %1").arg(id), kFiveEntries);
  // The browse is opened once; openForm reuses it for every case.
  openBrowse();
  int id = 0;
  for (const auto& c : cases) {
    ++id;
    SCOPED_TRACE(QString("%1 from row %2").arg(c.tip).arg(c.row).toStdString());
    QWidget* f = openForm(QString("Case %1").arg(id));
    ASSERT_TRUE(f);
    test::clickRow(f, c.row);
    // The artist of the highlighted row, to check that the highlight follows the entry to its new
    // place.
    const QString moving = highlighted(f, 1);
    const int changesBefore = entryChanges(id);
    press(f, c.tip);
    test::settle();
    EXPECT_EQ(entries(id), c.after);
    EXPECT_EQ(highlighted(f, 1), moving) << "the moved entry stays highlighted";
    // An unchanged order comes only from the four moves off an end; for them the count of writes
    // must stay as it was.
    if (entries(id) == "1:1 2:2 3:3 4:4 5:5") {
      EXPECT_EQ(entryChanges(id), changesBefore) << "nothing written";
    }
    press(f, "Cancel");
    // The next case opens a form of the same kind, so this one must be gone first.
    ASSERT_TRUE(test::runUntil([] { return !form(); }));
  }
}

TEST_F(PlaylistForm, AMoveWhileAnotherStationWritesTheEntriesChangesNothing) {
  numberedSongs(5);
  playlist(1, "Busy", kFiveEntries);
  QWidget* f = openForm("Busy");
  test::clickRow(f, 4);
  // A direct connection to the entries' file; BEGIN IMMEDIATE takes its write lock and holds it
  // until ROLLBACK, so the form cannot frame a transaction of its own.
  test::RawDatabase otherStation("kvxpldet.tps");
  ASSERT_EQ(otherStation.exec("BEGIN IMMEDIATE"), 0);  // in the middle of its own change, past the second
  press(f, "Move record to the top");
  ASSERT_TRUE(test::runUntil([] { return test::messageBox("attempting to frame the update transaction"); }));
  EXPECT_EQ(test::messageBox()->windowTitle(), "Transaction Framing Error");
  ASSERT_TRUE(test::answer("OK"));
  // The refused move leaves every entry where it was.
  EXPECT_EQ(entries(1), "1:1 2:2 3:3 4:4 5:5");
  ASSERT_EQ(otherStation.exec("ROLLBACK"), 0);
  press(f, "Move record to the top");
  test::settle();
  // The same move from row 4 now goes through: song 5 first, the others one place down.
  EXPECT_EQ(entries(1), "1:5 2:1 3:2 4:3 5:4") << "once the other station has let go";
}

TEST_F(PlaylistForm, AnAddedEntryStandsAfterTheHighlightedOne) {
  numberedSongs(6);
  playlist(1, "Middle", kFiveEntries);
  playlist(2, "Last", kFiveEntries);
  playlist(3, "Empty");
  const struct {
    const char* playlist;
    int row;  // -1: none highlighted
    int id;
    const char* after;
  } cases[] = {{"Middle", 1, 1, "1:1 2:2 3:6 4:3 5:4 6:5"},
               {"Last", 4, 2, "1:1 2:2 3:3 4:4 5:5 6:6"},
               {"Empty", -1, 3, "1:6"}};
  openBrowse();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.playlist);
    QWidget* f = openForm(c.playlist);
    ASSERT_TRUE(f);
    // The empty playlist has no row to click; its added entry becomes seq 1.
    if (c.row >= 0) test::clickRow(f, c.row);
    addEntry(f, "Artist 6");
    // Middle: after row 1 (seq 2) song 6 takes seq 3 and the later entries move up one; Last:
    // after the final row it takes seq 6.
    EXPECT_EQ(entries(c.id), c.after);
    // The added entry is left highlighted.
    EXPECT_EQ(highlighted(f, 1), "Artist 6");
    press(f, "Cancel");
    ASSERT_TRUE(test::runUntil([] { return !form(); }));
  }
}

TEST_F(PlaylistForm, ADeleteConfirmedWhileAnotherWindowReadsClosesTheGap) {
  numberedSongs(6);
  playlist(1, "Six", {{1}, {2}, {3}, {4}, {5}, {6}});
  QWidget* f = openForm("Six");
  ASSERT_TRUE(f);
  // Row 2 is seq 3, song 3.
  test::clickRow(f, 2);
  test::keyInList(f, Qt::Key_Delete);
  ASSERT_TRUE(test::runUntil([] { return test::messageBox("Press OK to confirm deletion"); }));
  // Opened while the confirmation waits, so the songs file is being read as the delete runs.
  QWidget* songs = busySongsBrowse();
  ASSERT_TRUE(test::answer("OK", "Press OK to confirm deletion"));
  test::settle();
  // The gap left by seq 3 is closed: the later entries move down one.
  EXPECT_EQ(entries(1), "1:1 2:2 3:4 4:5 5:6");
  EXPECT_EQ(column(f, 1), QStringList({"Artist 1", "Artist 2", "Artist 4", "Artist 5", "Artist 6"}));
  songs->close();
}

TEST_F(PlaylistForm, ASongDroppedTwiceIsTwoEntriesAndAGivenUpPlaylistTakesThemAlong) {
  numberedSongs(3);
  playlist(1, "Kept", {{3, "stays"}});
  // The drag source; row n here holds song n + 1, as the dropped artists show.
  QWidget* songs = busySongsBrowse();
  QWidget* browse = openBrowse();
  press(browse, "&Add");
  ASSERT_TRUE(test::waitForWindow("Adding a Playlist Record"));
  QWidget* f = form();
  // Row 0 dropped twice makes two entries of song 1.
  for (int row : {0, 0, 2})
    test::dragRow(songs, row, f);
  EXPECT_EQ(column(f, 1), QStringList({"Artist 1", "Artist 1", "Artist 3"}));
  // Dropped entries are written before the playlist itself is saved, under the number the new
  // playlist takes.
  EXPECT_EQ(entries(2), "1:1 2:1 3:3") << "the new playlist is number 2, its entries stored at once";
  press(f, "Cancel");
  ASSERT_TRUE(gone("Adding a Playlist Record"));
  // Cancel drops the new playlist with its entries and leaves playlist 1's entry alone.
  EXPECT_EQ(playlists(), QStringList({"1:Kept"}));
  EXPECT_EQ(entries(2), "") << "no entry left behind";
  EXPECT_EQ(entries(1), "1:3");

  press(browse, "&Add");
  ASSERT_TRUE(test::waitForWindow("Adding a Playlist Record"));
  f = form();
  test::dragRow(songs, 1, f);
  // The description is typed after the drop, so the entry made before it goes with the saved
  // playlist.
  test::enter(test::fieldByPrompt(f, "&Playlist Description:"), "Dropped");
  press(f, "&Ok");
  ASSERT_TRUE(gone("Adding a Playlist Record"));
  EXPECT_EQ(playlists(), QStringList({"1:Kept", "2:Dropped"}));
  EXPECT_EQ(entries(2), "1:2");
  // The browse lists by description, so Dropped comes before Kept.
  EXPECT_EQ(column(browse, 0), QStringList({"Dropped", "Kept"}));
  songs->close();
}

TEST_F(PlaylistForm, OkRefusesABlankOrTakenDescriptionAndDatesTheSave) {
  playlist(1, "Rock Night");
  QWidget* browse = openBrowse();
  press(browse, "&Add");
  ASSERT_TRUE(test::waitForWindow("Adding a Playlist Record"));
  QWidget* f = form();
  QWidget* description = test::fieldByPrompt(f, "&Playlist Description:");
  // Ok on a blank description is refused with a message.
  press(f, "&Ok");
  ASSERT_TRUE(test::answer("OK", "Please enter a description"));
  // Differs from the stored description only in case, and still counts as a duplicate.
  test::enter(description, "rock night");
  press(f, "&Ok");
  ASSERT_TRUE(test::runUntil([] { return test::messageBox("Adding this record creates a duplicate"); }));
  EXPECT_EQ(test::messageBox()->text(), "Adding this record creates a duplicate entry for the key:Playlists");
  ASSERT_TRUE(test::answer("OK"));
  EXPECT_TRUE(form()) << "the form stays open";
  test::enter(description, "Jazz Night");
  press(f, "&Ok");
  ASSERT_TRUE(gone("Adding a Playlist Record"));
  EXPECT_EQ(playlists(), QStringList({"1:Rock Night", "2:Jazz Night"}));
  // The save stamps LastEditDate with today's day number.
  EXPECT_EQ(
      test::RawDatabase("kvxplist.tps").value("SELECT LastEditDate FROM data WHERE PlaylistID = 2").toInt(),
      pic::today());

  f = openForm("Rock Night");
  // Changing an existing playlist's description to another's, in any case, is refused as well.
  test::enter(test::fieldByPrompt(f, "&Playlist Description:"), "JAZZ NIGHT");
  press(f, "&Ok");
  ASSERT_TRUE(test::answer("OK", "duplicate entry for the key:Playlists")) << "a change is refused too";
  press(f, "Cancel");
  ASSERT_TRUE(test::runUntil([] { return !form(); }));
  // Cancel after the refusal leaves both descriptions as they were.
  EXPECT_EQ(playlists(), QStringList({"1:Rock Night", "2:Jazz Night"}));
}

TEST_F(PlaylistForm, TheEntryFormChangesTheSongAndTheNotes) {
  songs({{"Cure", "Lullaby"}, {"ABBA", "Waterloo"}});
  // Entry 2 names song 7, which does not exist.
  playlist(1, "Two", {{1, "old"}, {7, "gone"}});
  QWidget* f = openForm("Two");
  // Row 1, the entry for song 7.
  test::doubleClickRow(f, 1);
  ASSERT_TRUE(test::waitForWindow("Changing a Playlist Detail"));
  QWidget* entry = test::window("Changing a Playlist Detail");
  // An entry with no song shows no artist, not the previous row's.
  EXPECT_FALSE(labels(entry).contains("Cure")) << "an entry naming no song shows no artist";
  test::enter(test::fieldByPrompt(entry, "&Playlist Notes:"), "closing song");
  press(entry, "&Select Song");
  ASSERT_TRUE(test::runUntil([] { return songList() != nullptr; }));
  test::settle();
  // Return takes the highlighted first row; the list is in artist order, so ABBA, song 2.
  test::keyInList(songList(), Qt::Key_Return);  // the first song by artist: ABBA
  ASSERT_TRUE(test::runUntil([] { return !songList(); }));
  test::settle();
  EXPECT_TRUE(labels(entry).contains("Waterloo"));
  press(entry, "&Ok");
  ASSERT_TRUE(gone("Changing a Playlist Detail"));
  test::settle();
  // The entry now names song 2 and keeps its seq.
  EXPECT_EQ(entries(1), "1:1 2:2");
  EXPECT_EQ(notes(1), QStringList({"old", "closing song"}));
  EXPECT_EQ(column(f, 1), QStringList({"Cure", "ABBA"}));
}

TEST_F(PlaylistForm, TypedDigitsStepThroughTheEntriesNumberedWithThem) {
  numberedSongs(12);
  std::vector<EntryRow> twelve;
  for (int n = 1; n <= 12; ++n)
    twelve.push_back({n});
  playlist(1, "Twelve", twelve);
  QWidget* f = openForm("Twelve");
  QStringList seen;
  // Each digit typed moves the highlight to the next entry whose number begins with it, going
  // round after the last: from 1, "1" steps to 10, 11, 12, back to 1, then 10, and "5" goes to the
  // only entry 5.
  for (const char* digit : {"1", "1", "1", "1", "1", "5"}) {
    test::typeInList(f, digit);
    // Column 0 is padded, hence trimmed.
    seen << highlighted(f, 0).trimmed();
  }
  EXPECT_EQ(seen, QStringList({"10", "11", "12", "1", "10", "5"})) << "from entry 1, highlighted at first";
}

}  // namespace
