// The File Manager driven as a user drives it, on real files, with other windows and stations at
// work beside it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QTableView>

#include "exchange/exchange.h"
#include "platform/files/transaction.h"
#include "platform/runtime/threads.h"
#include "platform/settings/settings_file.h"
#include "songs/songs.h"
#include "storage/file_access.h"
#include "storage/records.h"
#include "storage/registration.h"
#include "storage/settings.h"
#include "tests/support/other_station.h"
#include "tests/support/raw_database.h"
#include "tests/support/ui_driver.h"
#include "tests/support/workspace.h"

namespace {

// Table descriptions, one per data file, in the order column 1 of the File Manager lists them.
const QStringList kLabels{"AddWizard", "Album",  "Cantorix", "Categories",      "EventLog",      "Fonts",
                          "KVXTips",   "Labels", "Media",    "PlaylistDetails", "PlaylistMaster"};

// Every test creates its files fresh and drives the File Manager on a thread of its own. TearDown
// closes any windows that are left and waits for the threads to end.
class FileManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before LoadPreferences so the preferences come from this file.
    SettingsFileName = "KVXPro98.INI";
    LoadPreferences();
    clearRecordBuffers();
    RegisterFilesWithUpgradePack();  // the example files of Fix are made from the announcements
    createFiles();
  }
  void TearDown() override {
    // Closes every window left open, such as the File Manager of a failed test, so its thread can
    // end.
    for (const QString& title : test::windowTitles())
      if (QWidget* w = test::window(title)) w->close();
    test::runUntil([] { return rt::liveThreads() == 0; });
    rt::abandonAll();
    // Cleared so the next test starts without this settings file name.
    SettingsFileName.clear();
  }
  static void createFiles() {
    // An ASSERT in a void helper returns only from the helper, so the caller goes on after a
    // failed create.
    for (files::File* f : databaseFiles())
      ASSERT_TRUE(f->create().ok());
  }
  // Works in a new folder of this name inside the test's data folder, with every file in it.
  QString enterFolder(const QString& name) {
    // mkpath and setCurrent are checked but not fatal. The files are then created in the new
    // current folder, which is where the File Manager looks for them.
    const QString folder = ws.dataDir() + "/" + name;
    EXPECT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(QDir::setCurrent(folder));
    createFiles();
    return folder;
  }
  // Adds count songs in one transaction. Artists repeat every 7 ids, and the notes hold notes
  // copies of the letter 'a' + id % 26, so id 27 gives 'b'.
  void songs(int count, int notes = 0) {
    ASSERT_TRUE(Cantorix.open().ok());
    ASSERT_TRUE(files::beginTransaction(2000, {&Cantorix}).ok());
    for (int id = 1; id <= count; ++id) {
      MUS.clear();
      MUS.ID = id;
      MUS.Artist = QString("Artist %1").arg(id % 7);
      MUS.Title = QString("Title %1").arg(id);
      MUS.Notes = QString(notes, QChar('a' + id % 26));
      ASSERT_TRUE(Cantorix.add().ok());
    }
    ASSERT_TRUE(files::commit().ok());
    // Closed again, so each test starts with the songs file shut.
    Cantorix.close();
  }
  // Starts the File Manager on its own thread and returns its window once events have settled.
  QWidget* open() {
    rt::start(FileManager);
    EXPECT_TRUE(test::waitForWindow("File Manager"));
    test::settle();
    return fm();
  }
  static QWidget* fm() { return test::window("File Manager"); }
  // Gathers one column of the list: 1 is the table description, 2 the record count and 3 the file
  // path.
  static QStringList column(int c) {
    QStringList out;
    for (const QStringList& row : test::listRows(fm()))
      out << row.value(c);
    return out;
  }
  // An unknown label gives -1, and records() then returns an empty string, because QList::value
  // answers an out-of-range index with a default value.
  static int row(const QString& label) { return int(column(1).indexOf(label)); }
  static QString records(const QString& label) { return column(2).value(row(label)); }
  // A row counts as tagged when its icon is shown, and the labels come back in list order.
  static QStringList tagged() {
    QStringList out;
    const std::vector<bool> icons = test::listIcons(fm());
    for (size_t i = 0; i < icons.size(); ++i)
      if (icons[i]) out << column(1).value(int(i));
    return out;
  }
  // Each click toggles the tag of its row.
  static void tag(const QStringList& labels) {
    for (const QString& label : labels)
      test::clickRow(fm(), row(label));
  }
  // Moves the highlight with the keyboard, which tags nothing.
  static void highlight(const QString& label) {
    // Home comes first so the number of Down presses equals the row number: Media, at row 8, takes
    // eight presses.
    test::keyInList(fm(), Qt::Key_Home);
    for (int i = 0; i < row(label); ++i)
      test::keyInList(fm(), Qt::Key_Down);
    ASSERT_EQ(test::listSelection(fm()), row(label));
  }
  // Presses an operation's button and waits until it has gone through every file.
  static void run(const QString& button) {
    test::click(test::button(fm(), button));
    finish();
  }
  // Waits until the operation under way has gone through every file.
  static void finish() {
    // The progress window stays up while files are left, so its going marks the end.
    EXPECT_TRUE(test::runUntil([] { return !test::window("Progress..."); }));
    test::settle();
  }
  // A songs browse on a thread of its own: the second window, busy while the File Manager waits.
  static QWidget* songsBrowse(int songs) {
    rt::start(BrowseSongs);
    const QString title = QString("Songs - %1 entries").arg(songs);
    EXPECT_TRUE(test::waitForWindow(title));
    return test::window(title);
  }
  // A single row in sqlite_master with that name means the index exists.
  static bool hasIndex(const QString& file, const QString& index) {
    test::RawDatabase raw(file);
    return raw.value("SELECT count(*) FROM sqlite_master WHERE name = '" + index + "'") == "1";
  }

  test::Workspace ws;
};

