// GeneratePlaylist, opened from the playlists browse's popup menu, with the random source seeded.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QWidget>
#include <set>

#include "platform/files/transaction.h"
#include "platform/picture/day_numbers.h"
#include "platform/runtime/threads.h"
#include "platform/settings/settings_file.h"
#include "playlists/random_source.h"
#include "songs/songs.h"
#include "storage/records.h"
#include "storage/settings.h"
#include "tests/playlists/playlist_catalogue.h"
#include "tests/support/raw_database.h"
#include "tests/support/ui_driver.h"

namespace {

// Each field is typed into the generation form as text. A null weighting leaves every weighting
// button unclicked.
struct Ask {
  const char* size;
  const char* start = "";
  const char* end = "";
  const char* category = "";
  const char* weighting = nullptr;  // none chosen
};

class GeneratePlaylistTest : public PlaylistTest {
 protected:
  // The day-first date format is written and loaded so that dates such as "31/12/2010" parse. The
  // fixed seed makes every draw repeat from run to run, which the ratio bounds below rely on.
  void SetUp() override {
    PlaylistTest::SetUp();
    settings::write("KVXPro98.INI", "Settings", "DateFormat", "d6");  // dd/mm/yyyy
    LoadPreferences();
    SeedPlaylistRandom(1998);
  }
  // Needs the Playlists browse already open. The popup is raised on row 0 even when the list is
  // empty.
  static QWidget* openGenerate() {
    QWidget* browse = test::window("Playlists");
    test::rightClickRow(browse, 0);
    EXPECT_TRUE(test::runUntil([] { return !test::popupItems().isEmpty(); }));
    EXPECT_TRUE(test::choosePopupItem("Generate Play List"));
    EXPECT_TRUE(test::waitForWindow("Generate Play List"));
    test::settle();
    return test::window("Generate Play List");
  }
  static void fill(QWidget* g, const Ask& a) {
    test::enter(test::fieldByPrompt(g, "Play List Size (Number of Songs):"), a.size);
    test::enter(test::fieldByPrompt(g, "Starting Release Date:"), a.start);
    test::enter(test::fieldByPrompt(g, "Ending Release Date:"), a.end);
    test::enter(test::fieldByPrompt(g, "Category (Blank for All):"), a.category);
    if (a.weighting) test::click(test::button(g, a.weighting));
  }
  // Generates a playlist as asked and waits for the window to close.
  static void generate(const Ask& a) {
    QWidget* g = openGenerate();
    ASSERT_TRUE(g);
    fill(g, a);
    press(g, "&Ok");
    // If the window stays open, the failure message carries the text of every message box shown.
    ASSERT_TRUE(gone("Generate Play List")) << test::messageTexts().join("|").toStdString();
    test::settle();
  }
  // The songs of a playlist's entries, in order.
  static std::vector<int> songsOf(int id) {
    std::vector<int> out;
    for (const QString& e : entries(id).split(' ', Qt::SkipEmptyParts))
      out.push_back(e.section(':', 1).toInt());
    return out;
  }
  // The songs of `count` playlists of 99 generated with the weighting.
  static std::vector<int> drawnInPlaylists(int count, const char* weighting) {
    std::vector<int> all;
    const int first = int(playlists().size()) + 1;
    for (int id = first; id < first + count; ++id) {
      generate({"99", "", "", "", weighting});
      const std::vector<int> drawn = songsOf(id);
      all.insert(all.end(), drawn.begin(), drawn.end());
    }
    return all;
  }
  // Release dates are stored either as such a day number or as a bare year, as the tests below set
  // up.
  static int day(int y, int m, int d) { return pic::dayNumber(QDate(y, m, d)); }
};

TEST_F(GeneratePlaylistTest, TheFirstIsPlayList1AndSizeZeroMakesItEmpty) {
  numberedSongs(3);
  QWidget* browse = openBrowse();
  generate({"0"});
  EXPECT_EQ(playlists(), QStringList({"1:Play List #1"}));
  EXPECT_EQ(entries(1), "");
  // The last-edit date stored is the day number of the fixed test clock.
  EXPECT_EQ(test::RawDatabase("kvxplist.tps").value("SELECT LastEditDate FROM data").toInt(), pic::today());
  EXPECT_EQ(column(browse, 0), QStringList({"Play List #1"}));
  EXPECT_EQ(test::listSelection(browse), 0);
}

TEST_F(GeneratePlaylistTest, ANumberWhoseDescriptionIsTakenIsPassedOver) {
  numberedSongs(3);
  playlist(3, "Play List #5");
  playlist(4, "Other");
  openBrowse();
  generate({"2"});
  // Number 5 would be named "Play List #5", which playlist 3 already has, so the generated
  // playlist takes 6.
  EXPECT_EQ(playlists(), QStringList({"3:Play List #5", "4:Other", "6:Play List #6"}));
  EXPECT_EQ(songsOf(6).size(), 2u);
  QWidget* g = openGenerate();
  EXPECT_EQ(qobject_cast<QLineEdit*>(test::fieldByPrompt(g, "Starting Release Date:"))->text(), "")
      << "the window opens empty every time";
  press(g, "Cancel");
  ASSERT_TRUE(gone("Generate Play List"));
  // Cancel adds nothing.
  EXPECT_EQ(playlists().size(), 3);
}

TEST_F(GeneratePlaylistTest, DatesCompareAsStoredSoAYearAloneIsBeforeAnyStartDate) {
  songs({{"A", "Year 1975", 0, 1975},
         {"B", "Year 2023", 0, 2023},
         {"C", "1985", 0, day(1985, 5, 1)},
         {"D", "1995", 0, day(1995, 5, 1)},
         {"E", "2005", 0, day(2005, 5, 1)},
         {"F", "2015", 0, day(2015, 5, 1)}});
  openBrowse();
  // Dates compare as stored numbers. The bare years 1975 and 2023 are far below the day number of
  // 01/01/1990 and never fall in range, leaving only songs 4 and 5.
  generate({"30", "01/01/1990", "31/12/2010"});
  const std::vector<int> drawn = songsOf(1);
  EXPECT_EQ(drawn.size(), 30u);
  // Thirty draws from two songs must repeat, and both songs turn up.
  EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()), std::set<int>({4, 5}));
}

