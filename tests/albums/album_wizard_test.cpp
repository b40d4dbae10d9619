/*
 * Drives the album wizard on a thread of its own, over the catalogue fixture and a scripted CD
 * drive that holds a three-track disc. open() starts the wizard and keeps GlobalResponse once the
 * wizard returns; finished() waits for that return. The remaining helpers find the wizard by its
 * title, press buttons by their text and read the current step and field values. Results are
 * checked by querying the database files directly with SQL.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "albums/albums.h"
#include "platform/cdaudio/cdaudio.h"
#include "platform/picture/clock.h"
#include "platform/runtime/threads.h"
#include "storage/records.h"
#include "storage/requests.h"
#include "storage/settings.h"
#include "tests/albums/album_catalogue.h"
#include "tests/support/raw_database.h"
#include "tests/support/ui_driver.h"

namespace {

// A disc of three tracks, as the drive's table of contents gives them.
cdaudio::Script threeTrackDisc() {
  cdaudio::Script disc;
  for (int start : {150, 17510, 33275})
    disc.toc.tracks.push_back({start});
  // The lead-out lies past the last start, so the third track also has an end.
  disc.toc.leadOut = 45910;
  return disc;
}

class AlbumWizardTest : public AlbumCatalogueTest {
 protected:
  void SetUp() override {
    AlbumCatalogueTest::SetUp();
    // Each test starts with the three-track disc; a test may replace the drive before opening the
    // wizard.
    cdaudio::useDrive(cdaudio::scriptedDrive(threeTrackDisc()));
  }
  void TearDown() override {
    // The drive is set to nullptr and the clock cleared only after the base TearDown has ended the
    // wizard's threads.
    AlbumCatalogueTest::TearDown();
    cdaudio::useDrive(nullptr);
    pic::setClock(QDateTime());
  }
  QWidget* open() {
    // Reset before starting, so finished() waits for this run and not an earlier one.
    done = false;
    rt::start([this] {
      AlbumWizard();
      // Copied on the wizard thread before done is set, so response is in place once finished()
      // returns.
      response = GlobalResponse;
      done = true;
    });
    // EXPECT rather than ASSERT, so a wizard that never appears makes open() return nullptr.
    EXPECT_TRUE(test::waitForWindow("Album Wizard"));
    return wizard();
  }
  static QWidget* wizard() { return test::window("Album Wizard"); }
  static void press(const char* text) { test::click(test::button(wizard(), text)); }
  static void choose(const char* radio) { test::click(test::button(wizard(), radio)); }
  // The step is the label on the sheet's current tab.
  static QString currentStep() {
    QTabWidget* sheet = wizard()->findChild<QTabWidget*>();
    return sheet->tabText(sheet->currentIndex());
  }
  // A combo box gives its shown text; any other field is read as a QLineEdit.
  static QString text(const char* prompt) {
    QWidget* f = test::fieldByPrompt(wizard(), prompt);
    if (auto* box = qobject_cast<QComboBox*>(f)) return box->currentText();
    return static_cast<QLineEdit*>(f)->text();
  }
  static QString query(const char* file, const QString& sql) { return test::RawDatabase(file).value(sql); }
  // "Side.Track" pairs in side, then track, order, e.g. "1.1 1.2 2.1"; with no songs the tests
  // expect "".
  static QString songsBySide() {
    return query(
        "kvxdata.tps",
        "SELECT group_concat(Side || '.' || TrackNumber, ' ') FROM (SELECT * FROM data ORDER BY Side, "
        "TrackNumber)");
  }
  bool finished() {
    return test::runUntil([this] { return done; });
  }

  bool done = true;
  int response = 0;
};

TEST_F(AlbumWizardTest, TheStepsAreWalkedWithTheButtonsOnly) {
  open();
  EXPECT_EQ(currentStep(), "Type");
  // On the first step Back is disabled, Finish is absent and Next is the default button.
  EXPECT_FALSE(test::button(wizard(), "&Back")->isEnabled());
  EXPECT_FALSE(test::button(wizard(), "&Finish"));  // hidden
  EXPECT_TRUE(static_cast<QPushButton*>(test::button(wizard(), "&Next"))->isDefault());
  QTabBar* tabs = wizard()->findChild<QTabBar*>();
  EXPECT_FALSE(tabs->isTabEnabled(2)) << "a later step is not to be picked";
  choose("Cassette");  // no CD is read
  press("&Next");
  EXPECT_EQ(currentStep(), "General");
  EXPECT_TRUE(test::button(wizard(), "&Back")->isEnabled());
  test::enter(test::fieldByPrompt(wizard(), "&Media:"), "LP");
  press("&Next");
  EXPECT_EQ(currentStep(), "Songs");
  // On the last step Next is disabled and Finish becomes the default.
  EXPECT_FALSE(test::button(wizard(), "&Next")->isEnabled());
  EXPECT_TRUE(static_cast<QPushButton*>(test::button(wizard(), "&Finish"))->isDefault());
  press("&Back");
  EXPECT_EQ(currentStep(), "General");
  EXPECT_FALSE(test::button(wizard(), "&Finish"));
  press("Cancel");
  ASSERT_TRUE(finished());
}

TEST_F(AlbumWizardTest, ACompilationWithoutAnArtistIsByVarious) {
  // Set before open() so the General step starts with it, and reset at the end for the other
  // tests.
  Pref::DefaultWizardCompilation = 1;
  open();
  press("&Next");
  EXPECT_EQ(text("&Artist*:"), "Various");
  press("Cancel");
  ASSERT_TRUE(finished());
  Pref::DefaultWizardCompilation = 0;
}

TEST_F(AlbumWizardTest, AMultiDiscAlbumReadsEachDiscIntoItsOwnSide) {
  open();
  choose("Multi-Disc CD");
  press("&Next");
  test::enter(test::fieldByPrompt(wizard(), "&Artist*:"), "Cure");
  test::enter(test::fieldByPrompt(wizard(), "A&lbum*:"), "Join the Dots");
  press("&Next");  // disc 1, on side 1
  ASSERT_TRUE(test::runUntil([] { return currentStep() == "Songs"; }));
  // Column 3 holds the track names made from the disc's three tracks.
  EXPECT_EQ(column(wizard(), 3), QStringList({"Track 1", "Track 2", "Track 3"}));
  press("Next &Disc or Side");
  // Column 0 shows the side in brackets; waiting for "(2)" waits for the second read.
  ASSERT_TRUE(test::runUntil([] { return column(wizard(), 0).value(0) == "(2)"; }));
  EXPECT_EQ(column(wizard(), 0), QStringList({"(2)", "(2)", "(2)"})) << "only the new side is shown";
  press("&Back");
  press("&Next");  // the CD read again, into side 2: its songs only get their times again
  // Six songs, three per side: reading the disc again into side 2 made no new songs.
  EXPECT_EQ(songsBySide(), "1.1 1.2 1.3 2.1 2.2 2.3");
  press("&Finish");
  ASSERT_TRUE(finished());
  EXPECT_EQ(response, RequestCompleted);
  EXPECT_EQ(query("kvxalbum.tps", "SELECT Artist || '/' || Album || '/' || length(XCCD) FROM data"),
            "Cure/Join the Dots/8");
  // All six songs belong to album 1 and carry its artist.
  EXPECT_EQ(query("kvxdata.tps", "SELECT count(*) FROM data WHERE AlbumID = 1 AND Artist = 'Cure'"), "6");
}

TEST_F(AlbumWizardTest, ACassetteNeverReadsTheDrive) {
  cdaudio::Script noDisc;
  noDisc.state = cdaudio::DriveState::NoDisc;
  cdaudio::useDrive(cdaudio::scriptedDrive(noDisc));  // any read would say so
  open();
  choose("Cassette");
  press("&Next");
  test::enter(test::fieldByPrompt(wizard(), "&Media:"), "LP");
  press("&Next");
  press("Next &Disc or Side");
  test::settle();
  // The drive would report a missing disc if read, so no message means it was never read.
  EXPECT_TRUE(test::messageTexts().isEmpty());
  EXPECT_EQ(songsBySide(), "");
  press("Cancel");
  ASSERT_TRUE(finished());
}

TEST_F(AlbumWizardTest, CancellingAfterARead) {
  open();
  press("&Next");
  test::enter(test::fieldByPrompt(wizard(), "&Artist*:"), "Cure");
  press("&Next");
  ASSERT_TRUE(test::runUntil([] { return column(wizard(), 3).size() == 3; }));
  // The album is stored as soon as the disc is read, so cancelling must remove it.
  EXPECT_EQ(query("kvxalbum.tps", "SELECT count(*) FROM data"), "1") << "the album is there from the start";
  press("Cancel");
  ASSERT_TRUE(finished());
  EXPECT_EQ(response, RequestCancelled);
  EXPECT_EQ(query("kvxalbum.tps", "SELECT count(*) FROM data"), "0");
  EXPECT_EQ(query("kvxdata.tps", "SELECT count(*) FROM data"), "0") << "nor any song the read made";
}

TEST_F(AlbumWizardTest, AFirstRunGetsTheFiveCategoriesAndAYearForANumberDatePicture) {
  // With the category file empty, the wizard stores its own five categories.
  ASSERT_EQ(test::RawDatabase("KVXCAT.tps").exec("DELETE FROM data"), SQLITE_OK);
  Pref::DateFormat = "n4";
  pic::setClock(QDateTime(QDate(2026, 12, 12), QTime(12, 0)));
  open();
  press("&Next");
  EXPECT_EQ(static_cast<QComboBox*>(test::fieldByPrompt(wizard(), "&Category:"))->count(), 5);
  EXPECT_EQ(query("KVXCAT.tps", "SELECT group_concat(CategoryID || ' ' || Category, ', ') FROM data"),
            "1 Rock, 2 Pop, 3 Jazz, 4 Classical, 5 Country");
  // With the number picture "n4" and a fixed clock, the release date field shows only the clock's
  // year.
  EXPECT_EQ(text("&Release Date:"), "2026");
  press("Cancel");
  ASSERT_TRUE(finished());
}

TEST_F(AlbumWizardTest, FinishingNeedsATitleAndArtistOfItsOwn) {
  albums({{"Cure", "Disintegration"}});
  open();
  choose("Cassette");
  press("&Next");
  test::enter(test::fieldByPrompt(wizard(), "&Media:"), "LP");
  press("&Next");
  // A blank artist is refused and the wizard returns to General.
  press("&Finish");
  ASSERT_TRUE(test::answer("OK", "Artist is a required field."));
  EXPECT_EQ(currentStep(), "General");
  test::enter(test::fieldByPrompt(wizard(), "&Artist*:"), "Cure");
  test::enter(test::fieldByPrompt(wizard(), "A&lbum*:"), "Disintegration");
  press("&Next");
  // An album whose artist and title are already stored hits the Album key's duplicate check.
  press("&Finish");
  ASSERT_TRUE(test::answer("OK", "Adding this record creates a duplicate entry for the key:Album"));
  EXPECT_EQ(currentStep(), "General");
  test::enter(test::fieldByPrompt(wizard(), "A&lbum*:"), "Pornography");
  press("&Next");
  // A new title for the same artist is accepted, so both albums are stored.
  press("&Finish");
  ASSERT_TRUE(finished());
  EXPECT_EQ(response, RequestCompleted);
  EXPECT_EQ(query("kvxalbum.tps", "SELECT group_concat(Album, ', ') FROM data"),
            "Disintegration, Pornography");
}

TEST_F(AlbumWizardTest, AReadWhileAnotherWindowReadsAlbumsFillsThisAlbum) {
  albums({{"Cure", "Disintegration"}});
  open();
  press("&Next");
  test::enter(test::fieldByPrompt(wizard(), "&Artist*:"), "Blur");
  rt::start(BrowseAlbums);  // another window reads the other album meanwhile
  // The count is 2 because the wizard's own album is already stored beside the one added above.
  ASSERT_TRUE(test::waitForWindow("Albums - 2 entries"));
  test::settle();
  press("&Next");
  ASSERT_TRUE(test::runUntil([] { return column(wizard(), 3).size() == 3; }));
  // Every song the read made carries AlbumID 2, the wizard's album, not album 1 that the browse
  // shows.
  EXPECT_EQ(query("kvxdata.tps", "SELECT group_concat(DISTINCT AlbumID || ' ' || Artist) FROM data"),
            "2 Blur");
  press("Cancel");
  ASSERT_TRUE(finished());
}

}  // namespace