TEST_F(FileManagerTest, ListsEveryFileByDescriptionWithItsFullNameAndKeepsItsLayout) {
  QWidget* w = open();
  EXPECT_EQ(column(1), kLabels);
  // Counts show "?" until a file has been examined.
  EXPECT_EQ(column(2), QStringList(kLabels.size(), "?")) << "nothing examined yet";
  EXPECT_EQ(column(3).value(row("Cantorix")), ws.file("kvxdata.tps"));
  EXPECT_EQ(column(3).value(row("EventLog")), ws.file("KVXEvent.LOG"));
  EXPECT_EQ(tagged(), QStringList());
  EXPECT_EQ(test::listSelection(w), 0);
  QTableView* view = w->findChild<QTableView*>();
  QStringList headers;
  for (int c = 0; c < view->model()->columnCount(); ++c)
    headers << view->model()->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(headers, QStringList({"", "Table", "Records", "File"}));
  EXPECT_EQ(test::button(w, "&Build")->toolTip(), "Build the key files for the tagged data files");
  EXPECT_EQ(test::button(w, "&Release")->toolTip(), "Release any held records in the tagged files");

  // With nothing tagged, Info counts only the highlighted first row, AddWizard, which is empty.
  run("&Info");
  EXPECT_EQ(records("AddWizard"), "0");
  view->horizontalHeader()->resizeSection(3, 200);  // as the user drags the File column narrower
  test::click(test::button(w, "&Done"));
  ASSERT_TRUE(test::runUntil([] { return !fm(); }));
  // Two entries are written: one keeps the list's first layout, and the other holds the layout as
  // the user left it, ending with the narrowed File column.
  EXPECT_EQ(settings::read(kPositionFile, "FileManager", "SRCFOriginal?ListQueue"),
            "13L(2)I@s2@85L|M~Table~@s50@43L|M~Records~L(1)@s10@255L|M~File~L(1)@s144@");
  EXPECT_TRUE(
      settings::read(kPositionFile, "FileManager", "SRCF?ListQueue").endsWith("100L|M~File~L(1)@s144@"));
  EXPECT_FALSE(settings::read(kPositionFile, "FileManager", "Width").isEmpty());

  w = open();
  EXPECT_EQ(w->findChild<QTableView*>()->horizontalHeader()->sectionSize(3), 200);
  EXPECT_EQ(records("AddWizard"), "?") << "counts are not remembered between openings";
}

TEST_F(FileManagerTest, AClickTagsOrUntagsItsRowAndTheButtonsTagEveryRow) {
  QWidget* w = open();
  // tagged() follows list order, so Album comes before Media.
  tag({"Media", "Album"});
  EXPECT_EQ(tagged(), QStringList({"Album", "Media"}));
  tag({"Album"});
  EXPECT_EQ(tagged(), QStringList({"Media"})) << "a click on the highlighted row untags it";
  test::click(test::button(w, "&Tag All"));
  EXPECT_EQ(tagged(), kLabels);
  // The highlight is still on Album from the clicks, so Space untags that one row.
  test::keyInList(w, Qt::Key_Space);
  EXPECT_EQ(tagged().size(), kLabels.size() - 1) << "the space bar tags and untags the highlighted row";
  test::click(test::button(w, "&Untag All"));
  EXPECT_EQ(tagged(), QStringList());
}