TEST_F(GeneratePlaylistTest, TheCategoryIsOneOfTheListInAnyCaseAndLimitsTheSongs) {
  songs({{"A", "Jazz", 0, 0, 1}, {"B", "Rock", 0, 0, 2}, {"C", "None"}, {"D", "Rock too", 0, 0, 2}});
  rt::start(BrowseSongs);  // another window, reading songs while the generation waits
  ASSERT_TRUE(test::waitForWindow("Songs - 4 entries"));
  openBrowse();
  QWidget* g = openGenerate();
  test::keyInList(test::window("Songs - 4 entries"), Qt::Key_End);
  fill(g, {"10", "", "", "Metal"});
  press(g, "&Ok");
  test::settle();
  // An unknown category keeps the window open and writes no playlist.
  EXPECT_TRUE(test::window("Generate Play List")) << "a category not in the list is refused";
  EXPECT_TRUE(playlists().isEmpty());
  // Typed in lower case, "rock" selects the list's "Rock", and only songs 2 and 4, both in
  // category 2, are drawn.
  fill(g, {"10", "", "", "rock"});
  EXPECT_EQ(qobject_cast<QComboBox*>(test::fieldByPrompt(g, "Category (Blank for All):"))->currentText(),
            "Rock");
  press(g, "&Ok");
  ASSERT_TRUE(gone("Generate Play List"));
  const std::vector<int> drawn = songsOf(1);
  EXPECT_EQ(drawn.size(), 10u);
  EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()), std::set<int>({2, 4}));
}

TEST_F(GeneratePlaylistTest, WithoutSongsNothingIsMade) {
  openBrowse();
  QWidget* g = openGenerate();
  fill(g, {"5"});
  press(g, "&Ok");
  ASSERT_TRUE(test::runUntil([] { return test::messageBox("There are no songs to select from"); }));
  EXPECT_EQ(test::messageBox()->windowTitle(), "Error");
  ASSERT_TRUE(test::answer("OK"));
  ASSERT_TRUE(gone("Generate Play List"));
  EXPECT_TRUE(playlists().isEmpty());
}

