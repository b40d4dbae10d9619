/*
 * Drives the song update form, UpdateSong, through its real window. Each test seeds the files and
 * calls the form with a request code, the way a browse does. It then types, clicks and answers
 * message boxes through the UI driver, and checks the response and what the files hold. call()
 * runs UpdateSong on a program thread and copies GlobalResponse and a done flag back, while the
 * test thread pumps events with test::runUntil until the form, a message box or completion shows.
 * MUS and the other record buffers are shared with the form's thread, so readSong reloads MUS from
 * Cantorix before each check, and TearDown closes any open form and waits for done before
 * rt::abandonAll and the file closes.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>

#include "platform/runtime/program.h"
#include "platform/runtime/threads.h"
#include "platform/settings/settings_file.h"
#include "songs/songs.h"
#include "storage/file_access.h"
#include "storage/records.h"
#include "storage/requests.h"
#include "storage/settings.h"
#include "tests/support/other_station.h"
#include "tests/support/raw_database.h"
#include "tests/support/ui_driver.h"
#include "tests/support/workspace.h"

namespace {

class SongForm : public ::testing::Test {
 protected:
  // Order matters here: the settings file name is set before LoadPreferences reads it, the buffers
  // are cleared before any file is created, and the Media and Categories rows are added only after
  // their files are open.
  void SetUp() override {
    SettingsFileName = "KVXPro98.INI";
    LoadPreferences();
    clearRecordBuffers();
    for (files::File* f : databaseFiles()) {
      const files::Status s = f->create();
      // On failure the message names the file, both status texts and its open count, so a failed
      // create can be traced to its file.
      ASSERT_TRUE(s.ok()) << f->label().toStdString() << ": " << s.text.toStdString() << " "
                          << s.driverText.toStdString() << " open " << OpenCount(*f);
    }
    for (files::File* f : {(files::File*)&Cantorix, (files::File*)&Media, (files::File*)&Categories,
                           (files::File*)&Album, (files::File*)&PlaylistDetails})
      ASSERT_TRUE(OpenFile(*f));
    // CD must exist because song() stores it, and MiniDisc must not, so the media test can see the
    // form refuse a value missing from the Media file.
    for (const char* m : {"CD", "LP", "Cassette (DBX)"}) {
      MED.Media = m;
      ASSERT_TRUE(Media.add().ok());
    }
    // Category 1 is taken, so the category added in ANewCategoryIsAddedWhenTheUserAgrees gets
    // number 2.
    CAT.CategoryID = 1;
    CAT.Category = "Rock";
    ASSERT_TRUE(Categories.add().ok());
  }
  void TearDown() override {
    // A test may end with the form still open; closing it lets UpdateSong return and set done,
    // which the next line waits for before rt::abandonAll.
    if (QWidget* w = form()) w->close();
    test::runUntil([this] { return done; });
    rt::abandonAll();
    // OpenCount can be above one, so each file is closed repeatedly until it reports zero.
    for (files::File* f : {(files::File*)&Cantorix, (files::File*)&Media, (files::File*)&Categories,
                           (files::File*)&Album, (files::File*)&PlaylistDetails})
      while (OpenCount(*f))
        CloseFile(*f);
    SettingsFileName.clear();
  }
  // Adds a song straight to the file.
  void song(int id, const char* title) {
    // Cleared first, so no field from an earlier read or song() call is added with this record.
    MUS.clear();
    MUS.ID = id;
    MUS.Artist = "Cure";
    MUS.Title = title;
    MUS.Media = "CD";
    ASSERT_TRUE(Cantorix.add().ok());
  }
  // Calls the form as a browse does: the request set, the record in the buffer.
  void call(int request, int songID = 0) {
    // With a songID the record is fetched by KeyID into MUS, as a browse leaves it for the form;
    // with 0, MUS is cleared for an insert.
    if (songID) {
      MUS.ID = songID;
      ASSERT_TRUE(Cantorix.get(Cantorix.KeyID).ok());
    } else {
      MUS.clear();
    }
    // Reset before the thread starts, so the waits below cannot see the previous call's done or
    // response.
    done = false;
    response = 0;
    // UpdateSong runs on a program thread because it returns only when its window is done;
    // meanwhile the test thread keeps pumping events through test::runUntil.
    rt::start([this, request] {
      GlobalRequest = request;
      UpdateSong();
      response = GlobalResponse;
      done = true;
    });
    // Returns at the first of three outcomes: the form window, a message box (a delete asks for
    // confirmation first), or UpdateSong already done.
    ASSERT_TRUE(test::runUntil([this] { return done || form() || test::messageBox(); }));
  }
  // The title tells an insert from a change; a copy made with SelectRecord also opens as Adding
  // Information. Returns nullptr when neither window is open.
  QWidget* form() const {
    for (const char* t : {"Adding Information", "Changing Information"})
      if (QWidget* w = test::window(t)) return w;
    return nullptr;
  }
  // Prompts are matched with their & mnemonic, e.g. "&Title:", on the open form only.
  QWidget* field(const char* prompt) { return test::fieldByPrompt(form(), prompt); }
  void ok() { test::click(test::button(form(), "&OK")); }
  // Reloads MUS from the file, so checks see what was stored rather than what the form left in the
  // buffer.
  void readSong(int id) {
    MUS.ID = id;
    ASSERT_TRUE(Cantorix.get(Cantorix.KeyID).ok()) << id;
  }

  test::Workspace ws;
  // Starts true, so TearDown does not wait in a test that never called the form.
  bool done = true;
  int response = 0;
};

// An insert adds the record before the form shows, so the file already holds it with ID 1. OK then
// fills it in place, with track 1 and media CD though neither was typed.
TEST_F(SongForm, ANewSongIsNumberedAndSavedWithWhatWasTyped) {
  call(InsertRecord);
  ASSERT_TRUE(form());
  EXPECT_EQ(Cantorix.records(), 1) << "the new song is in the file while the form is open";
  test::enter(field("&Artist:"), "Cure");
  test::enter(field("&Title:"), "Lullaby");
  test::enter(field("T&ime:"), "3:45");
  // Read as hours and minutes, 3:45 would be over two hours, so the entry takes it as minutes and
  // seconds.
  EXPECT_EQ(static_cast<QLineEdit*>(field("T&ime:"))->text(), "00:03:45") << "minutes and seconds, not hours";
  ok();
  ASSERT_TRUE(test::runUntil([this] { return done; }));
  EXPECT_EQ(response, RequestCompleted);
  readSong(1);
  EXPECT_EQ(MUS.Title.str(), "Lullaby");
  EXPECT_EQ(MUS.TrackNumber, 1);
  EXPECT_EQ(MUS.Media.str(), "CD");
  // 6000 a minute, 100 a second, plus 1: 3:45 is 18000 + 4500 + 1 = 22501.
  EXPECT_EQ(MUS.Time, 3 * 6000 + 45 * 100 + 1);
  // LastButton holds the text of the button that ended the form, without its & mnemonic.
  EXPECT_EQ(LastButton.str(), "OK");
}

// Read as hours and minutes, 1:30 is 90 minutes, within two hours, so it stays: 90 * 6000 + 1 =
// 540001.
TEST_F(SongForm, TimesOfTwoHoursOrLessStayAsTyped) {
  song(1, "Epic");
  call(ChangeRecord, 1);
  test::enter(field("T&ime:"), "1:30");
  ok();
  ASSERT_TRUE(test::runUntil([this] { return done; }));
  readSong(1);
  EXPECT_EQ(MUS.Time, 90 * 6000 + 1);
}

// The other station retitles song 1 after the form has loaded it. On OK the form sees the change,
// says so, and reloads the other station's record into its fields instead of overwriting it. The
// ditto key then brings back what was typed, and a second OK saves it.
TEST_F(SongForm, AnotherStationsChangeWhileTheFormIsOpenIsShownNotOverwritten) {
  song(1, "Lullaby");
  call(ChangeRecord, 1);
  test::OtherStation other;
  // finish() must return 0 before the test types, so the other title is in the file when OK is
  // pressed.
  ASSERT_TRUE(other.start({"retitle", "1", "Their title"}));
  ASSERT_EQ(other.finish(), 0);
  test::enter(field("&Title:"), "My title");
  ok();
  ASSERT_TRUE(test::answer("OK", "This record was changed by another station."));
  ASSERT_TRUE(form()) << "the form stays open with the other station's record";
  EXPECT_EQ(static_cast<QLineEdit*>(field("&Title:"))->text(), "Their title");
  // Ctrl+' is the ditto key; settle lets its event be handled before the field is read.
  test::pressKey(field("&Title:"), Qt::Key_Apostrophe, Qt::ControlModifier);
  test::settle();
  EXPECT_EQ(static_cast<QLineEdit*>(field("&Title:"))->text(), "My title")
      << "the ditto key recalls the typing";
  ok();
  ASSERT_TRUE(test::runUntil([this] { return done; }));
  EXPECT_EQ(response, RequestCompleted);
  readSong(1);
  EXPECT_EQ(MUS.Title.str(), "My title");
}

// The row at _pos 1 is deleted from the SQLite database under the file layer while the form holds
// song 1. OK then fails with an update error, No refuses a retry, the call ends cancelled, and the
// song is not written back.
TEST_F(SongForm, ASongAnotherStationDeletedMeanwhileIsNotSavedAgain) {
  song(1, "Lullaby");
  call(ChangeRecord, 1);
  ASSERT_EQ(test::RawDatabase("kvxdata.tps").exec("DELETE FROM data WHERE _pos = 1"), SQLITE_OK);
  test::enter(field("&Title:"), "My title");
  ok();
  ASSERT_TRUE(test::answer("OK", "attempting to update a record from the file.  Probable Cause: Cantorix"));
  ASSERT_TRUE(test::answer("No", "Do you want to try to save again?"));
  ASSERT_TRUE(test::runUntil([this] { return done; }));
  EXPECT_EQ(response, RequestCancelled);
  EXPECT_EQ(Cantorix.records(), 0) << "nothing written back";
}

// A second thread loads song 2 into the shared MUS buffer while song 1's form is open. OK must
// still save song 1 with its new title and leave song 2 as it was.
TEST_F(SongForm, AnotherWindowReadingSongsWhileTheFormIsOpenDoesNotRedirectItsSave) {
  song(1, "Lullaby");
  song(2, "Lovesong");
  call(ChangeRecord, 1);
  test::enter(field("&Title:"), "Lullaby (live)");
  bool read = false;
  rt::start([&read] {  // another browse scrolling meanwhile
    MUS.ID = 2;
    read = Cantorix.get(Cantorix.KeyID).ok();
  });
  // Waits until the other read has filled MUS with song 2 before OK is pressed.
  ASSERT_TRUE(test::runUntil([&read] { return read; }));
  ok();
  ASSERT_TRUE(test::runUntil([this] { return done; }));
  EXPECT_EQ(response, RequestCompleted);
  readSong(1);
  EXPECT_EQ(MUS.Title.str(), "Lullaby (live)");
  readSong(2);
  EXPECT_EQ(MUS.Title.str(), "Lovesong");
}

// Stored media "cd" shows as the Media file's "CD", while "MiniDisc", absent from that file, shows
// as stored. An OK with nothing changed must leave the row's _chg value as it was, and the stored
// media keeps its own spelling.
TEST_F(SongForm, TheMediaListShowsTheSongsOwnMediaAndAnUnchangedOkWritesNothing) {
  const struct {
    const char* media;
    const char* shown;
  } cases[] = {{"cd", "CD"}, {"MiniDisc", "MiniDisc"}};
  int id = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.media);
    song(++id, "Lullaby");
    MUS.Media = c.media;
    // put() rewrites the media after song() added it as CD, without the form's check against the
    // Media file.
    ASSERT_TRUE(Cantorix.put().ok());
    // Reads the row's _chg value straight from the SQLite database, so a write by the form can be
    // seen without going through Cantorix.
    const auto changeCount = [id] {
      return test::RawDatabase("kvxdata.tps").value(QString("SELECT _chg FROM data WHERE _pos = %1").arg(id));
    };
    const QString before = changeCount();
    call(ChangeRecord, id);
    EXPECT_EQ(static_cast<QComboBox*>(field("&Media:"))->currentText(), c.shown);
    ok();
    if (QString(c.media) == "MiniDisc")  // not in the Media file: the form says so and stays
      ASSERT_TRUE(test::answer("OK", "The value for Media must be found in the Media file."));
    else
      ASSERT_TRUE(test::runUntil([this] { return done; }));
    EXPECT_EQ(changeCount(), before) << "nothing was written";
    // Only the MiniDisc case leaves the form open after its message; Cancel ends it so done can
    // become true.
    if (!done) test::click(test::button(form(), "Cancel"));
    ASSERT_TRUE(test::runUntil([this] { return done; }));
    readSong(id);
    EXPECT_EQ(MUS.Media.str(), c.media);
  }
}

// An insert holds a new record while the form is open, so the file counts 2; Cancel removes it
// again and the call ends cancelled.
TEST_F(SongForm, CancellingANewSongLeavesTheFileAsItWas) {
  song(1, "Lullaby");
  call(InsertRecord);
  EXPECT_EQ(Cantorix.records(), 2);
  test::click(test::button(form(), "Cancel"));
  ASSERT_TRUE(test::runUntil([this] { return done; }));
  EXPECT_EQ(response, RequestCancelled);
  EXPECT_EQ(Cantorix.records(), 1);
  EXPECT_EQ(LastButton.str(), "Cancel");
}

// SelectRecord with song 1 in the buffer opens an adding form filled from it. OK stores a copy
// numbered 2, with the title, composer and rating carried over.
TEST_F(SongForm, ACopyGetsANewNumberAndTheCopiedFields) {
  song(1, "Lullaby");
  readSong(1);
  MUS.Composer = "Robert Smith";
  MUS.Rating = 8;
  ASSERT_TRUE(Cantorix.put().ok());
  call(SelectRecord, 1);
  EXPECT_EQ(form()->windowTitle(), "Adding Information");
  ok();
  ASSERT_TRUE(test::runUntil([this] { return done; }));
  readSong(2);
  EXPECT_EQ(MUS.Title.str(), "Lullaby");
  EXPECT_EQ(MUS.Composer.str(), "Robert Smith");
  EXPECT_EQ(MUS.Rating, 8);
}

// 11 is refused as soon as it is entered and again on OK; the form stays and done stays false, so
// TearDown's close ends the call.
TEST_F(SongForm, AValueOutOfItsRangeKeepsTheFormOpen) {
  call(InsertRecord);
  test::chooseTab(form(), "DJ");
  test::enter(field("Rating:"), "11");
  ASSERT_TRUE(test::answer("OK", "The value of MUS:Rating must be between 0 and 10."));
  ok();
  ASSERT_TRUE(test::answer("OK", "The value of MUS:Rating must be between 0 and 10."));
  EXPECT_TRUE(form()) << "the form does not complete";
  EXPECT_FALSE(done);
}

// Each entry that cannot hold what was typed puts the cursor back into itself. Cancel then removes
// the inserted record, leaving the file empty.
TEST_F(SongForm, EntriesRefuseWhatTheirPictureCannotHold) {
  call(InsertRecord);
  const struct {
    const char* tab;
    const char* prompt;
    const char* typed;
  } cases[] = {{"&General", "&Release Date:", "31/02/1999"},
               {"&General", "T&ime:", "99:99:99"},
               {"&General", "Track &Number:", "1x"},
               {"DJ", "Beats Per Minute:", "fast"}};
  for (const auto& c : cases) {
    test::chooseTab(form(), c.tab);
    QWidget* entry = field(c.prompt);
    test::enter(entry, c.typed);
    EXPECT_TRUE(entry->hasFocus()) << c.prompt << ": the cursor goes back";
  }
  test::click(test::button(form(), "Cancel"));
  ASSERT_TRUE(test::runUntil([this] { return done; }));
  EXPECT_EQ(Cantorix.records(), 0) << "nothing was written";
}

// Jazz is not in Categories. Answering Yes adds it as category 2, after SetUp's Rock, and the
// saved song points to it.
TEST_F(SongForm, ANewCategoryIsAddedWhenTheUserAgrees) {
  call(InsertRecord);
  test::enter(field("&Category:"), "Jazz");
  ASSERT_TRUE(test::answer("Yes", "Add new category?"));
  ok();
  ASSERT_TRUE(test::runUntil([this] { return done; }));
  readSong(1);
  EXPECT_EQ(MUS.CategoryID, 2);
  CAT.CategoryID = 2;
  ASSERT_TRUE(Categories.get(Categories.KeyCategoryID).ok());
  EXPECT_EQ(CAT.Category.str(), "Jazz");
}

// Two songs saved with the same album name and artist share one Album record, whose ID is above
// zero and which carries that name and artist.
TEST_F(SongForm, SavedSongsAreAttachedToTheirAlbumWhichIsCreatedOnce) {
  for (const char* title : {"Plainsong", "Pictures of You"}) {
    call(InsertRecord);
    test::enter(field("&Artist:"), "Cure");
    test::enter(field("&Title:"), title);
    test::enter(field("&Album:"), "Disintegration");
    ok();
    ASSERT_TRUE(test::runUntil([this] { return done; }));
  }
  EXPECT_EQ(Album.records(), 1);
  readSong(1);
  const int album = MUS.AlbumID;
  EXPECT_GT(album, 0);
  readSong(2);
  EXPECT_EQ(MUS.AlbumID, album);
  ALB.AlbumID = album;
  ASSERT_TRUE(Album.get(Album.KeyAlbumID).ok());
  EXPECT_EQ(ALB.Album.str(), "Disintegration");
  EXPECT_EQ(ALB.Artist.str(), "Cure");
}

// A PlaylistDetails row pointing at song 1 blocks its deletion. After the confirmation the form
// reports the reference, No declines another try, the call ends cancelled, and the song remains.
TEST_F(SongForm, ASongAPlaylistHoldsIsNotDeleted) {
  song(1, "Lullaby");
  PLA.PlaylistID = 1;
  PLA.PlaylistSeq = 1;
  PLA.ID = 1;
  ASSERT_TRUE(PlaylistDetails.add().ok());
  call(DeleteRecord, 1);
  ASSERT_TRUE(test::answer("OK", "Press OK to confirm deletion"));
  ASSERT_TRUE(test::answer("OK", "referenced from the file PlaylistDetails."));
  ASSERT_TRUE(test::answer("No", "An error was experienced deleting this record."));
  ASSERT_TRUE(test::runUntil([this] { return done; }));
  EXPECT_EQ(response, RequestCancelled);
  EXPECT_EQ(Cantorix.records(), 1);
}

// The first save's Artist is recalled by Ctrl+' in the next insert's Artist field; the second form
// is left open for TearDown to close.
TEST_F(SongForm, TheDittoKeyRecallsTheLastSavedSongsField) {
  call(InsertRecord);
  test::enter(field("&Artist:"), "Siouxsie");
  ok();
  ASSERT_TRUE(test::runUntil([this] { return done; }));
  call(InsertRecord);
  QWidget* artist = field("&Artist:");
  artist->setFocus();
  test::pressKey(artist, Qt::Key_Apostrophe, Qt::ControlModifier);
  EXPECT_EQ(static_cast<QLineEdit*>(artist)->text(), "Siouxsie");
}

// The album pick list belongs to the albums library, which the program connects as it starts.
TEST_F(SongForm, WithoutTheAlbumWindowsDefaultingFromAnAlbumIsNotAvailableYet) {
  // The button answers with a message box titled Select Album; after OK, the form still shows the
  // song as it was loaded.
  song(1, "Lullaby");
  call(ChangeRecord, 1);
  test::click(test::button(form(), "Default with Album Information"));
  ASSERT_TRUE(test::runUntil([] { return test::messageBox("This function is not available yet."); }));
  EXPECT_EQ(test::messageBox()->windowTitle(), "Select Album");
  ASSERT_TRUE(test::answer("OK"));
  EXPECT_EQ(static_cast<QLineEdit*>(field("&Title:"))->text(), "Lullaby") << "the form goes on as it was";
}

}  // namespace