TEST_F(FileManagerTest, BuildWithNothingTaggedRebuildsTheHighlightedFileOnly) {
  // Three media records, which the count after Build must show.
  ASSERT_TRUE(Media.open().ok());
  for (const char* m : {"CD", "LP", "EP"}) {
    MED.Media = m;
    ASSERT_TRUE(Media.add().ok());
  }
  Media.close();
  // Both files lose a key; the program could not even open them now.
  for (const auto& [file, index] :
       {std::pair{"kvxmedia.tps", "K_KeyMedia"}, {"KVXCAT.tps", "K_KeyCategory"}}) {
    test::RawDatabase raw(ws.file(file));
    ASSERT_EQ(raw.exec(QString("DROP INDEX \"%1\"").arg(index)), SQLITE_OK);
  }

  open();
  highlight("Media");
  run("&Build");
  EXPECT_EQ(test::messageTexts(), QStringList());
  EXPECT_TRUE(hasIndex(ws.file("kvxmedia.tps"), "K_KeyMedia"));
  EXPECT_FALSE(hasIndex(ws.file("KVXCAT.tps"), "K_KeyCategory")) << "a file not highlighted stays as it was";
  QStringList expected(kLabels.size(), "?");
  expected[row("Media")] = "3";
  // Only Media's count is filled in, since Build counts the file it builds.
  EXPECT_EQ(column(2), expected);
}

TEST_F(FileManagerTest, BuildFailsForTheSongsFileABrowseHasOpenAndGoesOnWithTheOthers) {
  songs(3);
  ASSERT_TRUE(Album.open().ok());
  ALB.AlbumID = 1;
  ALB.Album = "Only";
  ASSERT_TRUE(Album.add().ok());
  Album.close();
  QWidget* browse = songsBrowse(3);
  ASSERT_TRUE(browse);

  open();
  tag({"Album", "Cantorix", "Fonts"});
  // Build goes through the tagged files in list order: Album first, then Cantorix, which the
  // browse holds open.
  test::click(test::button(fm(), "&Build"));
  ASSERT_TRUE(test::runUntil([] { return test::messageBox("exclusive") != nullptr; }));
  QMessageBox* box = test::messageBox();
  EXPECT_EQ(box->windowTitle(), "File Access Error");
  EXPECT_EQ(box->text(),
            "This option requires exclusive file access.\nPlease ensure no other users are in the system.");
  QStringList progress;
  for (QLabel* l : test::window("Progress...")->findChildren<QLabel*>())
    progress << l->text();
  EXPECT_EQ(progress, QStringList({"Current File :", "Cantorix", "Files Left     :", "2"}));

  // While the File Manager waits for the answer the songs browse goes on working.
  test::keyInList(browse, Qt::Key_End);
  // End moves the browse to its third song, at row 2.
  EXPECT_EQ(test::listSelection(browse), 2);
  ASSERT_TRUE(test::answer("OK"));
  finish();
  EXPECT_EQ(records("Album"), "1");
  // Cantorix stays "?" because the refused file is not counted.
  EXPECT_EQ(records("Cantorix"), "?");
  EXPECT_EQ(records("Fonts"), "0") << "the files after the one refused are built";
  EXPECT_TRUE(Cantorix.isOpen()) << "the browse keeps its file";
  test::keyInList(browse, Qt::Key_Home);
  EXPECT_EQ(test::listRows(browse).size(), 3u);
  EXPECT_EQ(test::listSelection(browse), 0);
}