// Draws the upper half of the file (songs added later) as often as the lower, or, with "Recent
// Addition", about three times as often: each draw goes to the upper half half the time and is
// even the other half. Ten playlists of 99 from a hundred songs, from a fixed seed.
TEST_F(GeneratePlaylistTest, RecentAdditionDrawsTheUpperHalfThreeTimesAsOftenAsTheLower) {
  numberedSongs(100);
  openBrowse();
  for (const char* weighting : {"No Weighting", "Recent Addition"}) {
    SCOPED_TRACE(weighting);
    int upper = 0, lower = 0;
    for (int song : drawnInPlaylists(10, weighting))
      ++(song > 50 ? upper : lower);
    // Ten playlists of 99 entries each make 990 draws.
    EXPECT_EQ(upper + lower, 990);
    const double ratio = double(upper) / lower;
    if (weighting == QString("No Weighting")) {
      EXPECT_GT(ratio, 0.85);
      EXPECT_LT(ratio, 1.18);
    } else {
      // By the rule above, the upper half takes 0.5 + 0.5 × 0.5 = 0.75 of the draws and the lower
      // half 0.25, giving a ratio near 3.
      EXPECT_GT(ratio, 2.6);
      EXPECT_LT(ratio, 3.5);
    }
  }
}

// A song released in the last 90 days or in this year (2024, on the test's clock) is recent; one
// released before is older. Each weighting by release turns away half the songs of the other kind.
TEST_F(GeneratePlaylistTest, WeightingByReleaseDrawsItsKindTwiceAsOftenAsTheOther) {
  songs({{"Recent", "Last week", 0, pic::today() - 7},
         {"Recent", "This year", 0, 2024},
         {"Older", "1990", 0, day(1990, 1, 1)},
         {"Older", "Last year", 0, 2023}});
  openBrowse();
  for (const auto& [weighting, expectRecent] :
       {std::pair{"Recent Release", true}, std::pair{"Older Release", false}}) {
    SCOPED_TRACE(weighting);
    int recent = 0, older = 0;
    for (int song : drawnInPlaylists(4, weighting))
      ++(song <= 2 ? recent : older);
    // Turning away half of the other kind should give a ratio near 2 over the 396 draws.
    const double ratio = expectRecent ? double(recent) / older : double(older) / recent;
    EXPECT_GT(ratio, 1.6);
    EXPECT_LT(ratio, 2.5);
  }
}

TEST_F(GeneratePlaylistTest, ASmallFileGivesRepeatsAndDeletedSongsLeaveNoHole) {
  numberedSongs(60);
  ASSERT_TRUE(Cantorix.open().ok());
  // Removes the records at positions 1 to 50, so only songs 51 to 60 are left.
  for (files::Position pos = 1; pos <= 50; ++pos)  // the first fifty songs added
    ASSERT_TRUE(Cantorix.get(pos).ok() && Cantorix.remove().ok());
  Cantorix.close();
  openBrowse();
  generate({"99"});
  const std::vector<int> drawn = songsOf(1);
  EXPECT_EQ(drawn.size(), 99u) << "every draw of a deleted song is a miss, and there are attempts enough";
  EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()),
            std::set<int>({51, 52, 53, 54, 55, 56, 57, 58, 59, 60}))
      << "each of the songs there are can be drawn, and only they";
}

TEST_F(GeneratePlaylistTest, APlaylistAndItsEntriesAppearTogetherOrNotAtAll) {
  numberedSongs(3);
  // Entries left behind with the number the next playlist takes: its first entry cannot be added.
  ASSERT_TRUE(PlaylistDetails.open().ok());
  PLA.clear();
  PLA.PlaylistID = 1;
  PLA.PlaylistSeq = 1;
  PLA.ID = 3;
  ASSERT_TRUE(PlaylistDetails.add().ok());
  PlaylistDetails.close();
  openBrowse();
  QWidget* g = openGenerate();
  fill(g, {"3"});
  press(g, "&Ok");
  ASSERT_TRUE(test::runUntil([] { return test::messageBox("adding to the Play List Details file"); }));
  EXPECT_EQ(test::messageBox()->text(),
            "There was an error (40 - Creates Duplicate Key) adding to the Play List Details file");
  ASSERT_TRUE(test::answer("OK"));
  EXPECT_TRUE(playlists().isEmpty()) << "the playlist went with its entries";
  // The master record is taken back, while the stray entry is left as it was.
  EXPECT_EQ(entries(1), "1:3");
  press(g, "Cancel");
  ASSERT_TRUE(gone("Generate Play List"));
}

}  // namespace
