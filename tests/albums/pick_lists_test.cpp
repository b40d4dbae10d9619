/*
 * Drives the album and song pick lists, and the song form's album default, through the UI driver,
 * checking what each list shows and highlights and what it leaves in the record buffers.
 * PickListTest::call sets SelectRecord and runs a list procedure on a thread of its own, then
 * waits for its window by title. The test then acts on that window, and returned() waits until the
 * thread has copied GlobalResponse and the album and song titles into the fixture.
 * DefaultFromAlbumTest opens a song form on song 1 the same way and reads the stored song back
 * once the form ends. Several tests run another browse beside an open list to check that its
 * reading does not change the list's result.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>

#include "albums/albums.h"
#include "platform/runtime/threads.h"
#include "songs/songs.h"
#include "storage/file_access.h"
#include "storage/records.h"
#include "storage/requests.h"
#include "tests/albums/album_catalogue.h"
#include "tests/support/ui_driver.h"

namespace {

// Fields are written by the list thread and read by the test thread only after done turns true.
// done starts true, so a test that never calls call() does not wait.
class PickListTest : public AlbumCatalogueTest {
 protected:
  // Calls `procedure` with the request select on a program thread of its own, as a form does, and
  // waits for `title`. What the thread's buffers hold when the list has returned is kept.
  QWidget* call(void (*procedure)(), const QString& title) {
    // Reset before the thread starts so that returned() cannot see the previous call's true.
    done = false;
    rt::start([this, procedure] {
      // The request is set on the new thread itself, just before the procedure runs, as a form
      // calling the list would.
      GlobalRequest = SelectRecord;
      procedure();
      // Copied before done is set, so the test reads them only after the list has returned, while
      // the thread's buffers still hold what the list left in them.
      response = GlobalResponse;
      albumLeft = ALB.Album.str();
      songLeft = MUS.Title.str();
      done = true;
    });
    EXPECT_TRUE(test::waitForWindow(title)) << title.toStdString();
    test::settle();
    return test::window(title);
  }
  bool returned() {
    // Reports whether done became true; tests assert on it, so a list that never returns stops the
    // test.
    return test::runUntil([this] { return done; });
  }

  // Chooses `row` as the user does: "&Select", Enter, a double click; or closes the list.
  static void choose(QWidget* list, const QString& how, int row) {
    // The row is clicked in every case, so closing is also tried with a row highlighted: the
    // caller's value must still come back.
    test::clickRow(list, row);
    if (how == "Enter")
      test::keyInList(list, Qt::Key_Return);
    else if (how == "double click")
      test::doubleClickRow(list, row);
    else
      test::click(test::button(list, how));
  }

  bool done = true;
  int response = 0;
  QString albumLeft, songLeft;
};

// Each way of ending the list, with the response it must give and whether the chosen album
// replaces the caller's.
const struct Choice {
  const char* how;
  int response;
  bool chosen;
} kChoices[] = {{"&Select", RequestCompleted, true},
                {"Enter", RequestCompleted, true},
                {"double click", RequestCompleted, true},
                {"Cl&ose", RequestCancelled, false}};

TEST_F(PickListTest, TheAlbumListReturnsTheChosenAlbumOrGivesTheCallerItsOwnBack) {
  albums({{"Cure", "Disintegration", "12", 2, "LP"}, {"ABBA", "Arrival", "9", 0, "CD"}});
  for (const Choice& c : kChoices) {
    SCOPED_TRACE(c.how);
    // Put back on each pass, so a closed list is seen to leave this value rather than an album
    // chosen on an earlier pass.
    ALB.Album = "The caller's album";
    QWidget* list = call(SelectAlbum, "Select An Album");
    ASSERT_TRUE(list);
    // Arrival is row 0 though it was given second: the list is in album order, so row 1, chosen
    // next, is Disintegration.
    EXPECT_EQ(test::listRows(list).at(0).mid(0, 4), QStringList({"Arrival", "ABBA", "9", "CD"}));
    choose(list, c.how, 1);
    ASSERT_TRUE(returned());
    EXPECT_EQ(response, c.response);
    EXPECT_EQ(albumLeft, c.chosen ? "Disintegration" : "The caller's album");
  }
}

TEST_F(PickListTest, ATypedLetterStepsToTheNextAlbumBeginningWithIt) {
  std::vector<AlbumRow> rows = {{"Michael Jackson", "Bad"},
                                {"ABBA", "Arrival"},
                                {"Joni Mitchell", "Blue"},
                                {"ABBA", "abba Gold"},
                                {"Zed", "Zzz"}};
  // Enough albums between them that the last is beyond the first page.
  static std::vector<QByteArray> names;
  // "Middle 00" to "Middle 59"; padding to two digits with '0' keeps text order and number order
  // the same.
  for (int i = 0; i < 60; ++i) {
    names.push_back(QString("Middle %1").arg(i, 2, 10, QChar('0')).toUtf8());
    // Only constData() is passed, so the bytes must outlive rows; the static vector keeps them.
    rows.push_back({"Various", names.back().constData()});
  }
  albums(rows);
  QWidget* list = call(SelectAlbum, "Select An Album");
  ASSERT_TRUE(list);
  // The steps run in order, each from where the last one left the highlight. "a" and "A" step
  // alike, so letters match in either case.
  const struct {
    const char* tab;
    const char* typed;
    int column;
    const char* highlighted;
  } steps[] = {{"Album", "a", 0, "Arrival"},    // after "abba Gold", the first row
               {"Album", "A", 0, "abba Gold"},  // from the first again after the last
               {"Album", "b", 0, "Bad"},
               {"Album", "b", 0, "Blue"},
               {"Album", "q", 0, "Blue"},  // none begins with it: the highlight stays
               {"Album", "z", 0, "Zzz"},   // on a later page
               {"Artist", "m", 1, "Michael Jackson"}};
  for (const auto& s : steps) {
    ASSERT_TRUE(test::chooseTab(list, s.tab));
    test::typeInList(list, s.typed);
    // The tab and the letter are added to the failure message.
    EXPECT_EQ(highlighted(list, s.column), s.highlighted) << s.tab << " " << s.typed;
  }
  // The Artist step left the highlight on Michael Jackson's row, so Enter returns that row's
  // album, Bad.
  test::keyInList(list, Qt::Key_Return);
  ASSERT_TRUE(returned());
  EXPECT_EQ(albumLeft, "Bad");
}

// The song list, with a songs browse open and reading beside it while the list waits for its
// categories list: what the list shows and returns is its own.
TEST_F(PickListTest, TheSongListFollowsTheCurrentCategoryAndReturnsTheChosenSong) {
  // Category ids 2, 1, 2, 0. Shown by artist (ABBA, Blur, Cure, Zappa), they give the expected
  // Jazz, Rock, Rock and empty names below: 1 is Jazz, 2 is Rock and 0 has no name.
  songs({{"Cure", "Lullaby", "Disintegration", 2},
         {"ABBA", "Waterloo", "Waterloo", 1},
         {"Blur", "Song 2", "Blur", 2},
         {"Zappa", "Peaches", "", 0}});
  MUS.Title = "The caller's song";
  CAT.CategoryID = 2;  // Rock is current on the caller's thread
  QWidget* list = call(SelectFileNumber, "Browse Music Database - 4 entries");
  ASSERT_TRUE(list);
  EXPECT_EQ(column(list, 6), QStringList({"Jazz", "Rock", "Rock", ""})) << "the name of each song's category";
  ASSERT_TRUE(test::chooseTab(list, "By Category"));
  // Only category 2's songs, read from the caller's thread: Blur's Song 2, then Cure's Lullaby.
  EXPECT_EQ(column(list, 1), QStringList({"Song 2", "Lullaby"}));

  test::click(test::button(list, "&Select Category"));
  ASSERT_TRUE(test::waitForWindow("Categories"));
  rt::start(BrowseSongs);  // another window, busy reading songs while the lists wait
  ASSERT_TRUE(test::waitForWindow("Songs - 4 entries"));
  // End moves that browse to its last song, so its thread reads a different song while the
  // category list is still open.
  test::keyInList(test::window("Songs - 4 entries"), Qt::Key_End);
  test::clickRow(test::window("Categories"), 0);  // Jazz
  test::click(test::button(test::window("Categories"), "&Select"));
  ASSERT_TRUE(test::runUntil([] { return !test::window("Categories"); }));
  test::settle();
  // Only Waterloo has category 1 (Jazz). The unchanged title shows the list still counts its own
  // four entries.
  EXPECT_EQ(column(list, 1), QStringList({"Waterloo"}));
  EXPECT_EQ(list->windowTitle(), "Browse Music Database - 4 entries");

  test::keyInList(list, Qt::Key_Return);
  ASSERT_TRUE(returned());
  EXPECT_EQ(response, RequestCompleted);
  EXPECT_EQ(songLeft, "Waterloo");

  // Reset so the cancelled second call is seen to give back this value and not Waterloo.
  MUS.Title = "The caller's song";
  list = call(SelectFileNumber, "Browse Music Database - 4 entries");
  ASSERT_TRUE(list);
  // The typed letter finds Zappa in column 0 and is kept in the Locator field.
  test::typeInList(list, "z");
  EXPECT_EQ(highlighted(list, 0), "Zappa");
  EXPECT_EQ(qobject_cast<QLineEdit*>(test::fieldByPrompt(list, "Locator:"))->text(), "z");
  test::click(test::button(list, "Cl&ose"));
  ASSERT_TRUE(returned());
  EXPECT_EQ(response, RequestCancelled);
  EXPECT_EQ(songLeft, "The caller's song");
}

// A song form over the album catalogue, with two albums and one song by Robert Smith in category
// 1.
class DefaultFromAlbumTest : public PickListTest {
 protected:
  void SetUp() override {
    PickListTest::SetUp();
    ConnectAlbums();
    // The first album fills every field the default can carry, including the notes text that
    // storedSong later expects.
    ASSERT_NO_FATAL_FAILURE(albums({{"Cure", "Disintegration", "A-12", 2, "LP", 32640, "Fiction Records"},
                                    {"ABBA", "Arrival", "9", 0, "CD"}}));
    ASSERT_NO_FATAL_FAILURE(songs({{"Robert Smith", "Lullaby", "", 1}}));
    // The first test expects side 2 stored after an album is chosen; the test that closes the list
    // expects 0.
    GLO::Side = 2;
  }
  // Opens the song form on song 1 as a browse does.
  QWidget* openForm() {
    // formDone turns true only after UpdateSong returns and Cantorix is closed on that thread.
    formDone = false;
    rt::start([this] {
      EXPECT_TRUE(OpenFile(Cantorix));
      MUS.ID = 1;
      // Song 1 is read into the form thread's buffer before UpdateSong runs with ChangeRecord.
      EXPECT_TRUE(Cantorix.get(Cantorix.KeyID).ok());
      GlobalRequest = ChangeRecord;
      UpdateSong();
      CloseFile(Cantorix);
      formDone = true;
    });
    EXPECT_TRUE(test::waitForWindow("Changing Information"));
    return test::window("Changing Information");
  }
  static QString shown(QWidget* form, const char* prompt) {
    QWidget* field = test::fieldByPrompt(form, prompt);
    if (auto* combo = qobject_cast<QComboBox*>(field)) return combo->currentText();
    auto* line = qobject_cast<QLineEdit*>(field);
    return line ? line->text() : QString("<none>");
  }
  // The stored song: artist/album/media/file number/category/album number/side/notes.
  static QString storedSong() {
    // Opens and closes Cantorix itself, so it can run after the form's thread has closed the file.
    EXPECT_TRUE(OpenFile(Cantorix));
    MUS.ID = 1;
    EXPECT_TRUE(Cantorix.get(Cantorix.KeyID).ok());
    // The four-string arg() fills %1 to %4, and each following arg() fills the lowest placeholder
    // left, %5 to %8 in turn.
    const QString text = QString("%1/%2/%3/%4/%5/%6/%7/%8")
                             .arg(MUS.Artist.str(), MUS.Album.str(), MUS.Media.str(), MUS.FileNumber.str())
                             .arg(qint64(MUS.CategoryID))
                             .arg(qint32(MUS.AlbumID))
                             .arg(int(MUS.Side))
                             .arg(MUS.Notes.str());
    CloseFile(Cantorix);
    return text;
  }

  bool formDone = true;
};

// The album list waits while an albums browse reads every album beside it: the form takes the
// album the user chose.
TEST_F(DefaultFromAlbumTest, TheChosenAlbumOverwritesTheSongsAlbumFields) {
  QWidget* form = openForm();
  ASSERT_TRUE(form);
  test::click(test::button(form, "Default with Album Information"));
  ASSERT_TRUE(test::waitForWindow("Select An Album"));
  QWidget* list = test::window("Select An Album");
  rt::start(BrowseAlbums);
  ASSERT_TRUE(test::waitForWindow("Albums - 2 entries"));
  test::keyInList(test::window("Albums - 2 entries"), Qt::Key_End);  // ends on "Disintegration"
  // Row 1 is Disintegration, as the album list is in album order.
  test::clickRow(list, 1);
  test::click(test::button(list, "&Select"));
  ASSERT_TRUE(test::runUntil([] { return !test::window("Select An Album"); }));
  test::settle();
  EXPECT_EQ(shown(form, "&Artist:"), "Cure");
  EXPECT_EQ(shown(form, "&Album:"), "Disintegration");
  EXPECT_EQ(shown(form, "&File Number:"), "A-12");
  EXPECT_EQ(shown(form, "&Category:"), "Rock");
  EXPECT_EQ(shown(form, "&Media:"), "LP");
  EXPECT_EQ(shown(form, "&Title:"), "Lullaby") << "not an album field";
  test::click(test::button(form, "&OK"));
  ASSERT_TRUE(test::runUntil([this] { return formDone; })) << test::messageTexts().join('|').toStdString();
  // Besides the shown fields, the album ID 1, the album's notes text and side 2 are stored.
  EXPECT_EQ(storedSong(), "Cure/Disintegration/LP/A-12/2/1/2/Fiction Records");
}

TEST_F(DefaultFromAlbumTest, ClosingTheAlbumListChangesNothing) {
  QWidget* form = openForm();
  ASSERT_TRUE(form);
  test::click(test::button(form, "Default with Album Information"));
  ASSERT_TRUE(test::waitForWindow("Select An Album"));
  test::click(test::button(test::window("Select An Album"), "Cl&ose"));
  ASSERT_TRUE(test::runUntil([] { return !test::window("Select An Album"); }));
  EXPECT_EQ(shown(form, "&Artist:"), "Robert Smith");
  EXPECT_EQ(shown(form, "&Category:"), "Jazz");
  test::click(test::button(form, "&OK"));
  ASSERT_TRUE(test::runUntil([this] { return formDone; }));
  // Reads as category 1, album 0, side 0 and empty notes: the song's own values stay when the list
  // is closed.
  EXPECT_EQ(storedSong(), "Robert Smith//CD//1/0/0/");
}

}  // namespace