TEST_F(FileManagerTest, PackGivesBackTheRoomOfDeletedSongsAndMovesNoRecord) {
  constexpr int kSongs = 2000;
  // 500-character notes give the deleted songs room worth getting back.
  songs(kSongs, 500);
  // Every second song goes, the last one too: position 2000 must not be given out again.
  ASSERT_TRUE(Cantorix.open().ok());
  ASSERT_TRUE(files::beginTransaction(2000, {&Cantorix}).ok());
  // Even positions 2 to 2000 go, so 1000 songs are removed and the 1000 odd ones stay.
  for (int pos = 2; pos <= kSongs; pos += 2) {
    ASSERT_TRUE(Cantorix.get(files::Position(pos)).ok());
    ASSERT_TRUE(Cantorix.remove().ok());
  }
  ASSERT_TRUE(files::commit().ok());
  Cantorix.close();
  const qint64 before = QFileInfo(ws.file("kvxdata.tps")).size();

  open();
  highlight("Cantorix");
  run("&Pack");
  EXPECT_EQ(records("Cantorix"), "1000");
  test::click(test::button(fm(), "&Done"));
  ASSERT_TRUE(test::runUntil([] { return !fm(); }));
  // Half the songs' room must be given back; the file has to shrink below three fifths of its old
  // size.
  EXPECT_LT(QFileInfo(ws.file("kvxdata.tps")).size(), before * 3 / 5);

  ASSERT_TRUE(Cantorix.open().ok());
  int kept = 0;
  // Walks by position and checks that each kept song is still where it was: its ID equals its
  // position, and its title and notes match.
  Cantorix.setByPosition();
  while (Cantorix.next().ok()) {
    ++kept;
    const int pos = int(Cantorix.position());
    EXPECT_EQ(MUS.ID, pos);
    EXPECT_EQ(MUS.Title.str(), QString("Title %1").arg(pos));
    EXPECT_EQ(MUS.Notes.str(), QString(500, QChar('a' + pos % 26)));
  }
  EXPECT_EQ(kept, kSongs / 2);
  MUS.clear();
  // The new song takes position 2001; position 2000, freed and packed, is not reused.
  MUS.ID = kSongs + 1;
  ASSERT_TRUE(Cantorix.add().ok());
  EXPECT_EQ(Cantorix.position(), kSongs + 1);
  Cantorix.close();
}

TEST_F(FileManagerTest, InfoCountsAFileAnotherWindowHasOpenAndLeavesItOpenForIt) {
  songs(3);
  // With the Fonts file missing, Info stops at it with a message.
  ASSERT_TRUE(QFile::remove(ws.file("kvxfont.tps")));
  QWidget* browse = songsBrowse(3);
  ASSERT_TRUE(browse);

  open();
  tag({"Cantorix", "Fonts", "Media"});
  test::click(test::button(fm(), "&Info"));
  ASSERT_TRUE(test::runUntil([] { return test::messageBox("Error opening file") != nullptr; }));
  EXPECT_EQ(test::messageTexts(), QStringList({"Error opening file : Fonts Error : File Not Found (2)"}));
  test::keyInList(browse, Qt::Key_End);  // the browse works while the File Manager waits
  EXPECT_EQ(test::listSelection(browse), 2);
  ASSERT_TRUE(test::answer("OK"));
  finish();
  EXPECT_EQ(records("Cantorix"), "3");
  EXPECT_EQ(column(3).value(row("Cantorix")), ws.file("kvxdata.tps"));
  EXPECT_EQ(records("Fonts"), "?");
  EXPECT_EQ(records("Media"), "0") << "the files after a failure are counted";
  EXPECT_FALSE(QFile::exists(ws.file("kvxfont.tps"))) << "Info makes no file";
  EXPECT_TRUE(Cantorix.isOpen() && Media.isOpen()) << "the browse keeps its files";
  // Only the browse's opening of the songs file remains; the File Manager's own opening was
  // undone.
  EXPECT_EQ(OpenCount(Cantorix), 1);
}

TEST_F(FileManagerTest, TheEventLogIsListedButNoOperationActsOnIt) {
  // The log line must survive every operation byte for byte.
  test::writeFile(ws.file("KVXEvent.LOG"), "12/31/1999  23:59:59  play cdaudio\r\n");
  open();
  tag({"EventLog"});
  for (const char* button : {"&Build", "&Pack", "&Release", "&Info", "&Fix"}) {
    run(button);
    EXPECT_EQ(test::messageTexts(), QStringList()) << button;
  }
  EXPECT_EQ(column(2), QStringList(kLabels.size(), "?"));
  EXPECT_EQ(test::readFile(ws.file("KVXEvent.LOG")), "12/31/1999  23:59:59  play cdaudio\r\n");
  // No example file is made for the log either.
  EXPECT_FALSE(QFile::exists(ws.file("KVXEvent.tpe")));
}

