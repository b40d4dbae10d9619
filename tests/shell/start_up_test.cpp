/*
 * Starts the whole program in an empty or prepared working directory and checks what start-up
 * does. The tests cover the files it creates, the default media, the album question, a foreign
 * data file, the chosen start-up windows, the query wizard's store and texts, and ending on
 * SIGTERM. Some tests write records straight into the data files through the record classes before
 * start(). Others read files back after exit(), so the program and the test never hold a file open
 * at the same time.
 */
#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QTableView>
#include <csignal>

#include "platform/querywizard/query_wizard.h"
#include "platform/runtime/threads.h"
#include "shell/shell.h"
#include "storage/records.h"
#include "tests/shell/program_fixture.h"
#include "tests/support/ui_driver.h"

namespace {

using test::ProgramTest;

// The media are read by position, so the list gives the records in their stored order.
QStringList mediaInFileOrder() {
  QStringList names;
  Media.setByPosition();
  while (Media.next().ok())
    names << MED.Media.str();
  return names;
}

// Adds a song to the songs file of the working directory before the program starts.
void addSongBeforeStart(const char* title, const char* album = "", const char* artist = "") {
  // Called before start(); the songs file is created and opened here and holds only this one song.
  ASSERT_TRUE(Cantorix.create().ok());
  ASSERT_TRUE(Cantorix.open().ok());
  MUS.clear();
  MUS.Title = title;
  MUS.Album = album;
  MUS.Artist = artist;
  MUS.ID = 1;
  ASSERT_TRUE(Cantorix.add().ok());
  // The file is closed so the program opens it on its own when it starts.
  Cantorix.close();
}

TEST_F(ProgramTest, AFirstStartInAnEmptyFolderCreatesEverythingAndOpensNoWindow) {
  ASSERT_TRUE(start());
  ASSERT_TRUE(waitForSplashToClose());
  test::settle();
  // Each database file exists on disk after the first start.
  for (files::File* f : databaseFiles())
    EXPECT_TRUE(QFile::exists(f->path())) << f->name().toStdString();
  // The default media in the order they were written.
  EXPECT_EQ(mediaInFileOrder(),
            QStringList({"CD", "LP", "EP", "7\" Single", "CD Single", "Cassette (Dolby B)",
                         "Cassette (Dolby C)", "Cassette (Dolby S)", "Cassette (DBX)", "Cassette (HX Pro)",
                         "Cassette (Prerecorde", "Other"}));
  EXPECT_EQ(test::windowTitles(), QStringList()) << "no question, no window besides the frame";
  EXPECT_EQ(setting("KVXPro98.INI", "Global Settings", "Version"), "1.8i");
  ASSERT_TRUE(exit());
  // The frame writes its size to POSITION.INI as it closes, so the check comes after exit().
  EXPECT_NE(setting("POSITION.INI", "Main", "Width"), "<missing>") << "the frame saves its place on closing";
}

TEST_F(ProgramTest, SongsWithoutAlbumsBringTheAlbumQuestionAtEveryStartUntilAnswered) {
  addSongBeforeStart("Imported");
  // Two runs, each answering No: the question comes back at the next start.
  for (int run = 0; run < 2; ++run) {
    ASSERT_TRUE(start());
    ASSERT_TRUE(test::runUntil([] { return test::messageBox("copy your album information") != nullptr; }));
    EXPECT_EQ(test::messageBox()->windowTitle(), "Album Database Empty");
    ASSERT_TRUE(test::answer("No"));
    ASSERT_TRUE(exit()) << "run " << run;
  }
  // "<missing>" shows that No left AutoAddToAlbums unwritten.
  EXPECT_EQ(setting("KVXPro98.INI", "Settings", "AutoAddToAlbums"), "<missing>");
}

TEST_F(ProgramTest, YesToTheAlbumQuestionMakesTheAlbumsAndTheQuestionIsNotAskedAgain) {
  addSongBeforeStart("Waterloo", "Gold", "ABBA");
  ASSERT_TRUE(start());
  // The question is answered while the splash may still be up, and only then is the splash
  // awaited.
  ASSERT_TRUE(test::answer("Yes", "copy your album information"));
  ASSERT_TRUE(waitForSplashToClose());
  EXPECT_EQ(setting("KVXPro98.INI", "Settings", "AutoAddToAlbums"), "1");
  ASSERT_TRUE(exit());
  // After exit the test opens the album file and reads its first record, made from the song's
  // album and artist.
  ASSERT_TRUE(Album.open().ok());
  ASSERT_TRUE(Album.next().ok());
  EXPECT_EQ(ALB.Album.str() + "/" + ALB.Artist.str(), "Gold/ABBA");
  Album.close();

  ASSERT_TRUE(start());
  ASSERT_TRUE(waitForSplashToClose());
  // At the second start an album exists, so no message shows.
  EXPECT_EQ(test::messageTexts(), QStringList()) << "an album exists now";
}

TEST_F(ProgramTest, SongsWithoutAlbumsBringNoQuestionAfterVersion51) {
  addSongBeforeStart("Waterloo", "Gold", "ABBA");
  // With the stored version set to "5.1", the same song brings no question.
  setSetting("KVXPro98.INI", "Global Settings", "Version", "5.1");
  ASSERT_TRUE(start());
  ASSERT_TRUE(waitForSplashToClose());
  EXPECT_EQ(test::messageTexts(), QStringList());
}

TEST_F(ProgramTest, AFileThatIsNotOursStopsTheStartWithoutTouchingIt) {
  // A file with the media file's name but foreign content. The thread is started directly, not
  // through start(), because no frame ever shows.
  test::writeFile(ws.file("kvxmedia.tps"), "someone else's file");
  programThread = rt::start(ProgramMain);
  ASSERT_TRUE(test::answer("OK", "File (Media) could not be opened."));
  ASSERT_TRUE(test::runUntil([this] { return !haltText.isEmpty(); }));
  // The halt is recorded by the fixture's handler instead of ending the test process.
  EXPECT_EQ(haltText, "Disk Error");
  // The file still holds exactly what the test wrote.
  EXPECT_EQ(test::readFile(ws.file("kvxmedia.tps")), "someone else's file");
  EXPECT_FALSE(frame());
}

TEST_F(ProgramTest, TheChosenStartUpWindowsOpenInOrderAfterTheSplash) {
  setSetting("KVXPro98.INI", "Settings", "SU_Albums", "1");
  setSetting("KVXPro98.INI", "Settings", "SU_Songs", "1");
  ASSERT_TRUE(start());
  ASSERT_TRUE(waitForSplashToClose());
  // On failure the open window titles and messages are printed.
  ASSERT_TRUE(test::waitForWindow("Albums - 0 entries"))
      << test::windowTitles().join("|").toStdString() << " / "
      << test::messageTexts().join("|").toStdString();
  // The songs window first, then the albums window.
  EXPECT_EQ(test::windowTitles().filter(" - 0 entries"),
            QStringList({"Songs - 0 entries", "Albums - 0 entries"}));
}

// The pack's own wording gives way to the program's, and the wizard shows it.
TEST_F(ProgramTest, StartUpHandsTheQueryWizardItsStoreAndItsTexts) {
  ASSERT_TRUE(start());
  // FileName is checked before the splash has closed.
  EXPECT_EQ(TCQW::FileName.str(), "KXVQUERY");
  // Pairs of a text id and the wording displayText must give. Id 38 keeps its '|' separators as
  // written, and id 100 gives an empty string.
  const std::pair<int, const char*> texts[] = {
      {1, "Is Equal To"},
      {9, "Does NOT Begin With"},
      {38,
       "This query is no longer valid because fields|and/or expressions were renamed or deleted from|the "
       "database after you created the query.| |You should go through the query and make the|necessary "
       "corrections to fix this query."},
      {71, "MS Sans Serif"},
      {80, "12"},
      {100, ""},
      {170, "2"},
      {219, "8"},
      {301, "Converting Data File Structure  -- Please Wait..."},
      {303, "Custom Query..."},
  };
  for (const auto& [id, text] : texts)
    EXPECT_EQ(TCQW::displayText(id), QString::fromUtf8(text)) << id;

  ASSERT_TRUE(waitForSplashToClose());
  ASSERT_TRUE(test::chooseMenu(frame(), {"&Browse", "&Songs"}));
  ASSERT_TRUE(test::waitForWindow("Songs - 0 entries"));
  test::click(test::button(test::window("Songs - 0 entries"), "&Search"));
  ASSERT_TRUE(test::waitForWindow("Saved Queries"));
  QWidget* list = test::window("Saved Queries");
  QAbstractButton* insert = test::button(list, "&Insert");
  ASSERT_TRUE(insert);
  EXPECT_EQ(insert->toolTip(), "Add a New Query");
  EXPECT_EQ(insert->statusTip(), "Add Query");
  test::click(insert);
  ASSERT_TRUE(test::waitForWindow("Query Wizard"));
  QWidget* wizard = test::window("Query Wizard");
  QStringList labels;
  for (QLabel* l : wizard->findChildren<QLabel*>())
    if (l->isVisible()) labels << l->text();
  EXPECT_EQ(labels,
            QStringList({"Field Selection", "(New Query)", "Select a field from the list below.", ""}));
  // The first row of the wizard's field list is "Category".
  EXPECT_EQ(test::listRows(wizard).front(), QStringList({"Category"}));
  for (QTableView* view : wizard->findChildren<QTableView*>())
    if (view->isVisible()) {
      EXPECT_EQ(view->model()->headerData(0, Qt::Horizontal), "Fields to Evaluate");
    }
  test::click(test::button(wizard, "Cancel"));
  test::click(test::button(list, "Close"));
  ASSERT_TRUE(test::runUntil([] { return !test::window("Saved Queries"); }));
}

TEST_F(ProgramTest, TheSystemEndingTheSessionClosesTheFrameTheNormalWay) {
  ASSERT_TRUE(start());
  ASSERT_TRUE(waitForSplashToClose());
  // SIGTERM is raised in the test's own process, and the program must answer it by closing the
  // frame, which saves its position.
  std::raise(SIGTERM);
  ASSERT_TRUE(test::runUntil([this] { return ended(); }));
  EXPECT_NE(setting("POSITION.INI", "Main", "XPosit"), "<missing>");
  // FrameThread is reset to 0 once the frame has ended.
  EXPECT_EQ(FrameThread, 0);
}

}  // namespace
