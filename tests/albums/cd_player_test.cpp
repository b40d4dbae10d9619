/*
 * Drives the CD player window end to end against a scripted drive and a scripted clock, so every
 * track time it shows follows only from `clock.advance`. Each test puts a disc in with `insert`,
 * starts the player with `open`, and checks the window through its visible label texts, its list
 * columns and its buttons. Because the player reads the drive on its own timer, checks wait with
 * `shows` instead of reading the labels once. `TearDown` abandons the runtime's threads and
 * removes the drive before the catalogue fixture tears down, so no test's disc or play carries
 * into the next.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QMessageBox>

#include "albums/albums.h"
#include "albums/cd_commands.h"
#include "albums/cddb.h"
#include "platform/cdaudio/cdaudio.h"
#include "platform/runtime/threads.h"
#include "storage/file_access.h"
#include "storage/records.h"
#include "storage/settings.h"
#include "tests/albums/album_catalogue.h"
#include "tests/albums/scripted_disc.h"
#include "tests/platform/cdaudio/script_clock.h"
#include "tests/support/ui_driver.h"

namespace {

using test::frames;

// Window title the tests use to find the player, to wait for it to open and to wait for it to go.
const char* const kPlayer = "CD Player";

// Three tracks of 3, 2 and 4 minutes.
cdaudio::Script threeTracks() {
  // At 75 frames a second these are 180, 120 and 240 seconds, which is why the player shows "Total
  // time: 9:00".
  return test::discOf({frames(3, 0, 0), frames(2, 0, 0), frames(4, 0, 0)});
}

// Adds the drive, the clock and window helpers to the catalogue fixture; every test here builds
// its own disc and opens its own player.
class CdPlayerTest : public AlbumCatalogueTest {
 protected:
  void TearDown() override {
    // Threads still working are abandoned before the drive is taken away, so none of them is left
    // running against a drive that is gone.
    rt::abandonAll();
    cdaudio::useDrive(nullptr);
    AlbumCatalogueTest::TearDown();
  }

  // Each call replaces the whole drive, so a loop can put in a new disc (or a new drive state)
  // without closing anything first.
  void insert(const cdaudio::Script& disc) { cdaudio::useDrive(cdaudio::scriptedDrive(disc)); }

  // The player started as the frame starts it; null when its window did not open.
  QWidget* open() {
    StartCDPlayer();
    // Returns null instead of failing here, so each test decides with its own ASSERT what a
    // missing window means.
    if (!test::waitForWindow(kPlayer)) return nullptr;
    test::settle();
    return test::window(kPlayer);
  }

  // Only visible labels with text count, so labels hidden for the drive's current state are never
  // mistaken for what the player shows.
  static QStringList texts(QWidget* w) {
    QStringList shown;
    for (QLabel* l : w->findChildren<QLabel*>())
      if (l->isVisible() && !l->text().isEmpty()) shown << l->text();
    return shown;
  }
  // Waits until the window shows every one of `wanted` (the player looks at the drive on its timer).
  static bool shows(QWidget* w, const QStringList& wanted) {
    // Polls until every wanted text is shown at once; texts the window shows beyond `wanted` do
    // not matter.
    return test::runUntil([&] {
      const QStringList shown = texts(w);
      return std::all_of(wanted.begin(), wanted.end(), [&](const QString& t) { return shown.contains(t); });
    });
  }
  static void press(QWidget* w, const char* button) { test::click(test::button(w, button)); }
  static bool enabled(QWidget* w, const char* button) { return test::button(w, button)->isEnabled(); }
  // The track the list marks as the current one, counted from 1; 0 when none.
  static int marked(QWidget* w) { return int(column(w, 0).indexOf(">")) + 1; }
  static bool deviceClosed() {
    QString reply;
    // The device answers `kInvalidDevice` only when nothing holds it open, so this is true only
    // after the last holder has closed it.
    return cdaudio::sendString("status cdaudio mode", &reply) == cdaudio::kInvalidDevice;
  }

  // Play positions move only when a test calls `advance`, which keeps the expected times exact.
  test::ScriptClock clock;
};

TEST_F(CdPlayerTest, PlaysATrackOnTheClockIntoTheNextWhileAnotherWindowReads) {
  // Three albums, so End in the other window has a distinct last row to land on.
  albums({{"Abba", "Arrival"}, {"Blur", "Parklife"}, {"Cream", "Disraeli Gears"}});
  insert(threeTracks());
  QWidget* w = open();
  ASSERT_TRUE(w);
  EXPECT_EQ(column(w, 1), QStringList({"1", "2", "3"}));
  EXPECT_EQ(column(w, 2), QStringList({"Track 1", "Track 2", "Track 3"}));
  EXPECT_EQ(column(w, 3).replaceInStrings(" ", ""), QStringList({"3:00", "2:00", "4:00"}));
  // No album carries this disc's identifier, so the player names none.
  EXPECT_TRUE(shows(w, {"Not in the catalogue", "Total time: 9:00", "Track 1   00:00", "Stopped"}));
  QWidget* other = openAlbumList(BrowseAlbums);
  ASSERT_TRUE(other);

  // Rows are counted from 0, so row 1 is track 2 and starts playing at once.
  test::doubleClickRow(w, 1);
  EXPECT_TRUE(shows(w, {"Track 2   00:00", "Playing"}));
  EXPECT_EQ(marked(w), 2);
  clock.advance(10);
  test::keyInList(other, Qt::Key_End);  // the other window reads while the player plays
  EXPECT_TRUE(shows(w, {"Track 2   00:10"}));
  // 10 + 115 = 125 seconds into the 120-second track 2, so play has gone 5 seconds into track 3.
  clock.advance(115);
  EXPECT_TRUE(shows(w, {"Track 3   00:05", "Playing"})) << texts(w).join("|").toStdString();
  EXPECT_EQ(marked(w), 3);
  EXPECT_EQ(highlighted(other, 1), "Parklife") << "the other window keeps its own place: the last album";
  // Track 3 lasts 240 seconds and stood at 5, so 240 more runs past its end, the last one on the
  // disc.
  clock.advance(240);
  EXPECT_TRUE(shows(w, {"Track 1   00:00", "Stopped"}))
      << "the play ran out and the disc went back to its start";

  // Clicking only highlights row 2 (track 3); the Return key is what plays it.
  test::clickRow(w, 2);
  test::keyInList(w, Qt::Key_Return);
  EXPECT_TRUE(shows(w, {"Track 3   00:00", "Playing"})) << "Enter plays the highlighted track";
}

TEST_F(CdPlayerTest, PauseHoldsAndGoesOnStopGoesBackAndClosingStopsAndCloses) {
  insert(threeTracks());
  QWidget* w = open();
  ASSERT_TRUE(w);
  press(w, "Play");
  clock.advance(5);
  EXPECT_TRUE(shows(w, {"Track 1   00:05", "Playing"}));
  // While paused the 30 seconds of clock do not move the position.
  press(w, "Pause");
  clock.advance(30);
  EXPECT_TRUE(shows(w, {"Track 1   00:05", "Paused"}));
  press(w, "Play");
  clock.advance(1);
  EXPECT_TRUE(shows(w, {"Track 1   00:06", "Playing"}));
  press(w, "Pause");
  EXPECT_TRUE(shows(w, {"Paused"}));
  // Pause on a paused player resumes it, as Play did above.
  press(w, "Pause");
  clock.advance(1);
  EXPECT_TRUE(shows(w, {"Track 1   00:07", "Playing"})) << "a second Pause goes on";
  press(w, "Next");
  clock.advance(3);
  EXPECT_TRUE(shows(w, {"Track 2   00:03", "Playing"}));
  // Stop also goes back to track 1 at 00:00, not only halting track 2.
  press(w, "Stop");
  EXPECT_TRUE(shows(w, {"Track 1   00:00", "Stopped"}));

  press(w, "Play");
  EXPECT_TRUE(shows(w, {"Playing"}));
  // Closed while still playing, to check the close stops the drive.
  press(w, "Close");
  ASSERT_TRUE(test::runUntil([] { return !test::window(kPlayer); }));
  EXPECT_TRUE(deviceClosed());
  QString mode;
  // The player's device is closed by now, so the test opens its own to ask what mode the drive was
  // left in.
  ASSERT_EQ(cdaudio::sendString("open cdaudio", &mode), 0);
  ASSERT_EQ(cdaudio::sendString("status cdaudio mode", &mode), 0);
  EXPECT_EQ(mode, "stopped") << "closing the window stopped the play";
  cdaudio::sendString("close cdaudio", &mode);
  // Closing the window also records where it stood in the workspace's POSITION.INI.
  QFile positions(ws.file("POSITION.INI"));
  ASSERT_TRUE(positions.open(QIODevice::ReadOnly));
  EXPECT_TRUE(positions.readAll().contains("[CDPlayer]"));
}

TEST_F(CdPlayerTest, PreviousAndNextStopAtTheEndsAndPreviousRestartsATrack) {
  insert(threeTracks());
  QWidget* w = open();
  ASSERT_TRUE(w);
  // At track 1 and stopped, Previous changes nothing.
  press(w, "Previous");
  EXPECT_TRUE(shows(w, {"Track 1   00:00", "Stopped"})) << "nothing before the first track";
  press(w, "Next");
  press(w, "Next");
  EXPECT_TRUE(shows(w, {"Track 3   00:00", "Stopped"})) << "stopped, Next moves without playing";
  // At the last track Next does nothing; Play then starts track 3 from its start.
  press(w, "Next");
  press(w, "Play");
  clock.advance(5);
  EXPECT_TRUE(shows(w, {"Track 3   00:05", "Playing"})) << "nothing after the last track";
  press(w, "Next");
  clock.advance(1);
  EXPECT_TRUE(shows(w, {"Track 3   00:06", "Playing"}));
  // At 00:06 the track restarts; a second Previous at 00:00 is what moves back a track.
  press(w, "Previous");
  EXPECT_TRUE(shows(w, {"Track 3   00:00", "Playing"})) << "past its first seconds a track starts again";
  press(w, "Previous");
  EXPECT_TRUE(shows(w, {"Track 2   00:00", "Playing"})) << "at its start, the track before";
}

TEST_F(CdPlayerTest, EjectOpensTheDoorAndClosesItOnTheDiscAgain) {
  insert(threeTracks());
  QWidget* w = open();
  ASSERT_TRUE(w);
  press(w, "Play");
  // Eject is pressed while playing.
  press(w, "Eject");
  EXPECT_TRUE(shows(w, {"CD player door open."}));
  // With the door open the list is emptied and every button but Eject is disabled.
  EXPECT_TRUE(test::listRows(w).empty());
  for (const char* button : {"Play", "Pause", "Stop", "Previous", "Next", "Add to Catalogue"})
    EXPECT_FALSE(enabled(w, button)) << button;
  EXPECT_TRUE(enabled(w, "Eject"));
  // A second Eject closes the door and the player reads the same disc again.
  press(w, "Eject");
  EXPECT_TRUE(shows(w, {"Track 1   00:00", "Stopped", "Total time: 9:00"}));
  EXPECT_EQ(test::listRows(w).size(), 3u);
  EXPECT_TRUE(enabled(w, "Play"));
}

TEST_F(CdPlayerTest, ADriveThatCannotPlaySaysWhy) {
  cdaudio::Script inUse = threeTracks();
  inUse.inUse = true;
  cdaudio::Script noDisc;
  noDisc.state = cdaudio::DriveState::NoDisc;
  cdaudio::Script trayOpen = threeTracks();
  trayOpen.state = cdaudio::DriveState::TrayOpen;
  // Each drive is put in turn into the same fixture; the player is closed between them.
  for (const cdaudio::Script& drive : {inUse, noDisc, trayOpen}) {
    insert(drive);
    // A drive another program holds stops the player before any window opens: only the error box
    // shows.
    if (drive.inUse) {
      StartCDPlayer();
      ASSERT_TRUE(test::runUntil([] { return test::messageBox("CD player not available."); }));
      EXPECT_EQ(test::messageBox()->text(),
                "CD player not available.  Ensure that no other program is using the CD-ROM drive.");
      EXPECT_EQ(test::messageBox()->windowTitle(), "Error");
      ASSERT_TRUE(test::answer("OK"));
      test::settle();
      EXPECT_FALSE(test::window(kPlayer));
      continue;
    }
    QWidget* w = open();
    ASSERT_TRUE(w);
    const bool door = drive.state == cdaudio::DriveState::TrayOpen;
    // A tray that is open and a drive without a disc each give their own message.
    EXPECT_TRUE(shows(w, {door ? "CD player door open." : "CD player not ready."}));
    EXPECT_FALSE(enabled(w, "Play"));
    press(w, "Close");
    ASSERT_TRUE(test::runUntil([] { return !test::window(kPlayer); }));
  }

  // With no scripted drive set, the device looks for the script file this names; the file is
  // absent, so there is no drive.
  qputenv("KVX_CDAUDIO_SCRIPT", ws.file("absent.cd").toUtf8());  // no drive at all
  cdaudio::useDrive(nullptr);
  // What the failing start writes to stderr is captured and dropped.
  testing::internal::CaptureStderr();
  StartCDPlayer();
  ASSERT_TRUE(test::answer("OK", "CD player not available."));
  testing::internal::GetCapturedStderr();
  qunsetenv("KVX_CDAUDIO_SCRIPT");
}

TEST_F(CdPlayerTest, AnAlbumReadFromTheDiscTitlesItsTracks) {
  cdaudio::Script disc = threeTracks();
  // The data track starts 11400 frames after the old lead-out, and the lead-out moves another
  // 11400 frames plus one minute, so the data track runs one minute.
  disc.toc.tracks.push_back({disc.toc.leadOut + 11400, true});  // an enhanced CD's data track
  disc.toc.leadOut += 11400 + frames(1, 0, 0);
  insert(disc);
  QString reply;
  // The device is opened only long enough to read the four track positions and compute the
  // identifier the player will look up.
  ASSERT_EQ(cdaudio::sendString("open cdaudio", &reply), 0);
  const QString cddbId = ComputeCddbIdentifier(ReadCdPositions(4)).id;
  cdaudio::sendString("close cdaudio", &reply);
  albums({{"Abba", "Arrival"}, {"Blur", "Parklife"}});
  ASSERT_TRUE(OpenFile(Album));
  // Album 2 gets this disc's identifier, so the player finds it by that identifier.
  ALB.AlbumID = 2;
  ASSERT_TRUE(Album.get(Album.KeyAlbumID));
  ALB.XCCD = cddbId;
  ASSERT_TRUE(Album.put().ok());
  CloseFile(Album);
  ASSERT_TRUE(OpenFile(Cantorix));
  // Track 9 is beyond the disc's four tracks, so its song never shows; track 3 has no song and
  // keeps its default title.
  const std::pair<int, const char*> songs[] = {{1, "Girls & Boys"}, {2, "Tracy Jacks"}, {9, "Far Out"}};
  for (int id = 1; const auto& [track, title] : songs) {
    MUS.clear();
    MUS.ID = id++;
    MUS.AlbumID = 2;
    MUS.TrackNumber = track;
    MUS.Title = title;
    ASSERT_TRUE(Cantorix.add().ok());
  }
  CloseFile(Cantorix);

  QWidget* w = open();
  ASSERT_TRUE(w);
  EXPECT_EQ(column(w, 2), QStringList({"Girls & Boys", "Tracy Jacks", "Track 3", "Track 4 (data)"}));
  // Total time stays 9:00 because the one-minute data track is not counted.
  EXPECT_TRUE(shows(w, {"Blur - Parklife", "Total time: 9:00"})) << "the music's time, not the data's";
  test::doubleClickRow(w, 3);
  // Double-clicking the data track only brings up a message; it does not play.
  ASSERT_TRUE(test::answer("OK", "Track 4 holds data, not music."));
  press(w, "Play");
  // From track 1, three Nexts reach track 3 and the third changes nothing, since track 4 is data.
  press(w, "Next");
  press(w, "Next");
  press(w, "Next");
  EXPECT_TRUE(shows(w, {"Track 3   00:00", "Playing"})) << "Next never goes into the data";
}

TEST_F(CdPlayerTest, AddToCatalogueReadsTheDiscIntoTheWizardThePreferenceNames) {
  insert(threeTracks());
  QWidget* w = open();
  ASSERT_TRUE(w);
  press(w, "Play");
  for (const auto& [compilation, wizard] :
       {std::pair{0, "Add Album by Single Artist"}, std::pair{1, "Add Compilation"}}) {
    SCOPED_TRACE(wizard);
    Pref::DefaultWizardCompilation = compilation;
    press(w, "Add to Catalogue");
    ASSERT_TRUE(test::waitForWindow(wizard));
    QWidget* added = test::window(wizard);
    ASSERT_TRUE(test::runUntil([&] { return test::listRows(added).size() == 3; }))
        << test::messageTexts().join("|").toStdString();
    // The titles sit in column 2 in the compilation wizard and in column 1 in the single-artist
    // one.
    EXPECT_EQ(column(added, compilation ? 2 : 1), QStringList({"Track 1", "Track 2", "Track 3"}));
    clock.advance(2);
    // The player kept playing while the wizard read the disc, so both held the device at once.
    EXPECT_TRUE(shows(w, {"Track 1   00:02", "Playing"})) << "the read shared the device with the player";
    press(added, "Cancel");
    // Cancelling asks whether to keep the rows read in; "No" lets the wizard close.
    ASSERT_TRUE(test::answer("No", "Keep the 3 tracks"));
    ASSERT_TRUE(test::runUntil([&] { return !test::window(wizard); }));
  }
  // The preference is put back so later tests get the single-artist wizard.
  Pref::DefaultWizardCompilation = 0;
}

}  // namespace