TEST_F(FileManagerTest, ReleaseUndoesWhatADeadStationLeftAndRefusesAStationStillAtWork) {
  // Album 1 takes 1500 songs by file number and 1500 by its number, all deleted in one transaction.
  constexpr int kSongs = 3000;
  ASSERT_TRUE(Cantorix.open().ok() && Album.open().ok());
  // Songs with an odd id point at album 1 by its number, and songs with an even id by its file
  // number F-1.
  ASSERT_TRUE(files::beginTransaction(2000, {&Cantorix, &Album}).ok());
  ALB.clear();
  ALB.AlbumID = 1;
  ALB.Album = "Everything";
  ALB.FileNumber = "F-1";
  ASSERT_TRUE(Album.add().ok());
  for (int id = 1; id <= kSongs; ++id) {
    MUS.clear();
    MUS.ID = id;
    MUS.AlbumID = id % 2;
    MUS.FileNumber = id % 2 ? "" : "F-1";
    ASSERT_TRUE(Cantorix.add().ok());
  }
  ASSERT_TRUE(files::commit().ok());
  Cantorix.close();
  Album.close();
  {
    // Another process opens the files and dies while deleting, with the arguments given here.
    test::OtherStation dying;
    ASSERT_TRUE(dying.start({"die-deleting", "1", "300"}));
    dying.finish();
    ASSERT_NE(dying.exitCode(), 4) << "the station died inside its transaction";
  }
  // A journal left beside either file shows a transaction that did not finish.
  ASSERT_TRUE(QFile::exists(ws.file("kvxdata.tps-journal")) ||
              QFile::exists(ws.file("kvxalbum.tps-journal")));

  open();
  tag({"Album", "Cantorix"});
  run("&Release");
  EXPECT_EQ(test::messageTexts(), QStringList());
  EXPECT_EQ(records("Album"), "1");
  EXPECT_EQ(records("Cantorix"), QString::number(kSongs)) << "the dead station's deletions are undone";
  EXPECT_FALSE(QFile::exists(ws.file("kvxdata.tps-journal")));
  EXPECT_FALSE(QFile::exists(ws.file("kvxalbum.tps-journal")));

  // A second process holds the files open, so Release is refused for the files it uses.
  test::OtherStation working;
  ASSERT_TRUE(working.start({"open", "60000"}));
  test::click(test::button(fm(), "&Release"));
  ASSERT_TRUE(test::answer("OK", "exclusive"));
  finish();
  EXPECT_EQ(records("Album"), "1") << "the file the station does not use is released";
  // Ends the station, which was started to hold the files for 60000.
  working.kill();
}

// The repair utility gets the file's name as it is, in any folder, and nothing else runs.
TEST_F(FileManagerTest, FixHandsTheRepairUtilityTheFileWhateverItsFolderIsNamed) {
  // The folder name holds quotes, a dollar sign, backquotes and a semicolon. If it were read as
  // shell text, a file named ran would appear.
  const QString folder = enterFolder("My \"Music\" $(touch ran) `touch ran`; touch ran");
  open();
  highlight("Media");
  run("&Fix");
  EXPECT_EQ(test::messageTexts(), QStringList());
  const QString report = folder + "/kvxmedia.repair.txt";
  // The repair utility writes its report into the folder, and this waits for it with a longer
  // limit than the other waits.
  ASSERT_TRUE(test::runUntil([&] { return QFile::exists(report); }, 30000));
  EXPECT_EQ(test::readFile(report), "kvxmedia.tps: no damage found; the file was left as it is\n");
  EXPECT_TRUE(QFile::exists(folder + "/kvxmedia.tpe")) << "the example made for it";
  // Neither the folder nor the data folder above it may hold a file named ran.
  for (const QString& where : {folder, ws.dataDir()})
    EXPECT_FALSE(QFile::exists(where + "/ran")) << where.toStdString();
}

TEST_F(FileManagerTest, AFileWhoseNameHoldsAnExclamationMarkIsFixedOnlyAfterTheWarning) {
  // The "!" in the folder name brings up the warning before the repair runs.
  const QString folder = enterFolder("Songs!Archive");
  open();
  highlight("Media");
  test::click(test::button(fm(), "&Fix"));
  ASSERT_TRUE(test::runUntil([] { return test::messageBox("multi-table") != nullptr; }));
  EXPECT_EQ(test::messageBox()->windowTitle(), "Warning");
  EXPECT_EQ(
      test::messageBox()->text(),
      "This is a multi-table TPS file. You can try using Fix, but the results are not guarenteed and could "
      "damage your file further.  Do you want to continue ? ");
  // No skips the file, so no example is made for it.
  ASSERT_TRUE(test::answer("No"));
  finish();
  EXPECT_FALSE(QFile::exists(folder + "/kvxmedia.tpe")) << "No skips the file";

  test::click(test::button(fm(), "&Fix"));
  // Yes goes on, and the repair report appears in the folder.
  ASSERT_TRUE(test::answer("Yes", "multi-table"));
  ASSERT_TRUE(test::runUntil([&] { return QFile::exists(folder + "/kvxmedia.repair.txt"); }, 30000));
  EXPECT_TRUE(test::readFile(folder + "/kvxmedia.repair.txt").startsWith("kvxmedia.tps: no damage found"));
}

}  // namespace
