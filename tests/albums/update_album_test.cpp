/*
 * Exercises the album form UpdateAlbum and the SwapMove reordering routine on freshly created
 * database files, checking both the form's widgets and the rows stored on disk. SetUp creates each
 * database file, opens five of them and adds the CD and LP media and the Rock category. call()
 * loads an album into ALB and runs UpdateAlbum with a request on a thread of its own; finished()
 * waits until that thread has stored GlobalResponse. Stored results are read with SQL through
 * RawDatabase, so they show what reached the files and not what a buffer holds. TearDown closes
 * any open form, waits for its thread, and closes each file as often as it is open.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSpinBox>

#include "albums/albums.h"
#include "albums/swap_move.h"
#include "platform/cdaudio/cdaudio.h"
#include "platform/desktop/desktop.h"
#include "platform/runtime/file_dialog.h"
#include "platform/runtime/threads.h"
#include "songs/songs.h"
#include "storage/file_access.h"
#include "storage/records.h"
#include "storage/requests.h"
#include "storage/settings.h"
#include "tests/support/raw_database.h"
#include "tests/support/ui_driver.h"
#include "tests/support/workspace.h"

namespace {

// One song for songs(); file number and media default to empty and CD.
struct Song {
  int id;
  int album;
  int side;
  int track;
  const char* title;
  const char* fileNumber = "";
  const char* media = "CD";
};

class AlbumForm : public ::testing::Test {
 protected:
  void SetUp() override {
    SettingsFileName = "KVXPro98.INI";
    LoadPreferences();
    clearRecordBuffers();
    // Every database file is created before any is opened, so each test starts from files it made
    // itself.
    for (files::File* f : databaseFiles())
      ASSERT_TRUE(f->create().ok());
    for (files::File* f : openFiles())
      ASSERT_TRUE(OpenFile(*f));
    for (const char* m : {"CD", "LP"}) {
      MED.Media = m;
      ASSERT_TRUE(Media.add().ok());
    }
    // Rock is category 1, the only one; the field test expects typed "rock" to store CategoryID 1.
    CAT.CategoryID = 1;
    CAT.Category = "Rock";
    ASSERT_TRUE(Categories.add().ok());
  }
  void TearDown() override {
    // The form is closed and its thread awaited before the files are closed under it.
    if (QWidget* w = form()) w->close();
    test::runUntil([this] { return done; });
    rt::abandonAll();
    // Put back the file opener and CD drive a test may have replaced, so later tests use neither.
    desktop::setFileOpener(nullptr);
    cdaudio::useDrive(nullptr);
    // Closed as often as OpenCount reports, since SetUp and the form threads may each have opened
    // a file.
    for (files::File* f : openFiles())
      while (OpenCount(*f))
        CloseFile(*f);
    SettingsFileName.clear();
  }
  static std::vector<files::File*> openFiles() {
    return {&Cantorix, &Media, &Categories, &Album, &PlaylistDetails};
  }

  // Every album is by Cure; the file-number test passes its file number as the title too.
  void album(int id, const char* title, const char* fileNumber = "", const char* media = "CD") {
    ALB.clear();
    ALB.AlbumID = id;
    ALB.Artist = "Cure";
    ALB.Album = title;
    ALB.FileNumber = fileNumber;
    ALB.Media = media;
    ASSERT_TRUE(Album.add().ok());
  }
  void songs(const std::vector<Song>& list) {
    for (const Song& s : list) {
      MUS.clear();
      MUS.ID = s.id;
      MUS.AlbumID = s.album;
      MUS.Side = s.side;
      MUS.TrackNumber = s.track;
      MUS.Artist = "Cure";
      MUS.Title = s.title;
      MUS.FileNumber = s.fileNumber;
      MUS.Media = s.media;
      ASSERT_TRUE(Cantorix.add().ok());
    }
  }
  // Calls the form as the albums browse does: the request set, the album in the buffer (none: a
  // clear buffer).
  void call(int request, int albumId = 0) {
    // Cleared first, so an insert with no album starts from an empty buffer, as from a browse.
    ALB.clear();
    if (albumId) {
      ALB.AlbumID = albumId;
      ASSERT_TRUE(Album.get(Album.KeyAlbumID).ok());
    }
    done = false;
    response = 0;
    rt::start([this, request] {
      GlobalRequest = request;
      UpdateAlbum();
      response = GlobalResponse;
      done = true;
    });
    // Returns as soon as a form opens, a message box shows or the thread ends. A copy that cannot
    // be made shows only a message.
    ASSERT_TRUE(test::runUntil([this] { return done || form() || test::messageBox(); }));
  }
  QWidget* form() const {
    for (const char* t : {"Adding an Album Record", "Changing an Album Record"})
      if (QWidget* w = test::window(t)) return w;
    return nullptr;
  }
  QWidget* field(const char* prompt) { return test::fieldByPrompt(form(), prompt); }
  void press(const char* text) { test::click(test::button(form(), text)); }
  bool finished() {
    return test::runUntil([this] { return done; });
  }
  // The titles of the album's songs on a side, by track, each with its track number.
  static QString run(int albumId, int side) {
    // _pos keeps stored order among equal track numbers. group_concat joins "track:title" pairs
    // with spaces, giving for example "1:a 2:b", and an empty side reads as "".
    return test::RawDatabase("kvxdata.tps")
        .value(QString("SELECT group_concat(TrackNumber || ':' || Title, ' ') FROM (SELECT * FROM data WHERE "
                       "AlbumID = %1 AND Side = %2 ORDER BY TrackNumber, _pos)")
                   .arg(albumId)
                   .arg(side));
  }
  static QString albumOf(int songId) {
    return test::RawDatabase("kvxdata.tps")
        .value(QString("SELECT AlbumID FROM data WHERE ID = %1").arg(songId));
  }
  static QString albumField(int albumId, const char* column) {
    return test::RawDatabase("kvxalbum.tps")
        .value(QString("SELECT %1 FROM data WHERE AlbumID = %2").arg(column).arg(albumId));
  }
  QStringList titlesShown() {
    QStringList out;
    for (const QStringList& row : test::listRows(form()))
      out << row.value(3);
    return out;
  }

  test::Workspace ws;
  bool done = true;
  int response = 0;
};

TEST_F(AlbumForm, ACopyIsNamedAfterItsAlbumAndOwnsNoSongs) {
  album(1, "Greatest Hits", "A7");
  // The original carries a CD identifier and an XCCD; each copy is expected to keep the XCCD and
  // file number but not the CD identifier.
  ALB.CDIdentifier = "12271201";
  ALB.XCCD = "b60d770f";
  ASSERT_TRUE(Album.put().ok());
  songs({{1, 1, 1, 1, "Lullaby"}});
  const struct {
    int copyOf;
    const char* name;  // of the new album; empty when the copy cannot be made
  } cases[] = {{1, "Greatest Hits - Copy"}, {2, "Greatest Hits - Copy - Copy"}, {1, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.copyOf);
    const qint64 before = Album.records();
    call(InsertRecord, c.copyOf);
    if (QString(c.name).isEmpty()) {
      // A second copy of the same album would repeat the first copy's title and artist.
      ASSERT_TRUE(test::answer("OK", "Adding this record creates a duplicate entry for the key:Album"));
      ASSERT_TRUE(finished());
      EXPECT_EQ(response, RequestCancelled);
      EXPECT_EQ(Album.records(), before);
      continue;
    }
    ASSERT_TRUE(form());
    EXPECT_EQ(static_cast<QLineEdit*>(field("A&lbum:"))->text(), c.name);
    press("&OK");
    ASSERT_TRUE(finished());
    EXPECT_EQ(response, RequestCompleted);
    // Albums are numbered 1, 2, 3 in order of adding, so the new copy is before + 1: 2 after the
    // first case and 3 after the second.
    const int id = int(before) + 1;
    EXPECT_EQ(albumField(id, "Album"), c.name);
    EXPECT_EQ(albumField(id, "CDIdentifier"), "");
    EXPECT_EQ(albumField(id, "XCCD"), "b60d770f");
    EXPECT_EQ(albumField(id, "FileNumber"), "A7");
    EXPECT_EQ(run(id, 1), "") << "the copy owns no songs";
  }
}

// Each move on a run of five songs (tracks 1-5, titles a-e), and on runs that stop a move.
TEST_F(AlbumForm, TheSwapMoveReordersOneRunAndKeepsItsNumbers) {
  // Track numbers stay where they are and only titles change places. A track 0 is neither moved
  // nor passed, and floor 2 with AfterInsert places e just after b.
  const struct {
    const char* name;
    std::vector<int> tracks;  // of a, b, c, ... on side 1
    char moving;
    SwapKind kind;
    int floor;
    const char* after;
  } cases[] = {
      {"first up", {1, 2, 3, 4, 5}, 'a', SwapKind::UpOne, 0, "1:a 2:b 3:c 4:d 5:e"},
      {"last down", {1, 2, 3, 4, 5}, 'e', SwapKind::DownOne, 0, "1:a 2:b 3:c 4:d 5:e"},
      {"first to top", {1, 2, 3, 4, 5}, 'a', SwapKind::ToTop, 0, "1:a 2:b 3:c 4:d 5:e"},
      {"third up", {1, 2, 3, 4, 5}, 'c', SwapKind::UpOne, 0, "1:a 2:c 3:b 4:d 5:e"},
      {"third down", {1, 2, 3, 4, 5}, 'c', SwapKind::DownOne, 0, "1:a 2:b 3:d 4:c 5:e"},
      {"third to top", {1, 2, 3, 4, 5}, 'c', SwapKind::ToTop, 0, "1:c 2:a 3:b 4:d 5:e"},
      {"second to bottom", {1, 2, 3, 4, 5}, 'b', SwapKind::ToBottom, 0, "1:a 2:c 3:d 4:e 5:b"},
      {"after an insert", {1, 2, 3, 4, 5}, 'e', SwapKind::AfterInsert, 2, "1:a 2:b 3:e 4:c 5:d"},
      {"gaps are kept", {2, 4, 6, 8, 10}, 'd', SwapKind::ToTop, 0, "2:d 4:a 6:b 8:c 10:e"},
      {"a neighbour at 0 stays", {0, 2, 3, 4, 5}, 'b', SwapKind::UpOne, 0, "0:a 2:b 3:c 4:d 5:e"},
      {"nothing passes a 0", {0, 2, 3, 4, 5}, 'd', SwapKind::ToTop, 0, "0:a 2:d 3:b 4:c 5:e"},
  };
  int album = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case uses its own album, so songs from earlier cases never join its run.
    ++album;
    std::vector<Song> list;
    for (size_t i = 0; i < c.tracks.size(); ++i) {
      static const char* const titles[] = {"a", "b", "c", "d", "e"};
      // Song IDs are album * 10 + index, so the third case uses IDs 30 to 34.
      list.push_back({album * 10 + int(i), album, 1, c.tracks[i], titles[i]});
    }
    // A song on side 2 checks that the move never leaves side 1.
    list.push_back({album * 10 + 9, album, 2, 1, "other side"});
    songs(list);
    // 'c' - 'a' is 2, so moving c in the fourth case loads song 42.
    MUS.ID = album * 10 + (c.moving - 'a');
    ASSERT_TRUE(Cantorix.get(Cantorix.KeyID).ok());
    bool ended = false;
    ASSERT_TRUE(test::runOnThread([&] { SwapMove(Cantorix, Cantorix.KeyAlbumID, c.kind, c.floor); }, &ended));
    // Any message texts shown are printed if the body did not finish.
    ASSERT_TRUE(ended) << test::messageTexts().join("|").toStdString();
    EXPECT_EQ(run(album, 1), c.after);
    EXPECT_EQ(run(album, 2), "1:other side");
  }
}

TEST_F(AlbumForm, ARunWithNoSpareNumberIsNotMoved) {
  // Two songs numbered 254 and 255. The expected message names track 255 at the Put Swap Out
  // section, and both songs must keep their numbers.
  songs({{1, 1, 1, 254, "a"}, {2, 1, 1, 255, "b"}});
  MUS.ID = 2;
  ASSERT_TRUE(Cantorix.get(Cantorix.KeyID).ok());
  bool ended = false;
  // The result is not asserted here: the thread waits on the error message, which is answered
  // below.
  test::runOnThread([] { SwapMove(Cantorix, Cantorix.KeyAlbumID, SwapKind::UpOne); }, &ended);
  const QString text = test::messageTexts().join("|");
  EXPECT_TRUE(text.startsWith("Record swap error: \n")) << text.toStdString();
  EXPECT_TRUE(
      text.contains("Cantorix, MUS:KeyAlbumID\nKey Field MUS:AlbumID = 1\nKey Field MUS:Side = 1\n"
                    "Key Field MUS:TrackNumber = 255\nSection = Put Swap Out\n"))
      << text.toStdString();
  ASSERT_TRUE(test::answer("OK", "Record swap error"));
  ASSERT_TRUE(test::runUntil([&ended] { return ended; }));
  EXPECT_EQ(run(1, 1), "254:a 255:b");
}

TEST_F(AlbumForm, TheMoveButtonsActOnTheHighlightedSong) {
  album(1, "Disintegration");
  songs({{1, 1, 1, 1, "a"}, {2, 1, 1, 2, "b"}, {3, 1, 1, 3, "c"}, {4, 1, 1, 4, "d"}, {5, 1, 1, 5, "e"}});
  call(ChangeRecord, 1);
  test::chooseTab(form(), "Songs");
  // Row 2 is c; moving it to the top gives c track 1 and moves a and b down one.
  test::clickRow(form(), 2);
  test::click(test::buttonWithTip(form(), "Move record to the top"));
  EXPECT_EQ(run(1, 1), "1:c 2:a 3:b 4:d 5:e");
  EXPECT_EQ(titlesShown(), QStringList({"c", "a", "b", "d", "e"}));
  EXPECT_EQ(test::listSelection(form()), 0) << "the moved song stays highlighted";
  // c stays highlighted at row 0, so moving it down one swaps it with a.
  test::click(test::buttonWithTip(form(), "Move record down one"));
  EXPECT_EQ(run(1, 1), "1:a 2:c 3:b 4:d 5:e");
  press("Cancel");
  ASSERT_TRUE(finished());
}

TEST_F(AlbumForm, DeletingASongClosesTheGapOnItsSideOnly) {
  album(1, "Disintegration");
  songs({{1, 1, 1, 1, "a"},
         {2, 1, 1, 2, "b"},
         {3, 1, 1, 3, "c"},
         {4, 1, 1, 4, "d"},
         {5, 1, 1, 5, "e"},
         {6, 1, 2, 1, "f"},
         {7, 1, 2, 2, "g"}});
  call(ChangeRecord, 1);
  test::chooseTab(form(), "Songs");
  // Row 2 is c. Side 1 closes up to 1..4 while side 2 keeps 1:f 2:g, and the list falls from 7
  // rows to 6.
  test::clickRow(form(), 2);
  press("&Delete");
  ASSERT_TRUE(test::answer("OK", "Press OK to confirm deletion"));
  ASSERT_TRUE(test::runUntil([this] { return titlesShown().size() == 6; }));
  EXPECT_EQ(run(1, 1), "1:a 2:b 3:d 4:e");
  EXPECT_EQ(run(1, 2), "1:f 2:g");
  press("&OK");
  ASSERT_TRUE(finished());
}

TEST_F(AlbumForm, ASongAddedStandsAfterTheHighlightedOne) {
  album(1, "Disintegration");
  songs({{1, 1, 1, 1, "a"}, {2, 1, 1, 2, "b"}, {3, 1, 1, 3, "c"}, {4, 1, 1, 4, "d"}});
  call(ChangeRecord, 1);
  test::chooseTab(form(), "Songs");
  // Row 1 is b, so the new song takes track 3, and c and d move to 4 and 5.
  test::clickRow(form(), 1);
  press("&Add");
  ASSERT_TRUE(test::waitForWindow("Adding Information"));
  QWidget* song = test::window("Adding Information");
  EXPECT_EQ(static_cast<QLineEdit*>(test::fieldByPrompt(song, "&Album:"))->text(), "Disintegration")
      << "the song takes the album's fields";
  test::enter(test::fieldByPrompt(song, "&Title:"), "new");
  test::click(test::button(song, "&OK"));
  ASSERT_TRUE(test::runUntil([] { return !test::window("Adding Information"); }));
  EXPECT_EQ(run(1, 1), "1:a 2:b 3:new 4:c 5:d");
  EXPECT_EQ(titlesShown().value(test::listSelection(form())), "new");
  press("&OK");
  ASSERT_TRUE(finished());
}

TEST_F(AlbumForm, AssigningByFileNumberTakesItsMediaAndFileNumberInAnyCase) {
  // Songs by media and file number: CD a12, CD A12, CD a123, CD b6, LP a12.
  songs({{1, 0, 1, 1, "one", "a12"},
         {2, 0, 1, 2, "two", "A12"},
         {3, 0, 1, 3, "three", "a123"},
         {4, 0, 1, 4, "four", "b6"},
         {5, 0, 1, 5, "five", "a12", "LP"}});
  const struct {
    int album;
    const char* fileNumber;
    const char* media;
    const char* caption;
    const char* text;
    std::vector<int> taken;
  } cases[] = {
      {1, "a12", "CD", "Process complete.", "2 songs assigned.", {1, 2}},
      {2, "b5", "CD", "Process failed.", "No songs with that file number were found.", {}},
      {3, "c1", "CD", "Process failed.", "No songs with that media type were found.", {}},
      {4, "z9", "LP", "Process failed.", "No songs with that media type and file number were found.", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fileNumber);
    // The album's title and file number are both the case's file number.
    album(c.album, c.fileNumber, c.fileNumber, c.media);
    // Only the first case matches: CD a12 and A12 are taken regardless of case, while a123 and the
    // LP a12 are not. The others each expect their own failure text.
    call(ChangeRecord, c.album);
    test::chooseTab(form(), "Songs");
    press("Re-assign Songs");
    ASSERT_TRUE(
        test::answer("Yes", QString("Do you want to assign all songs with file number \"%1\" and media type "
                                    "\"%2\" to this album?")
                                .arg(c.fileNumber, c.media)));
    // Answering the question leads to a second box whose caption gives the outcome.
    ASSERT_TRUE(test::runUntil([] { return test::messageBox(); }));
    EXPECT_EQ(test::messageBox()->windowTitle(), c.caption);
    ASSERT_TRUE(test::answer("OK", c.text));
    // The list shows exactly the songs taken, none after a failure.
    EXPECT_EQ(titlesShown().size(), c.taken.size());
    for (int id : c.taken)
      EXPECT_EQ(albumOf(id), QString::number(c.album));
    press("&OK");
    ASSERT_TRUE(finished());
  }
  EXPECT_EQ(albumOf(3), "0") << "a123 is not a12";
  EXPECT_EQ(albumOf(5), "0") << "another media";
}

TEST_F(AlbumForm, ASongDroppedFromASongsBrowseIsCopiedIntoTheAlbum) {
  album(1, "Disintegration");
  album(2, "Pornography");
  songs({{1, 1, 1, 1, "Plainsong"}, {2, 2, 1, 1, "One Hundred Years"}});
  // The browse runs on its own thread and stays open beside the form as the drag source.
  rt::start(BrowseSongs);
  ASSERT_TRUE(test::waitForWindow("Songs - 2 entries"));
  QWidget* browse = test::window("Songs - 2 entries");
  call(ChangeRecord, 1);
  test::chooseTab(form(), "Songs");
  test::dragRow(browse, 0, form());  // by artist and title: One Hundred Years, then Plainsong
  ASSERT_TRUE(test::runUntil([this] { return titlesShown().size() == 2; }));
  EXPECT_EQ(titlesShown(), QStringList({"Plainsong", "One Hundred Years"}));
  EXPECT_EQ(albumOf(2), "2") << "the song dropped stays where it was";
  EXPECT_EQ(albumOf(3), "1") << "its copy, numbered above the songs there are, joins the album";
  // Row 1 is Plainsong, which already belongs to album 1, so dropping it must add nothing.
  test::dragRow(browse, 1, form());
  test::settle();
  EXPECT_EQ(Cantorix.records(), 3) << "a song of this album dropped again changes nothing";
  press("&OK");
  ASSERT_TRUE(finished());
  browse->close();
}

TEST_F(AlbumForm, ANewAlbumGivenUpTakesItsNewSongsAlongAndGivesTheOthersBack) {
  album(1, "Pornography", "old");
  // Songs 1 and 3 belong to album 1 and song 2 to none; only songs 1 and 2 have file number K9.
  songs(
      {{1, 1, 1, 1, "One Hundred Years", "K9"}, {2, 0, 1, 1, "Lone", "K9"}, {3, 1, 1, 2, "Elsewhere", "Z1"}});
  call(InsertRecord);
  ASSERT_TRUE(form());
  test::enter(field("&Artist:"), "Cure");
  test::enter(field("A&lbum:"), "Bootleg");
  test::enter(field("&File Number:"), "K9");
  test::chooseTab(form(), "Songs");
  // Copy, Change and Delete need a song to act on and are off while the list is empty.
  for (const char* needsSongs : {"Cop&y", "&Change", "&Delete"})
    EXPECT_FALSE(test::button(form(), needsSongs)->isEnabled()) << needsSongs << " on an empty list";
  press("Re-assign Songs");
  ASSERT_TRUE(test::answer("Yes", "Do you want to assign all songs"));
  // Songs 1 and 2 match K9 on CD; song 1 is taken from album 1.
  ASSERT_TRUE(test::answer("OK", "2 songs assigned."));
  EXPECT_TRUE(test::button(form(), "&Change")->isEnabled());
  press("&Add");
  ASSERT_TRUE(test::waitForWindow("Adding Information"));
  QWidget* song = test::window("Adding Information");
  test::enter(test::fieldByPrompt(song, "&Title:"), "made here");
  test::click(test::button(song, "&OK"));
  ASSERT_TRUE(test::runUntil([this] { return titlesShown().size() == 3; }));
  // The new album is already stored while its form is still open.
  EXPECT_EQ(Album.records(), 2);

  // Cancel is expected to undo all of it: the album, the song added, and each taken song's earlier
  // album.
  press("Cancel");
  ASSERT_TRUE(finished());
  EXPECT_EQ(response, RequestCancelled);
  EXPECT_EQ(Album.records(), 1) << "the new album is gone";
  EXPECT_EQ(Cantorix.records(), 3) << "and the song made for it";
  EXPECT_EQ(albumOf(1), "1") << "a song taken from another album goes back to it";
  EXPECT_EQ(albumOf(2), "0") << "a song that had no album has none again";
  EXPECT_EQ(albumOf(3), "1");
}

TEST_F(AlbumForm, EditAllSongsGoesThroughTheSongsUntilAFormIsNotClosedWithOk) {
  album(1, "Disintegration");
  // By side and track the order is a (side 1, track 1), b (side 1, track 2), then c on side 2.
  songs({{1, 1, 2, 1, "c"}, {2, 1, 1, 2, "b"}, {3, 1, 1, 1, "a"}});
  call(ChangeRecord, 1);
  test::chooseTab(form(), "Songs");
  press("Edit All Son&gs");
  QStringList seen;
  // OK on the first song form leads to the next song. Cancel on the second ends the round, so c is
  // never shown.
  for (const char* button : {"&OK", "Cancel"}) {
    ASSERT_TRUE(test::waitForWindow("Changing Information"));
    QWidget* song = test::window("Changing Information");
    seen << static_cast<QLineEdit*>(test::fieldByPrompt(song, "&Title:"))->text();
    test::click(test::button(song, button));
    // The next form may reuse the same window title, so this waits until no form is shown or its
    // title field has changed.
    ASSERT_TRUE(test::runUntil([&seen] {
      QWidget* next = test::window("Changing Information");
      return !next || static_cast<QLineEdit*>(test::fieldByPrompt(next, "&Title:"))->text() != seen.last();
    }));
  }
  test::settle();
  EXPECT_EQ(seen, QStringList({"a", "b"})) << "by side and track";
  EXPECT_FALSE(test::window("Changing Information")) << "a cancelled song form ends the round";
  press("&OK");
  ASSERT_TRUE(finished());
}

TEST_F(AlbumForm, TheDittoKeyRecallsTheLastSavedAlbumsFields) {
  album(1, "Disintegration", "A1");
  album(2, "Pornography");
  // Saving album 1 unchanged makes its fields the ones the ditto key recalls on album 2.
  call(ChangeRecord, 1);
  press("&OK");
  ASSERT_TRUE(finished());
  call(ChangeRecord, 2);
  QWidget* fileNumber = field("&File Number:");
  fileNumber->setFocus();
  test::pressKey(fileNumber, Qt::Key_Apostrophe, Qt::ControlModifier);
  EXPECT_EQ(static_cast<QLineEdit*>(fileNumber)->text(), "A1");
  test::chooseTab(form(), "Notes");
  QWidget* notes = form()->findChild<QPlainTextEdit*>();
  notes->setFocus();
  test::pressKey(notes, Qt::Key_Apostrophe, Qt::ControlModifier);
  EXPECT_EQ(static_cast<QPlainTextEdit*>(notes)->toPlainText(), "") << "notes take no part";
  press("Cancel");
  ASSERT_TRUE(finished());
}

TEST_F(AlbumForm, AnotherStationsChangeIsShownAndNotOverwritten) {
  album(1, "Disintegration");
  call(ChangeRecord, 1);
  // Changes the stored title behind the open form and raises _chg, as another station's save
  // would.
  ASSERT_EQ(test::RawDatabase("kvxalbum.tps")
                .exec("UPDATE data SET Album = 'Their title', _chg = _chg + 1 WHERE AlbumID = 1"),
            SQLITE_OK);
  test::enter(field("&File Number:"), "B12");
  press("&OK");
  // The first OK is refused, and the form then shows the other station's title.
  ASSERT_TRUE(test::answer("OK", "This record was changed by another station."));
  ASSERT_TRUE(form());
  EXPECT_EQ(static_cast<QLineEdit*>(field("A&lbum:"))->text(), "Their title");
  // The file number is entered again before the second OK, which keeps their title and saves B12.
  test::enter(field("&File Number:"), "B12");
  press("&OK");
  ASSERT_TRUE(finished());
  EXPECT_EQ(albumField(1, "Album"), "Their title");
  EXPECT_EQ(albumField(1, "FileNumber"), "B12");
}

TEST_F(AlbumForm, FieldsRefuseWhatTheAlbumCannotHold) {
  album(1, "Disintegration");
  call(ChangeRecord, 1);
  // A media name not in the Media file is refused with a message.
  test::enter(field("&Media:"), "Wax cylinder");
  ASSERT_TRUE(test::answer("OK", "The value for Media must be found in the Media file."));
  // Lower case is accepted and shown as the list spells it.
  test::enter(field("&Media:"), "lp");
  EXPECT_EQ(static_cast<QComboBox*>(field("&Media:"))->currentText(), "LP") << "as the list spells it";
  test::enter(field("&Category:"), "rock");
  test::chooseTab(form(), "Other");
  // Rating must be 0 to 10; 11 is refused on entry and again on OK.
  test::enter(field("Rating:"), "11");
  ASSERT_TRUE(test::answer("OK", "The value of Rating must be between 0 and 10."));
  press("&OK");
  ASSERT_TRUE(test::answer("OK", "The value of Rating must be between 0 and 10."));
  test::enter(field("Rating:"), "0");
  press("&OK");
  ASSERT_TRUE(finished());
  EXPECT_EQ(albumField(1, "Media"), "LP");
  EXPECT_EQ(albumField(1, "CategoryID"), "1");
  EXPECT_EQ(albumField(1, "Rating"), "0");
}

TEST_F(AlbumForm, AssociatedFilesArePlayedAndOpenedByNameOnly) {
  // Neither file holds what its extension claims, so playing fails and the picture cannot be
  // shown.
  test::writeFile(ws.file("song.wav"), "not a sound");
  test::writeFile(ws.file("cover.png"), "not a picture");
  album(1, "Disintegration");
  call(ChangeRecord, 1);
  test::chooseTab(form(), "Associated Files");
  EXPECT_FALSE(test::button(form(), "Play WAV file")->isEnabled()) << "no file named yet";

  test::click(test::buttonWithTip(form(), "Browse and select"));
  ASSERT_TRUE(test::chooseFile(ws.file("song.wav")));
  EXPECT_EQ(static_cast<QLineEdit*>(field("WAV/MP3 File:"))->text(), ws.file("song.wav"));
  ASSERT_TRUE(test::button(form(), "Play WAV file")->isEnabled());
  press("Play WAV file");
  ASSERT_TRUE(test::answer("OK", "Could not play " + ws.file("song.wav") + "."));

  QStringList opened;
  // Replaced so nothing is launched: each path handed on is recorded and reported opened.
  desktop::setFileOpener([&opened](const QString& path) {
    opened << path;
    return true;
  });
  press("Open using Windows Explorer");
  EXPECT_EQ(opened, QStringList({ws.file("song.wav")}));

  // A file that does not exist: playing reports failure and the opener is not called again.
  test::enter(field("WAV/MP3 File:"), ws.file("-gone; rm x.wav"));
  press("Play using associated player (Windows Explorer File Type)");
  ASSERT_TRUE(test::answer("OK", "Could not play " + ws.file("-gone; rm x.wav") + "."));
  EXPECT_EQ(opened.size(), 1) << "a missing file is not handed on";

  test::enter(field("Image:"), ws.file("cover.png"));
  EXPECT_TRUE(test::messageTexts().isEmpty()) << "a broken picture shows an empty box";
  press("&OK");
  ASSERT_TRUE(finished());
  EXPECT_EQ(albumField(1, "AssociatedImage"), ws.file("cover.png"));
}

TEST(FileDialogFilters, PatternsMatchInAnyLetterCase) {
  test::Workspace ws;
  for (const char* name : {"a.wav", "B.WAV", "c.Mp3", "d.txt"})
    test::writeFile(ws.file(name), "");
  // Descriptions and pattern lists alternate, separated by '|', so three pairs give three filters.
  const QStringList filters = rt::nameFilters("WAV Files|*.WAV|Sound Files|*.WAV;*.MP3|All Files|*.*");
  ASSERT_EQ(filters.size(), 3);
  const auto matching = [&ws](const QString& filter) {
    // Takes the patterns between the first '(' and the last character, then splits them on spaces.
    const QString patterns = filter.section('(', 1).chopped(1);
    return QDir(ws.dataDir()).entryList(patterns.split(' '), QDir::Files, QDir::Name);
  };
  // QDir::Name sorts with case, so B.WAV comes before a.wav.
  EXPECT_EQ(matching(filters[0]), QStringList({"B.WAV", "a.wav"}));
  EXPECT_EQ(matching(filters[1]), QStringList({"B.WAV", "a.wav", "c.Mp3"}));
  // *.* matches all four files, d.txt included.
  EXPECT_EQ(matching(filters[2]).size(), 4);
}

TEST_F(AlbumForm, ReadingTheCdFillsTheSideAndTheCddbIdentifier) {
  cdaudio::Script disc;
  // The scripted drive reports three tracks at these start frames, with the lead-out after them.
  for (int start : {150, 17510, 33275})
    disc.toc.tracks.push_back({start});
  disc.toc.leadOut = 45910;
  cdaudio::useDrive(cdaudio::scriptedDrive(disc));
  album(1, "Disintegration");
  songs({{1, 1, 1, 1, "Plainsong"}});
  call(ChangeRecord, 1);
  test::chooseTab(form(), "Songs");
  press("Read CD &Information");
  ASSERT_TRUE(test::runUntil([this] { return titlesShown().size() == 3; }));
  // The stored song stays track 1; tracks 2 and 3 are added with default titles.
  EXPECT_EQ(titlesShown(), QStringList({"Plainsong", "Track 2", "Track 3"}));
  test::chooseTab(form(), "Compact Disc");
  EXPECT_EQ(static_cast<QLineEdit*>(field("ID:"))->text().size(), 8);
  press("&OK");
  ASSERT_TRUE(finished());
  // The playing time is the one the CDDB identifier holds (its middle four hexadecimal digits).
  const QString xccd = albumField(1, "XCCD");
  // mid(2, 4) takes characters 2 to 5; read as hexadecimal and multiplied by 100, they must equal
  // TotalTime.
  EXPECT_EQ(albumField(1, "TotalTime"), QString::number(xccd.mid(2, 4).toInt(nullptr, 16) * 100))
      << xccd.toStdString();
}

TEST_F(AlbumForm, AnAssignmentConfirmedWhileAnotherWindowReadsAlbumsGoesToThisAlbum) {
  album(1, "Disintegration", "K9");
  album(2, "Pornography", "Z1");
  songs({{1, 0, 1, 1, "Lone", "K9"}});
  call(ChangeRecord, 1);
  test::chooseTab(form(), "Songs");
  press("Re-assign Songs");
  // While the question is open, another thread reads album 2 into its own buffer.
  ASSERT_TRUE(test::runUntil([] { return test::messageBox("Do you want to assign all songs"); }));
  bool read = false;
  rt::start([&read] {  // another window reading the other album meanwhile
    ALB.AlbumID = 2;
    read = Album.get(Album.KeyAlbumID).ok();
  });
  ASSERT_TRUE(test::runUntil([&read] { return read; }));
  ASSERT_TRUE(test::answer("Yes", "Do you want to assign all songs"));
  // The song still goes to album 1, and neither album's title changes.
  ASSERT_TRUE(test::answer("OK", "1 songs assigned."));
  EXPECT_EQ(albumOf(1), "1");
  press("&OK");
  ASSERT_TRUE(finished());
  EXPECT_EQ(albumField(1, "Album"), "Disintegration");
  EXPECT_EQ(albumField(2, "Album"), "Pornography");
}

}  // namespace
