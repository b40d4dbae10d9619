/*
 * Tests the single-artist and compilation add wizards through their windows, using the UI driver
 * and a scripted CD drive, and checks the files behind them by SQL. start() runs each wizard on a
 * thread of its own. The wizard's rows in the wizard file carry that thread's number as Instance,
 * so rows seeded under it are what the wizard finds left over. Run holds the thread number and
 * whether the wizard has returned, which finished() waits for. TearDown abandons open windows and
 * closes every open of the files, so a test may end with wizards still open.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <deque>

#include "albums/albums.h"
#include "platform/cdaudio/cdaudio.h"
#include "platform/picture/time_values.h"
#include "platform/runtime/threads.h"
#include "songs/songs.h"
#include "storage/file_access.h"
#include "storage/records.h"
#include "storage/requests.h"
#include "storage/settings.h"
#include "tests/albums/album_catalogue.h"
#include "tests/albums/scripted_disc.h"
#include "tests/support/raw_database.h"
#include "tests/support/ui_driver.h"

namespace {

// Titles the tests look windows up by, spacing included.
const char* const kSingle = "Add Album by Single Artist";
const char* const kCompilation = "Add Compilation";
const char* const kTrackAdded = "Track Will Be Added  (New)";

// One row seeded into the wizard file. A blank title and a zero time are allowed, and in a
// single-artist wizard the typed artist replaces the row's artist, as the finishing test shows.
struct Row {
  int track;
  const char* title;
  qint32 time = 0;
  const char* artist = "";
};

class AddWizardTest : public AlbumCatalogueTest {
 protected:
  // Each file the wizards touch is opened before the test; ASSERT_TRUE stops the loop at the first
  // file that fails to open.
  void SetUp() override {
    AlbumCatalogueTest::SetUp();
    for (files::File* f : openFiles())
      ASSERT_TRUE(OpenFile(*f));
    ConnectAlbums();
  }
  void TearDown() override {
    rt::abandonAll();  // the windows a test left open go without a question
    cdaudio::useDrive(nullptr);
    // Wizards and forms may have opened a file more than once, so each file is closed until its
    // count reaches zero.
    for (files::File* f : openFiles())
      while (OpenCount(*f))
        CloseFile(*f);
    // Put back because some tests set it. With "1" the song form opens its own add form rather
    // than a wizard, as the last AddMode case shows.
    Pref::AddMode = "1";
    AlbumCatalogueTest::TearDown();
  }
  // The files SetUp opens and TearDown closes, kept in one list so the two stay alike.
  static std::vector<files::File*> openFiles() {
    return {&Cantorix, &Media, &Categories, &Album, &AddWizard};
  }

  // A wizard started as the frame starts it, on a thread of its own; its thread's number is its own.
  struct Run {
    int thread = 0;
    bool done = false;
  };
  // Starts the wizard on a thread, seeds its left-over rows under that thread's number and waits
  // for its window. The title waited for depends on whether the function is AddSingleArtist.
  Run& start(void (*wizard)(), const std::vector<Row>& leftOver = {}) {
    Run& run = runs.emplace_back();
    run.thread = rt::start([wizard, &run] {
      // No request is pending, unlike the song form's insert tested further down.
      GlobalRequest = NoRequest;
      wizard();
      // Set only once the wizard has returned; finished() waits for it.
      run.done = true;
    });
    rows(run.thread, leftOver);  // before the wizard opens: left by an earlier one of that number
    EXPECT_TRUE(test::waitForWindow(wizard == AddSingleArtist ? kSingle : kCompilation));
    return run;
  }
  // Each row goes in as a fresh record of side "0" under the given instance; the first failing add
  // ends the test.
  static void rows(qint64 instance, const std::vector<Row>& list) {
    for (const Row& r : list) {
      AW.clear();
      AW.Instance = instance;
      AW.Side = "0";
      AW.Track = r.track;
      AW.Title = r.title;
      AW.Time = r.time;
      AW.Artist = r.artist;
      ASSERT_TRUE(AddWizard.add().ok());
    }
  }
  // Seeds an album with a fixed ID, so a song's AlbumID tells which album it joined.
  void album(int id, const char* title, const char* artist) {
    ALB.clear();
    ALB.AlbumID = id;
    ALB.Album = title;
    ALB.Artist = artist;
    ASSERT_TRUE(Album.add().ok());
  }

  // The rows of a wizard as "track:title", in track order.
  static QString stored(qint64 instance) {
    // Rows are joined with single spaces. An empty string means the wizard has no rows, which the
    // tests expect after finishing or after letting the rows go.
    return test::RawDatabase("KVXAdWiz.tps")
        .value(QString("SELECT group_concat(Track || ':' || Title, ' ') FROM (SELECT * FROM data WHERE "
                       "Instance = %1 ORDER BY Track)")
                   .arg(instance));
  }
  // The songs of an album title as "track:artist:title:albumID", in track order.
  static QString songsOf(const QString& albumTitle) {
    // An AlbumID of 0 in the result is a song that joined no album.
    return test::RawDatabase("kvxdata.tps")
        .value(QString(
                   "SELECT group_concat(TrackNumber || ':' || Artist || ':' || Title || ':' || AlbumID, ' ') "
                   "FROM (SELECT * FROM data WHERE Album = '%1' ORDER BY TrackNumber)")
                   .arg(albumTitle));
  }
  static QString storedAlbums() {
    // Ordered by AlbumID, so new albums come last. The finishing test reads the albums a case
    // added as the text past the earlier result.
    return test::RawDatabase("kvxalbum.tps")
        .value(
            "SELECT group_concat(AlbumID || ':' || Artist || ':' || Album, ' ') FROM (SELECT * FROM data "
            "ORDER BY AlbumID)");
  }
  static QString songField(const char* title, const char* column) {
    // The column goes into the query as is, so callers pass aggregates and expressions such as
    // count(*) or a concatenation.
    return test::RawDatabase("kvxdata.tps")
        .value(QString("SELECT %1 FROM data WHERE Title = '%2'").arg(column, title));
  }

  static QWidget* field(QWidget* w, const char* prompt) { return test::fieldByPrompt(w, prompt); }
  // Only labels on screen count, so a message on a tab that is not chosen is not seen.
  static bool shows(QWidget* w, const QString& text) {
    for (QLabel* l : w->findChildren<QLabel*>())
      if (l->isVisible() && l->text() == text) return true;
    return false;
  }
  // Types a track into the track form on screen and presses "&Ok".
  static void typeTrack(const QString& title, const QString& time = QString(),
                        const QString& artist = QString()) {
    ASSERT_TRUE(test::waitForWindow(kTrackAdded));
    QWidget* form = test::window(kTrackAdded);
    test::enter(field(form, "&Title:"), title);
    if (!time.isEmpty()) test::enter(field(form, "T&ime:"), time);
    if (!artist.isEmpty()) test::enter(field(form, "&Artist:"), artist);
    test::click(test::button(form, "&Ok"));
  }
  // Cancels the track form the wizard opens by itself after a track was added.
  static void endTracks() {
    ASSERT_TRUE(test::waitForWindow(kTrackAdded));
    test::click(test::button(test::window(kTrackAdded), "Cancel"));
    // Waiting for the form to go keeps the next step from finding the form just cancelled.
    ASSERT_TRUE(test::runUntil([] { return !test::window(kTrackAdded); }));
  }
  static bool finished(const Run& run) {
    // False when the wizard has not returned by the time runUntil stops waiting.
    return test::runUntil([&run] { return run.done; });
  }

  // A deque, because emplace_back on it keeps references to earlier Runs valid while start() hands
  // them out; a vector could move them.
  std::deque<Run> runs;
};

TEST_F(AddWizardTest, ACdReadIntoAnEmptyWizardThenATypedTrackTakesTheNextNumber) {
  // Twelve tracks of equal length, the first shorter. The list shows minutes and seconds only, so
  // the first row reads " 3:25".
  std::vector<int> lengths(12, test::frames(3, 46, 47));
  lengths[0] = test::frames(3, 25, 10);
  cdaudio::useDrive(cdaudio::scriptedDrive(test::discOf(lengths)));
  start(AddSingleArtist);
  QWidget* w = test::window(kSingle);
  ASSERT_TRUE(test::chooseTab(w, "&Songs"));
  test::click(test::button(w, "&Read Compact Disc Information"));
  // The wizard's rows carry its thread's number as Instance.
  const int instance = runs[0].thread;
  ASSERT_TRUE(test::runUntil([w] { return !test::listRows(w).empty(); }));
  EXPECT_EQ(test::listRows(w)[0], QStringList({"1", "Track 1", " 3:25"}));
  // Reading the disc stores a "Track N" title for each track, numbered 1 to 12.
  QStringList read;
  for (int track = 1; track <= 12; ++track)
    read << QString("%1:Track %1").arg(track);
  EXPECT_EQ(stored(instance), read.join(' '));

  test::click(test::button(w, "&Add"));
  ASSERT_TRUE(test::waitForWindow(kTrackAdded));
  // The new track is offered the number after the highest, so 13 after the twelve read.
  EXPECT_EQ(static_cast<QLineEdit*>(field(test::window(kTrackAdded), "Track:"))->text(), "13");
  typeTrack("Hidden", "4:03");
  // The next track form comes by itself; a number another track has is refused.
  ASSERT_TRUE(test::waitForWindow(kTrackAdded));
  QWidget* next = test::window(kTrackAdded);
  EXPECT_EQ(static_cast<QLineEdit*>(field(next, "Track:"))->text(), "14");
  // Track 5 belongs to a read track, so the add is refused with the duplicate-key message. The
  // form stays open for endTracks to cancel.
  test::enter(field(next, "Track:"), "5");
  test::click(test::button(next, "&Ok"));
  ASSERT_TRUE(test::answer("OK", "Adding this record creates a duplicate entry for the key:Track Order"));
  endTracks();
  // Only the track added with Ok joined the twelve.
  EXPECT_EQ(stored(instance), read.join(' ') + " 13:Hidden");
  // The list selects the row just added.
  ASSERT_GE(test::listSelection(w), 0);
  EXPECT_EQ(test::listRows(w)[test::listSelection(w)], QStringList({"13", "Hidden", " 4:03"}))
      << "4:03 typed is minutes";
}

TEST_F(AddWizardTest, ReadingTheCdAgainKeepsTheTitlesAndTakesTheNewTimes) {
  // Three tracks of 2:00 each, read into a compilation. Its list has the artist in column 1, the
  // title in column 2 and the time in column 3.
  cdaudio::useDrive(cdaudio::scriptedDrive(test::discOf(std::vector<int>(3, test::frames(2, 0, 0)))));
  start(AddCompilation);
  QWidget* w = test::window(kCompilation);
  ASSERT_TRUE(test::chooseTab(w, "&Songs"));
  test::click(test::button(w, "&Read Compact Disc Information"));
  ASSERT_TRUE(test::runUntil([w] { return test::listRows(w).size() == 3; }));
  EXPECT_EQ(column(w, 1), QStringList({"Various", "Various", "Various"})) << "a compilation's tracks";
  // Row 1 is the second track, so its change form names track 2.
  test::doubleClickRow(w, 1);
  ASSERT_TRUE(test::waitForWindow("Track Will Be Changed  (2)"));
  QWidget* form = test::window("Track Will Be Changed  (2)");
  test::enter(field(form, "&Title:"), "Retitled");
  test::enter(field(form, "&Artist:"), "Guest");
  test::click(test::button(form, "&Ok"));
  ASSERT_TRUE(test::runUntil([] { return !test::window("Track Will Be Changed  (2)"); }));

  // The drive now reports 5:30 per track. Reading again must update the times and keep the title
  // and artist edited on track 2.
  cdaudio::useDrive(cdaudio::scriptedDrive(test::discOf(std::vector<int>(3, test::frames(5, 30, 0)))));
  test::click(test::button(w, "&Read Compact Disc Information"));
  // A new time in the first row shows that the second read has reached the list.
  ASSERT_TRUE(test::runUntil([w] { return column(w, 3).value(0) == " 5:30"; }));
  EXPECT_EQ(column(w, 2), QStringList({"Track 1", "Retitled", "Track 3"}));
  EXPECT_EQ(column(w, 1), QStringList({"Various", "Guest", "Various"}));
  EXPECT_EQ(column(w, 3), QStringList({" 5:30", " 5:30", " 5:30"}));
}

// Rows a wizard left are shown to the next one of its number, and the moves renumber them.
TEST_F(AddWizardTest, TheMoveButtonsReorderTheWizardsOwnRows) {
  // Each case seeds rows and clicks the row at index clicked, counted from 0. It then presses the
  // move button found by its tooltip and checks the stored rows. In the first case, index 4 is "e"
  // at track 5: it takes number 1, and a to d shift to 2 to 5.
  const struct {
    const char* name;
    std::vector<Row> rows;
    int clicked;
    const char* tip;
    const char* after;
  } cases[] = {
      {"row 5 to the top of 1-8",
       {{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}, {5, "e"}, {6, "f"}, {7, "g"}, {8, "h"}},
       4,
       "Move record to the top",
       "1:e 2:a 3:b 4:c 5:d 6:f 7:g 8:h"},
      {"a row numbered 0 moves like any other",
       {{0, "a"}, {1, "b"}, {2, "c"}},
       1,
       "Move record up one",
       "0:b 1:a 2:c"},
      {"the last one down stays", {{1, "a"}, {2, "b"}}, 1, "Move record down one", "1:a 2:b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Run& run = start(AddSingleArtist, c.rows);
    // Rows under another instance, which the moves and the clearing on cancel must leave alone.
    rows(run.thread + 1000, {{1, "another wizard's"}});
    QWidget* w = test::window(kSingle);
    ASSERT_TRUE(test::chooseTab(w, "&Songs"));
    ASSERT_TRUE(test::runUntil([&] { return test::listRows(w).size() == c.rows.size(); }));
    // The count in the message is the number of rows seeded.
    EXPECT_TRUE(shows(w, QString("%1 tracks left from an earlier unfinished wizard.").arg(c.rows.size())));
    test::clickRow(w, c.clicked);
    test::click(test::buttonWithTip(w, c.tip));
    EXPECT_EQ(stored(run.thread), c.after);
    EXPECT_EQ(stored(run.thread + 1000), "1:another wizard's");
    test::click(test::button(w, "Cancel"));
    ASSERT_TRUE(test::answer("No", "not added for the next add wizard?"));  // let them go
    ASSERT_TRUE(finished(run)) << test::messageTexts().join("|").toStdString();
    // Answering No removed every row of this wizard.
    EXPECT_EQ(stored(run.thread), "");
  }
}

TEST_F(AddWizardTest, FinishingWritesASongPerTrackAndTheAlbumAsItsRulesSay) {
  // With AutoAddToAlbums loaded blank, the test can show that the wizard turns the album flag on
  // by itself and that the setting is blank again once the wizard closes.
  WriteSetting("Settings", "AutoAddToAlbums", "");
  LoadPreferences();
  // Wish, Pornography and its copy by Cure give the copy and duplicate cases; Now 1 by Various is
  // the compilation album to join.
  album(1, "Wish", "Cure");
  album(2, "Faith", "Cure");
  album(3, "Pornography", "Cure");
  album(4, "Pornography (Copy)", "Cure");
  album(5, "Now 1", "Various");
  const struct {
    const char* name;
    void (*wizard)();
    const char* title;
    bool toAlbum;
    const char* albumsAfter;
    const char* songs;
    const char* message;
  } cases[] = {
      {"a second album of that title and artist is a copy", AddSingleArtist, "Wish", true,
       "6:Cure:Wish (Copy)", "1:Cure:Track 1:6 2:Cure:Open:6", ""},
      {"without the album flag: the album there is", AddSingleArtist, "Faith", false, "",
       "1:Cure:Track 1:2 2:Cure:Open:2", ""},
      {"without the album flag: none", AddSingleArtist, "Seventeen Seconds", false, "",
       "1:Cure:Track 1:0 2:Cure:Open:0", ""},
      {"the copy is taken too: no album", AddSingleArtist, "Pornography", true, "",
       "1:Cure:Track 1:0 2:Cure:Open:0",
       "The artist and album information is a duplicate of information already in the database"},
      {"a compilation: each track's artist, the album's is Various", AddCompilation, "Now 2", true,
       "7:Various:Now 2", "1:Abba:Track 1:7 2:Blur:Open:7", ""},
      {"a compilation without the flag joins Various's album", AddCompilation, "Now 1", false, "",
       "1:Abba:Track 1:5 2:Blur:Open:5", ""},
  };
  QString albumsBefore = storedAlbums();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const bool compilation = c.wizard == AddCompilation;
    // Track 1 has a blank title and a 4:03 time; track 2 has a title and no time. In the
    // single-artist cases the rows' artists give way to the typed artist.
    Run& run = start(c.wizard, {{1, "", pic::timeValue(0, 4, 3), "Abba"}, {2, "Open", 0, "Blur"}});
    QWidget* w = test::window(compilation ? kCompilation : kSingle);
    QAbstractButton* flag = test::button(w, "Add Information to Album Database");
    ASSERT_TRUE(flag);
    EXPECT_TRUE(flag->isChecked()) << "on while a wizard is open, whatever the setting";
    if (!compilation) test::enter(field(w, "&Artist:"), "Cure");
    test::enter(field(w, compilation ? "&Compilation Name:" : "A&lbum:"), c.title);
    if (!c.toAlbum) test::click(flag);
    test::click(test::button(w, "&OK"));
    // Only the case whose album and copy both exist expects a message, and it must be answered
    // before the wizard returns.
    if (*c.message) ASSERT_TRUE(test::answer("OK", c.message));
    ASSERT_TRUE(finished(run)) << test::messageTexts().join("|").toStdString();
    // The added albums are the text past the earlier result, trimmed of the joining space. It is
    // empty when the case added none.
    const QString added = storedAlbums().mid(albumsBefore.size()).trimmed();
    EXPECT_EQ(added, c.albumsAfter);
    albumsBefore = storedAlbums();
    EXPECT_EQ(songsOf(c.title), c.songs) << "the songs keep the title typed";
    EXPECT_EQ(stored(run.thread), "") << "the rows written are gone";
    EXPECT_TRUE(Pref::AutoAddToAlbums.isBlank()) << "the setting again once the wizard closed";
  }
  // A blank title is "Track" and the number; a time is kept, and as "mm:ss" besides.
  EXPECT_EQ(songField("Track 1", "count(*)"), "6");
  EXPECT_EQ(songField("Track 1", "max(Time)"), QString::number(pic::timeValue(0, 4, 3)));
  EXPECT_EQ(songField("Track 1", "max(AdditionalInformation1)"), "04:03");
  // A zero time leaves AdditionalInformation1 empty, so the concatenation reads "0/".
  EXPECT_EQ(songField("Open", "max(Time) || '/' || max(AdditionalInformation1)"), "0/");
  EXPECT_EQ(songField("Open", "count(DISTINCT ID)"), "6") << "every song its own number";
}

TEST_F(AddWizardTest, FinishingIsAllOrNothingAndAnotherWizardKeepsItsOwnRows) {
  // Two tracks for the second wizard's read. The first wizard gets its three rows by seeding.
  cdaudio::useDrive(cdaudio::scriptedDrive(test::discOf(std::vector<int>(2, test::frames(2, 0, 0)))));
  Run& first = start(AddSingleArtist, {{1, "Plainsong"}, {2, "Boom"}, {3, "Lullaby"}});
  QWidget* w = test::window(kSingle);
  test::enter(field(w, "&Artist:"), "Cure");
  test::enter(field(w, "A&lbum:"), "Disintegration");
  // A media name not in the Media file is refused with a message. "lp" is then accepted and stored
  // as "LP", and a new category is added after the user is asked.
  test::enter(field(w, "&Media:"), "Wax cylinder");
  ASSERT_TRUE(test::answer("OK", "The value for Media must be found in the Media file."));
  test::enter(field(w, "&Media:"), "lp");
  test::enter(field(w, "&Category:"), "Goth");
  ASSERT_TRUE(test::answer("Yes", "Add new category?"));
  // The disk refuses the second song once the album is written.
  test::RawDatabase songsFile("kvxdata.tps");
  // Inserting a song titled Boom fails with SQLite's integer overflow error, because abs() of the
  // smallest 64-bit integer has no result.
  ASSERT_EQ(songsFile.exec("CREATE TRIGGER refuse BEFORE INSERT ON data WHEN NEW.Title = 'Boom' "
                           "BEGIN SELECT abs(-9223372036854775807 - 1); END"),
            SQLITE_OK);
  // The failure must show in a message box with this prefix, followed by SQLite's text.
  test::click(test::button(w, "&OK"));
  ASSERT_TRUE(
      test::runUntil([] { return test::messageBox("Error adding to music database from Wizard:  "); }));
  EXPECT_TRUE(test::messageBox()->text().contains("integer overflow"))
      << test::messageBox()->text().toStdString();

  // Another wizard reads a disc into its own rows while the message waits.
  Run& second = start(AddCompilation);
  QWidget* other = test::window(kCompilation);
  ASSERT_TRUE(test::chooseTab(other, "&Songs"));
  test::click(test::button(other, "&Read Compact Disc Information"));
  ASSERT_TRUE(test::runUntil([other] { return test::listRows(other).size() == 2; }));
  // The first wizard's message is answered only after the second wizard has read its disc, so both
  // ran at once.
  ASSERT_TRUE(test::answer("OK", "Error adding to music database from Wizard:  "));

  // The failed finish left nothing behind in the album or song files.
  EXPECT_EQ(storedAlbums(), "") << "neither the album";
  EXPECT_EQ(Cantorix.records(), 0) << "nor any song";
  EXPECT_EQ(stored(first.thread), "1:Plainsong 2:Boom 3:Lullaby") << "the rows stay for another try";
  ASSERT_TRUE(test::window(kSingle));
  ASSERT_EQ(songsFile.exec("DROP TRIGGER refuse"), SQLITE_OK);
  // With the trigger gone, the same window finishes on a second OK.
  test::click(test::button(w, "&OK"));
  ASSERT_TRUE(finished(first)) << test::messageTexts().join("|").toStdString();
  EXPECT_EQ(storedAlbums(), "1:Cure:Disintegration");
  EXPECT_EQ(songsOf("Disintegration"), "1:Cure:Plainsong:1 2:Cure:Boom:1 3:Cure:Lullaby:1");
  EXPECT_EQ(songField("Boom", "CategoryID || Media"), "3LP")
      << "the category added on the way, the media named";

  ASSERT_TRUE(test::chooseTab(other, "&General"));
  test::enter(field(other, "&Compilation Name:"), "Mixed");
  test::click(test::button(other, "&OK"));
  ASSERT_TRUE(finished(second));
  EXPECT_EQ(songsOf("Mixed"), "1:Various:Track 1:2 2:Various:Track 2:2") << "only its own rows";
  // Three songs from the first wizard and two from the second.
  EXPECT_EQ(Cantorix.records(), 5);
}

TEST_F(AddWizardTest, TwoWizardsAtOnceEachFinishWithTheirOwnTracks) {
  // Two tracks of 3:00 for the compilation's read.
  cdaudio::useDrive(cdaudio::scriptedDrive(test::discOf(std::vector<int>(2, test::frames(3, 0, 0)))));
  Run& single = start(AddSingleArtist);
  Run& compilation = start(AddCompilation);
  QWidget* a = test::window(kSingle);
  QWidget* b = test::window(kCompilation);
  ASSERT_TRUE(test::chooseTab(a, "&Songs"));
  ASSERT_TRUE(test::chooseTab(b, "&Songs"));
  // The single-artist wizard's track form stays open while the compilation works on its own
  // thread.
  test::click(test::button(a, "&Add"));
  ASSERT_TRUE(test::waitForWindow(kTrackAdded));
  QWidget* formOfA = test::window(kTrackAdded);
  // While the single-artist wizard's track form waits, the compilation reads and types its tracks.
  test::click(test::button(b, "&Read Compact Disc Information"));
  ASSERT_TRUE(test::runUntil([b] { return test::listRows(b).size() == 2; }));
  test::enter(field(formOfA, "&Title:"), "Only A");
  // Ok adds "Only A", and the wizard opens the next track form by itself.
  test::click(test::button(formOfA, "&Ok"));
  typeTrack("Also A");  // numbered after the other wizard was the last to set ThreadInstance
  endTracks();
  test::click(test::button(b, "&Add"));
  typeTrack("Only B", "", "Guest");
  endTracks();
  EXPECT_EQ(column(a, 1), QStringList({"Only A", "Also A"}));
  EXPECT_EQ(column(b, 2), QStringList({"Track 1", "Track 2", "Only B"}));

  ASSERT_TRUE(test::chooseTab(b, "&General"));
  test::enter(field(b, "&Compilation Name:"), "Mixed");
  // The compilation finishes first and takes album 1; Wish then takes album 2, as the songs'
  // AlbumIDs show.
  test::click(test::button(b, "&OK"));
  ASSERT_TRUE(finished(compilation));
  ASSERT_TRUE(test::chooseTab(a, "&General"));
  test::enter(field(a, "&Artist:"), "Cure");
  test::enter(field(a, "A&lbum:"), "Wish");
  test::click(test::button(a, "&OK"));
  ASSERT_TRUE(finished(single));
  EXPECT_EQ(songsOf("Mixed"), "1:Various:Track 1:1 2:Various:Track 2:1 3:Guest:Only B:1");
  EXPECT_EQ(songsOf("Wish"), "1:Cure:Only A:2 2:Cure:Also A:2");
}

TEST_F(AddWizardTest, EditAllSongsWalksTheTracksUntilAFormIsNotClosedWithOk) {
  start(AddSingleArtist, {{1, "a"}, {2, "b"}, {3, "c"}});
  QWidget* w = test::window(kSingle);
  ASSERT_TRUE(test::chooseTab(w, "&Songs"));
  // Edit All Songs opens each track's change form in turn, titled with the track's number.
  test::click(test::button(w, "Edit All Son&gs"));
  for (const char* title :
       {"Track Will Be Changed  (1)", "Track Will Be Changed  (2)", "Track Will Be Changed  (3)"}) {
    ASSERT_TRUE(test::waitForWindow(title));
    QWidget* form = test::window(title);
    if (QString(title).endsWith("(2)")) {  // the ditto key: the title of the last track completed
      QWidget* entry = field(form, "&Title:");
      entry->setFocus();
      // Focus must be in the entry for the key to reach it. The text it fills in is then replaced
      // by "b2".
      test::pressKey(entry, Qt::Key_Apostrophe, Qt::ControlModifier);
      EXPECT_EQ(static_cast<QLineEdit*>(entry)->text(), "a");
      test::enter(entry, "b2");
    }
    test::click(test::button(form, "&Ok"));
  }
  // After the last track the walk ends with this message.
  ASSERT_TRUE(test::answer("OK", "End of songs on this album."));
  EXPECT_EQ(column(w, 1), QStringList({"a", "b2", "c"}));
  test::click(test::button(w, "Edit All Son&gs"));
  ASSERT_TRUE(test::waitForWindow("Track Will Be Changed  (1)"));
  test::click(test::button(test::window("Track Will Be Changed  (1)"), "Cancel"));
  // settle lets pending events run, so a second form would have opened by now if the walk had gone
  // on.
  test::settle();
  EXPECT_FALSE(test::window("Track Will Be Changed  (2)")) << "a cancelled form ends the walk";
  EXPECT_TRUE(test::messageTexts().isEmpty());
}

// The song form hands a new song to the wizard "AddMode" names, asking first when it says "A".
TEST_F(AddWizardTest, TheSongFormHandsANewSongToTheWizardAddModeNames) {
  const struct {
    const char* mode;
    const char* title;   // of the song typed so far
    const char* choice;  // in "Select Add Mode"; empty when it must not ask
    const char* opens;
  } cases[] = {
      {"S", "", "", kSingle},
      {"Compilation", "", "", kCompilation},
      {"A", "", "Single Artist", kSingle},
      {"Ask Each Time", "", "Normal", "Adding Information"},
      {"A", "Typed already", "", "Adding Information"},
      {"1", "", "", "Adding Information"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + "/" + c.title);
    Pref::AddMode = c.mode;
    bool done = false;
    // Runs the song form's insert on its own thread with no album context; done is set when
    // UpdateSong returns.
    rt::start([&done, &c] {
      MUS.clear();
      MUS.Title = c.title;
      AlbumContext = NoAlbumContext;
      GlobalRequest = InsertRecord;
      UpdateSong();
      done = true;
    });
    if (*c.choice) {
      ASSERT_TRUE(test::waitForWindow("Select Add Mode"));
      QWidget* ask = test::window("Select Add Mode");
      EXPECT_TRUE(test::button(ask, "Compilation")->isChecked()) << "the first choice";
      test::click(test::button(ask, c.choice));
      // Meanwhile a form another window calls takes the program-wide request.
      bool taken = false;
      rt::start([&taken] {
        GlobalRequest = NoRequest;
        taken = true;
      });
      // The request is cleared before Ok is pressed, yet the chosen form still opens and the song
      // reserved for the insert stays, as the count below checks.
      ASSERT_TRUE(test::runUntil([&taken] { return taken; }));
      test::click(test::button(ask, "&Ok"));
    }
    ASSERT_TRUE(test::waitForWindow(c.opens)) << test::windowTitles().join("|").toStdString();
    EXPECT_FALSE(test::window("Select Add Mode"));
    EXPECT_EQ(Cantorix.records(), 1) << "an insert: a song reserved";
    // Cancelling the opened form lets UpdateSong return, and the reserved song is gone afterwards.
    test::click(test::button(test::window(c.opens), "Cancel"));
    ASSERT_TRUE(test::runUntil([&done] { return done; })) << test::messageTexts().join("|").toStdString();
    EXPECT_EQ(Cantorix.records(), 0) << "the song reserved for the insert is gone";
  }
}

TEST_F(AddWizardTest, CancelledTracksWaitForTheNextWizardOfTheSameNumber) {
  // With "S" the browse's Add opens the single-artist wizard without asking.
  Pref::AddMode = "S";
  rt::start(BrowseSongs);
  ASSERT_TRUE(test::waitForWindow("Songs - 0 entries"));
  QWidget* browse = test::window("Songs - 0 entries");
  test::click(test::button(browse, "&Add"));
  ASSERT_TRUE(test::waitForWindow(kSingle));
  QWidget* w = test::window(kSingle);
  EXPECT_EQ(Cantorix.records(), 1) << "a song reserved, as the song form would";
  ASSERT_TRUE(test::chooseTab(w, "&Songs"));
  // The popup on the empty list offers these three items, and its Add opens the track form like
  // the button does.
  test::rightClickRow(w, 0);
  ASSERT_TRUE(test::runUntil([] { return !test::popupItems().isEmpty(); }));
  EXPECT_EQ(test::popupItems(), QStringList({"&Add", "~&Change", "~&Delete"}));
  ASSERT_TRUE(test::choosePopupItem("&Add"));
  typeTrack("Kept");
  endTracks();
  test::click(test::button(w, "Cancel"));
  // Yes keeps the track in the wizard file under the browse thread's number.
  ASSERT_TRUE(test::answer("Yes", "Keep the 1 track not added for the next add wizard?"));
  ASSERT_TRUE(test::runUntil([] { return !test::window(kSingle); }));
  EXPECT_EQ(Cantorix.records(), 0) << "the reserved song goes with the wizard";

  // The browse's thread runs the next wizard: it has the same number and finds the track.
  test::click(test::button(browse, "&Add"));
  ASSERT_TRUE(test::waitForWindow(kSingle));
  w = test::window(kSingle);
  ASSERT_TRUE(test::chooseTab(w, "&Songs"));
  EXPECT_EQ(column(w, 1), QStringList({"Kept"}));
  EXPECT_TRUE(shows(w, "1 track left from an earlier unfinished wizard."));
  ASSERT_TRUE(test::chooseTab(w, "&General"));
  test::enter(field(w, "&Artist:"), "Somebody");
  // With an artist typed, Cancel first asks for confirmation, and No leaves the wizard open.
  test::click(test::button(w, "Cancel"));
  ASSERT_TRUE(test::answer("No", "Are you sure you want to cancel?"));
  ASSERT_TRUE(test::window(kSingle));
  test::click(test::button(w, "Cancel"));
  ASSERT_TRUE(test::answer("Yes", "Are you sure you want to cancel?"));
  // No to keeping the track empties the wizard file, as the count below checks.
  ASSERT_TRUE(test::answer("No", "Keep the 1 track not added for the next add wizard?"));
  ASSERT_TRUE(test::runUntil([] { return !test::window(kSingle); }));
  EXPECT_EQ(test::RawDatabase("KVXAdWiz.tps").value("SELECT count(*) FROM data"), "0");

  // Finished, the wizard leaves its songs and not the one it reserved.
  test::click(test::button(browse, "&Add"));
  ASSERT_TRUE(test::waitForWindow(kSingle));
  w = test::window(kSingle);
  test::enter(field(w, "&Artist:"), "Cure");
  test::enter(field(w, "A&lbum:"), "Wish");
  ASSERT_TRUE(test::chooseTab(w, "&Songs"));
  test::click(test::button(w, "&Add"));
  typeTrack("Open");
  endTracks();
  test::click(test::button(w, "&OK"));
  ASSERT_TRUE(test::runUntil([] { return !test::window(kSingle); }));
  // The typed track became song 1 of the new album 1. The single song left in the file shows the
  // reserved song was removed.
  EXPECT_EQ(songsOf("Wish"), "1:Cure:Open:1");
  EXPECT_EQ(Cantorix.records(), 1);
  browse->close();
}

}  // namespace
