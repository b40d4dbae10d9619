// The chart process, run with the playlist form's "Char&t", and the chart as the top-chart report
// reads it.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QWidget>

#include "platform/runtime/threads.h"
#include "playlists/playlists.h"
#include "songs/songs.h"
#include "storage/file_access.h"
#include "storage/records.h"
#include "tests/playlists/playlist_catalogue.h"
#include "tests/support/ui_driver.h"

namespace {

// Adds helpers that roll a playlist's chart from the open form and read it back the way the
// top-chart report does.
class ChartTest : public PlaylistTest {
 protected:
  // Rolls the chart of the playlist open in the form over, answering its question `answer`, while a
  // songs browse reads beside it.
  static void chart(QWidget* f, const char* answer) {
    press(f, "Char&t");
    ASSERT_TRUE(
        test::runUntil([] { return test::messageBox("This will copy the current chart standings"); }));
    EXPECT_EQ(test::messageBox()->windowTitle(), "Warning");
    // A songs browse is started on another runtime thread and moved to its end while the chart's
    // question is still open, so the chart runs with another reader on the songs file.
    rt::start(BrowseSongs);
    ASSERT_TRUE(test::runUntil([] { return test::window("Songs - 130 entries") != nullptr; }));
    test::keyInList(test::window("Songs - 130 entries"), Qt::Key_End);
    ASSERT_TRUE(test::answer(answer, "This will copy the current chart standings"));
    // The chart has finished once the "Processing Records" window is gone.
    ASSERT_TRUE(test::runUntil([] { return !test::window("Processing Records"); }));
    test::settle();
    test::window("Songs - 130 entries")->close();
    test::settle();
  }
  // The lines of the playlist as the top-chart report reads them, in order: "TW/LW/mark".
  static QStringList chartLines(int id) {
    QStringList out;
    // Walks the playlist's detail records from the first with this PlaylistID, stopping at the
    // first record of another playlist. Each record's position, counted from 1, is passed to
    // ReadChartLine.
    EXPECT_TRUE(OpenFile(PlaylistDetails));
    PLA.clear();
    PLA.PlaylistID = id;
    PlaylistDetails.setFrom(PlaylistDetails.KeyPlaylistID);
    qint64 count = 0;
    while (PlaylistDetails.next() && PLA.PlaylistID == id) {
      const ChartLine line = ReadChartLine(++count);
      out << QString("%1/%2/%3").arg(line.thisWeek).arg(line.lastWeek, line.movement);
    }
    CloseFile(PlaylistDetails);
    return out;
  }
};

TEST_F(ChartTest, EachEntryTakesItsPlaceAsLastWeeksAndTheNotesNeverGrow) {
  numberedSongs(130);
  const QString fortyLong = "a note that fills all the forty places!!";
  ASSERT_EQ(fortyLong.size(), 40);
  // Entry 6 gets a note exactly 40 characters long. Entry 120 carries "LW:7", so the chart has to
  // write a three-digit mark over a one-digit one.
  std::vector<EntryRow> list = {{1}, {2, "LW:7 climbing"}, {3, "new LW:"}, {4}, {5, "great intro LW:3"}};
  const QByteArray fortyBytes = fortyLong.toUtf8();
  list.push_back({6, fortyBytes.constData()});
  for (int n = 7; n <= 125; ++n)
    list.push_back({n, n == 120 ? "LW:7" : ""});
  playlist(1, "Weekly", list);
  QWidget* f = openForm("Weekly");

  chart(f, "Cancel");
  EXPECT_EQ(notes(1).mid(0, 5), QStringList({"", "LW:7 climbing", "new LW:", "", "great intro LW:3"}))
      << "a cancelled question changes nothing";

  // Running the chart twice must give the same notes. Any old "LW:n" is cut out and the new one
  // appended after a space, for example "LW:7 climbing" becomes "climbing LW:2".
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    chart(f, "OK");
    const QStringList n = notes(1);
    ASSERT_EQ(n.size(), 125);
    EXPECT_EQ(n.mid(0, 5), QStringList({"LW:1", "climbing LW:2", "new LW:3", "LW:4", "great intro LW:5"}));
    // The long note is cut to 35 characters so that " LW:6" still fits: 35 + 5 = 40.
    EXPECT_EQ(n[5], "a note that fills all the forty pla LW:6") << "the mark kept whole within 40 places";
    EXPECT_EQ(n[119], "LW:120") << "three digits written and cut out again whole";
  }
  EXPECT_EQ(column(f, 4).mid(0, 2), QStringList({"LW:1", "climbing LW:2"})) << "the list shows the new notes";
  press(f, "Cancel");
  ASSERT_TRUE(test::runUntil([] { return !form(); }));
  // Entry 120 now carries LW:120 and is still 120th, so the reader marks no movement with "=".
  EXPECT_EQ(chartLines(1).value(119), "120/120/=");
}

// Sequences 1, 2, 5, 6, 7, 9, 10 and 12 read back as places 1 to 8. A missing mark gives "--". In
// these examples, 5 to 4 gives "^", 15 to 3 and 120 to 7 give "*", 5 to 6 gives nothing, and an
// unchanged place gives "=".
TEST_F(ChartTest, ReadingTheChartClosesGapsAndMarksTheMovement) {
  numberedSongs(8);
  playlist(1, "Read",
           {{1, "", 1},
            {2, "LW:2", 2},
            {3, "LW:15 big climb", 5},
            {4, "LW:5", 6},
            {5, "LW:5", 7},
            {6, "LW:5", 9},
            {7, "LW:120", 10},
            {8, "no mark", 12}});
  EXPECT_EQ(chartLines(1),
            QStringList({"1/--/", "2/2/=", "3/15/*", "4/5/^", "5/5/=", "6/5/", "7/120/*", "8/--/"}));
  // Reading the chart also writes each entry's sequence back as its count.
  EXPECT_EQ(entries(1), "1:1 2:2 3:3 4:4 5:5 6:6 7:7 8:8") << "each entry renumbered to its count";
}

}  // namespace
