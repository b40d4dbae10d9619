// The CSV import driven as a user drives it, on files as spreadsheets and other programs write them,
// with a songs browse at work beside it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <algorithm>

#include "exchange/exchange.h"
#include "platform/picture/day_numbers.h"
#include "platform/runtime/threads.h"
#include "storage/records.h"
#include "tests/exchange/csv_fixture.h"
#include "tests/support/raw_database.h"
#include "tests/support/ui_driver.h"

namespace {

// Title of the field-assignment window, used to look it up when no helper hands the window over.
constexpr const char* kImportWindow = "Assign fields for Import...";

// Fixture whose helpers click the two lists of the assignment window: list 0 holds the file's
// fields and list 1 the record's targets, so every row number a test gives is a position in one of
// those lists.
class CsvImportTest : public test::CsvTest {
 protected:
  // Assigns an import field (its row in the list) to a target (its row), as a user does: the field
  // first, since highlighting a field highlights the first target it fills.
  static void assign(QWidget* w, int target, int field) {
    // If the target were clicked first, the field click after it would move the target highlight,
    // and Assign would pair the wrong rows.
    test::clickRow(test::list(w, 0), field);
    test::clickRow(test::list(w, 1), target);
    test::click(test::button(w, "&Assign"));
  }
  // Imports a file with the first fields assigned to the artist (0) and the notes (25).
  bool importArtistAndNotes(const QString& path) {
    QWidget* w = startImport(path);
    // A null window means the import never reached field assignment, so nothing is assigned and
    // the caller gets false.
    if (!w) return false;
    assign(w, 0, 0);
    // Field 1 is the second column of each line, so a line "A,b" stores artist A with notes b.
    assign(w, 25, 1);
    return finishImport();
  }
  // Gives a stored song as "artist|notes", the form the expected songs of each file case are
  // written in.
  static QString artistAndNotes() { return MUS.Artist.str() + "|" + MUS.Notes.str(); }
  // Writes a file in the data folder and gives its path.
  QString file(const QString& name, const QByteArray& bytes) {
    // Both calls ask for the same name, so the path returned is the file just written.
    test::writeFile(ws.file(name), bytes);
    return ws.file(name);
  }
};

// The Import and Export buttons each open a dialog without waiting for the other, and the browse
// still answers while both are up.
TEST_F(CsvImportTest, TheSongsBrowseStartsTheImportAndTheExportBesideIt) {
  addSongs(3, [](int id) { MUS.Artist = QString("Artist %1").arg(id); });
  QWidget* browse = songsBrowse();
  test::click(test::button(browse, "&Import"));
  ASSERT_TRUE(test::waitForWindow("Import File"));
  test::click(test::button(browse, "&Export"));
  ASSERT_TRUE(test::waitForWindow("Choose Fields for Export...")) << "each on a thread of its own";
  browseAbout(browse);
  EXPECT_EQ(test::listSelection(browse), 0);
  // An empty path goes to the Import File dialog, and the runUntil below then expects that window
  // to go without any further answer.
  ASSERT_TRUE(test::chooseFile(QString()));
  test::click(test::button(test::window("Choose Fields for Export..."), "&Cancel"));
  // runUntil keeps events flowing until both dialogs have closed on their threads.
  ASSERT_TRUE(test::runUntil(
      [] { return !test::window("Import File") && !test::window("Choose Fields for Export..."); }));
}

TEST_F(CsvImportTest, AHeaderLineAssignsItsFieldsAndCategoriesAreMadeOnceWhileABrowseWorks) {
  addCategories({{5, "Rock"}});
  addSongs(1, [](int) {
    MUS.ID = 7;
    MUS.Artist = "Old";
  });
  // The header names each field as table:field, and the second line sets the types: quoted values
  // are text, while the bare 1974, 147 and 6 are numbers. "Rock" and "rock" differ only in case,
  // and one category is empty, so "Pop" is the only new name.
  const QString path = file(
      "songs.CSV",
      R"("MUS:Artist","MUS:Title","MUS:Media","CAT:Category","MUS:ReleaseDate","MUS:BeatsPerMinute","MUS:CategoryID")"
      "\n"
      R"("ABBA","Waterloo","D","Pop",1974,147,6)"
      "\n"
      R"("Blur","Song 2","C","Rock","06/15/1998",130,5)"
      "\n"
      R"("Cure","Lullaby","B","rock","",0,5)"
      "\n"
      R"("Dido","Thank You","d","",,,)"
      "\n");
  QWidget* browse = songsBrowse();
  QWidget* w = startImport(path);
  ASSERT_TRUE(w);
  browseAbout(browse);
  // The fourth field, CAT:Category, stays text because its value on the second line is quoted.
  EXPECT_EQ(test::column(test::list(w, 0), 1), QStringList({"Alpha-num", "Alpha-num", "Alpha-num",
                                                            "Alpha-num", "Numeric", "Numeric", "Numeric"}))
      << "fields the second line leaves unquoted hold numbers";
  // Auto pairs fields and targets by the names in the header line.
  test::click(test::button(w, "A&uto"));
  // In the target list, column 1 holds a mark and column 2 the field assigned.
  const QStringList marks = test::column(test::list(w, 1), 1), assigned = test::column(test::list(w, 1), 2);
  // Field_4, the category name, fills target 7, while Field_7, the category number, is left out.
  // Field_5, the date, fills target 6.
  EXPECT_EQ(assigned.mid(0, 8),
            QStringList({"Field_1", "Field_2", "", "", "Field_3", "", "Field_5", "Field_4"}))
      << "the category takes the names, not the numbers";
  EXPECT_EQ(marks.mid(0, 3), QStringList({"=", "=", ""}));
  // Field_6, the beats per minute, fills target 16.
  EXPECT_EQ(assigned[16], "Field_6");
  EXPECT_EQ(test::column(test::list(w, 0), 1).value(4), "@d2") << "the date is read as the export writes it";
  // The box has to be ticked, or the names line would be stored as a song of its own.
  EXPECT_TRUE(static_cast<QCheckBox*>(test::button(w, "Strip &header record (field names)"))->isChecked());

  // OK runs the import, and the box that ends it asks about album entries.
  test::click(test::button(w, "&OK"));
  ASSERT_TRUE(test::runUntil([] { return test::messageBox("create Albums database entries") != nullptr; }));
  EXPECT_EQ(test::messageBox()->windowTitle(), "Import Complete");
  browseAbout(browse);  // reads the old song into the songs buffer while the question waits
  ASSERT_TRUE(test::answer("No"));
  // Blur's "06/15/1998" is read month first under @d2, so it becomes the day number of 15 June
  // 1998.
  const qint32 june1998 = pic::dayNumber(QDate(1998, 6, 15));
  // IDs go on from the old song's 7, so they run 8 to 11. The media letters D, C and B turn into
  // cassette names, but a lower-case d stays as given. 1974 stays 1974, and empty dates and
  // numbers become 0.
  EXPECT_EQ(storedSongs([] {
              return QString("%1/%2/%3/%4/%5/%6/%7")
                  .arg(MUS.ID)
                  .arg(MUS.Artist.str(), MUS.Title.str(), MUS.Media.str())
                  .arg(MUS.CategoryID)
                  .arg(MUS.ReleaseDate)
                  .arg(MUS.BeatsPerMinute);
            }),
            QStringList({"7/Old///0/0/0", "8/ABBA/Waterloo/Cassette (DBX)/6/1974/147",
                         QString("9/Blur/Song 2/Cassette (Dolby C)/5/%1/130").arg(june1998),
                         "10/Cure/Lullaby/Cassette (Dolby B)/5/0/0", "11/Dido/Thank You/d/0/0/0"}))
      << "numbered as added; a year alone stays a year";
  // Pop takes the next category number after 5. "rock" matched Rock despite the case, so no third
  // category is made.
  EXPECT_EQ(storedCategories(), QStringList({"5/Rock", "6/Pop"}));
}

TEST_F(CsvImportTest, FieldsAreAssignedByHandWithPicturesAndNextShowsTheFollowingLines) {
  // The file begins with a UTF-8 byte-order mark and ends its lines with CR LF. The first line has
  // five fields and the second only two.
  const QString path = file("by hand.csv",
                            "\xEF\xBB\xBF"
                            R"("Smith, ""The"" Band",Hello,15/06/1998,03:45,,)"
                            "\r\n"
                            R"("Jones",Short)"
                            "\r\n");
  QWidget* w = startImport(path);
  ASSERT_TRUE(w);
  QWidget* fields = test::list(w, 0);
  QWidget* targets = test::list(w, 1);
  // Each row gives the field's name, its type and its value on the line shown.
  EXPECT_EQ(test::listRows(fields),
            std::vector<QStringList>({{"Field_1", "Alpha-num", R"(Smith, "The" Band)"},
                                      {"Field_2", "Numeric", "Hello"},
                                      {"Field_3", "Alpha-num", "15/06/1998"},
                                      {"Field_4", "Alpha-num", "03:45"},
                                      {"Field_5", "Alpha-num", ""}}))
      << "a quoted comma and doubled quotes make one field; two trailing commas an empty last one";
  // These are the target rows that assign() numbers, each named in table:field form.
  EXPECT_EQ(test::column(targets, 0).size(), 29u);
  EXPECT_EQ(test::column(targets, 0).value(18), "MUS:Recording");

  test::click(test::button(w, "&OK"));
  // OK with nothing assigned is refused, and the assignment window stays open.
  ASSERT_TRUE(test::answer("OK", "You must select one or more fields to import."));

  assign(w, 0, 0);   // artist
  assign(w, 1, 1);   // title
  assign(w, 19, 1);  // composer: one field may fill several targets
  assign(w, 6, 2);   // release date
  assign(w, 2, 3);   // mix
  assign(w, 17, 4);  // style ...
  test::clickRow(targets, 17);
  test::click(test::button(w, "&Unassign"));  // ... given up again
  // After the unassign, the mix (target 2) holds Field_4 and the release date (target 6) holds
  // Field_3, while the style's row 17 is empty again.
  EXPECT_EQ(test::column(targets, 2).mid(0, 8),
            QStringList({"Field_1", "Field_2", "Field_4", "", "", "", "Field_3", ""}));
  EXPECT_EQ(test::column(targets, 1).value(17), "");
  test::clickRow(targets, 19);
  EXPECT_EQ(test::listSelection(fields), 1) << "a target shows the field it takes";
  test::clickRow(fields, 0);
  EXPECT_EQ(test::listSelection(targets), 0) << "a field shows the first target that takes it";

  // The picture goes on Field_3, the date. A picture without a leading "@" is refused and the
  // dialog stays up for another try.
  test::clickRow(fields, 2);
  test::click(test::button(w, "&Picture"));
  ASSERT_TRUE(test::waitForWindow("Enter Picture..."));
  QWidget* dialog = test::window("Enter Picture...");
  test::enter(test::fieldByPrompt(dialog, "Picture:"), "d6");
  test::click(test::button(dialog, "&OK"));
  ASSERT_TRUE(test::answer("OK", "Pictures must begin with \"@\""));
  // Once the refusal is answered, no other message box is left.
  EXPECT_EQ(test::messageTexts(), QStringList());
  // With "@d6" the date is read day first, so 15/06/1998 is stored as 15 June 1998.
  test::enter(test::fieldByPrompt(dialog, "Picture:"), "@d6");
  test::click(test::button(dialog, "&OK"));
  ASSERT_TRUE(test::runUntil([] { return !test::window("Enter Picture..."); }));
  EXPECT_EQ(test::column(fields, 1).value(2), "@d6");
  test::click(test::button(w, "&Picture"));
  ASSERT_TRUE(test::waitForWindow("Enter Picture..."));
  test::click(test::button(test::window("Enter Picture..."), "&Cancel"));
  ASSERT_TRUE(test::runUntil([] { return !test::window("Enter Picture..."); }));
  EXPECT_EQ(test::column(fields, 1).value(2), "@d6") << "a cancelled dialog leaves the picture";

  // Next shows the following line's values in the fields list, and Rec# counts lines from 1.
  test::click(test::button(w, "&Next"));
  EXPECT_EQ(test::shownBeside(w, "Rec#"), "2");
  EXPECT_EQ(test::column(fields, 2), QStringList({"Jones", "Short", "15/06/1998", "03:45", ""}))
      << "a field the line does not have keeps the text shown";
  // Once a line past the first is shown, Auto is no longer offered.
  EXPECT_FALSE(test::button(w, "A&uto")->isEnabled());
  test::click(test::button(w, "&Next"));
  EXPECT_FALSE(test::button(w, "&Next")->isEnabled()) << "the end of the file";

  ASSERT_TRUE(finishImport());
  // The composer repeats the title because Field_2 fills both, and the mix keeps "03:45" as text.
  // The second line has no date, so it stores 0, and its mix is blank. The style is blank on both
  // lines since it was unassigned.
  EXPECT_EQ(
      storedSongs([] {
        return QStringList({MUS.Artist, MUS.Title, MUS.Composer, QString::number(MUS.ReleaseDate), MUS.Mix,
                            MUS.Style})
            .join("/");
      }),
      QStringList(
          {QString(R"(Smith, "The" Band/Hello/Hello/%1/03:45/)").arg(pic::dayNumber(QDate(1998, 6, 15))),
           "Jones/Short/Short/0//"}))
      << "a short line leaves the targets of the fields it lacks blank";
}

TEST_F(CsvImportTest, FilesAsOtherProgramsWriteThemReadRight) {
  // what names the case in failure messages, bytes is the file as written, and songs lists the
  // expected "artist|notes", one per line.
  const struct {
    const char* what;
    QByteArray bytes;
    QStringList songs;
  } cases[] = {
      {"UTF-8 with a byte-order mark and CR LF", "\xEF\xBB\xBF\"Bj\xC3\xB6rk\",\"one\"\r\n", {"Björk|one"}},
      {"Windows-1252", "Beyonc\xE9,caf\xE9 \x80\r\n", {"Beyoncé|café €"}},
      {"LF alone", "A,b\nC,d\n", {"A|b", "C|d"}},
      {"CR alone", "A,b\rC,d", {"A|b", "C|d"}},
      {"a quoted field over two lines",
       "\"Notes\",\"line one\r\nline two\"\r\n\"Next\",x\r\n",
       {"Notes|line one\r\nline two", "Next|x"}},
      {"a line of 100,000 characters",
       "Long," + QByteArray(99'995, 'x') + "\n",
       {"Long|" + QString(2000, 'x')}},
  };
  // Counts the files so that each case writes its own in1.csv, in2.csv and so on.
  int file = 0;
  for (const auto& c : cases) {
    // Songs from earlier cases stay in the file, so before marks where this case's songs begin.
    const qint64 before = songCount();
    // this-> reaches the fixture's file() past the local counter of the same name.
    ASSERT_TRUE(importArtistAndNotes(this->file(QString("in%1.csv").arg(++file), c.bytes))) << c.what;
    EXPECT_EQ(storedSongs(artistAndNotes).mid(int(before)), c.songs) << c.what;
  }
}

// Chooses the file in the dialog; the file goes before the import can open it, as when another
// program removes it.
void chooseFileThatGoes(const QString& path) {
  QFileDialog* dialog = nullptr;
  // The dialog appears only after a while, so the loop keeps events flowing until a visible one is
  // found.
  ASSERT_TRUE(test::runUntil([&dialog] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) dialog = d;
    return dialog != nullptr;
  }));
  // fileNameEdit is the object name of the line edit inside Qt's own widget-based QFileDialog.
  dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
  // accept goes through the meta-object so that the dialog closes as if OK were pressed. The file
  // is removed right after, before the import can open it.
  QMetaObject::invokeMethod(dialog, "accept");
  QFile::remove(path);
  test::settle();
}

TEST_F(CsvImportTest, EmptyFilesAndFilesOfOtherKindsAreRefusedAndTheDialogComesBack) {
  // One file has no bytes and the other only the byte-order mark, and both are refused as empty.
  const QString empty = file("empty.csv", ""), bomOnly = file("bom.csv", "\xEF\xBB\xBF");
  // Binary bytes come first, with a text-like line only after them.
  const QString binary =
      file("picture.csv", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) + "\xFF\xD8 x,y\n");
  const QString going = file("going.csv", "A,b\n");
  bool done = false;
  // ImportSongs runs on a thread of its own, so this thread stays free to answer its dialogs. done
  // marks its end.
  rt::start([&] {
    ImportSongs();
    done = true;
  });
  // After each refusal the file dialog comes back, and the next path is chosen in it.
  for (const QString& path : {empty, bomOnly}) {
    ASSERT_TRUE(test::chooseFile(path));
    ASSERT_TRUE(test::runUntil([] { return test::messageBox("That file is empty!") != nullptr; }));
    EXPECT_EQ(test::messageBox()->windowTitle(), "Attention!");
    EXPECT_EQ(test::messageBox()->text(), "That file is empty!  Please pick another file.");
    ASSERT_TRUE(test::answer("OK"));
  }
  ASSERT_TRUE(test::chooseFile(binary));
  ASSERT_TRUE(test::answer("OK", "That file is not a text file"));
  // The file is gone by the time the import opens it, which gives the File Not Found error below.
  chooseFileThatGoes(going);
  ASSERT_TRUE(test::runUntil([] { return test::messageBox("Error #2") != nullptr; }));
  EXPECT_EQ(test::messageBox()->windowTitle(), "Cannot OPEN " + going);
  EXPECT_EQ(test::messageBox()->text(), "Error #2 - File Not Found");
  ASSERT_TRUE(test::answer("OK"));
  ASSERT_TRUE(test::runUntil([&] { return done; })) << "the import ends";
  EXPECT_EQ(songCount(), 0);
  // Once the import gives up, no window is left open.
  EXPECT_EQ(test::windowTitles(), QStringList());
}

TEST_F(CsvImportTest, AHeaderAloneAddsNothingAndTheQuestionStillComesAndYesBuildsTheAlbums) {
  // The header line alone is stripped, so no song is added.
  ASSERT_TRUE(importWithAuto(file("header.csv", "\"MUS:Artist\",\"MUS:Album\"\r\n")));
  EXPECT_EQ(songCount(), 0);
  // The same ABBA/Gold line twice.
  ASSERT_TRUE(startImport(file("gold.csv", "\"MUS:Artist\",\"MUS:Album\"\r\nABBA,Gold\r\nABBA,Gold\r\n")));
  test::click(test::button(test::window(kImportWindow), "A&uto"));
  // Answering Yes to the album question builds the album entries.
  ASSERT_TRUE(finishImport("Yes"));
  // The two identical lines give one album.
  EXPECT_EQ(storedAlbums(), QStringList({"1/Gold/ABBA"}));
  EXPECT_EQ(storedSongs([] { return QString("%1/%2").arg(MUS.ID).arg(MUS.AlbumID); }),
            QStringList({"1/1", "2/0"}))
      << "the album creation links the first song; the link test links the others";
}

TEST_F(CsvImportTest, ALineThatCannotBeAddedOrReadStopsTheImportAndKeepsTheLinesBefore) {
  {
    // A trigger in the songs database refuses any row whose artist is Refused, so the add of the
    // second line fails. The block closes the raw connection before the import starts.
    test::RawDatabase songsFile(ws.file("kvxdata.tps"));
    ASSERT_EQ(songsFile.exec("CREATE TRIGGER refuse BEFORE INSERT ON data WHEN NEW.Artist = 'Refused' "
                             "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
              SQLITE_OK);
  }
  // Only field 0, the artist, is assigned.
  QWidget* w = startImport(file("refused.csv", "First,1\nRefused,2\nThird,3\n"));
  ASSERT_TRUE(w);
  assign(w, 0, 0);
  test::click(test::button(w, "&OK"));
  ASSERT_TRUE(test::runUntil([] { return test::messageBox("Error #") != nullptr; }));
  EXPECT_EQ(test::messageBox()->windowTitle(), "Cannot ADD to Cantorix!");
  ASSERT_TRUE(test::answer("OK"));
  ASSERT_TRUE(test::answer("No", "create Albums database entries")) << "the import counts as finished";
  // Only First is kept, and Third is never tried.
  EXPECT_EQ(storedSongs([] { return MUS.Artist.str(); }), QStringList({"First"}));

  // A quoted field that never ends, with more after it than a line may hold.
  QByteArray runsOn = "Second,2\nThird,\"3\n";
  // Appends until the file passes 1 << 20 = 1,048,576 bytes, the limit the message names.
  while (runsOn.size() <= (1 << 20))
    runsOn += "more text that stays inside the quotes\n";
  w = startImport(file("runs on.csv", runsOn));
  ASSERT_TRUE(w);
  assign(w, 0, 0);
  test::click(test::button(w, "&OK"));
  ASSERT_TRUE(test::runUntil([] { return test::messageBox("Line 2 begins a quoted field") != nullptr; }));
  EXPECT_EQ(test::messageBox()->text(),
            "Line 2 begins a quoted field that does not end within 1,048,576 bytes, so the line cannot be "
            "read.");
  EXPECT_EQ(test::messageBox()->windowTitle(), "Cannot READ " + ws.file("runs on.csv"));
  ASSERT_TRUE(test::answer("OK"));
  ASSERT_TRUE(test::answer("No", "create Albums database entries"));
  // Second joins First from the earlier run, and Third is not added.
  EXPECT_EQ(storedSongs([] { return MUS.Artist.str(); }), QStringList({"First", "Second"}));

  // A first line longer than that: there is nothing to assign.
  bool done = false;
  // Started by hand because no assignment window opens for this file.
  rt::start([&] {
    ImportSongs();
    done = true;
  });
  // (1 << 20) + 1 x's put the line one byte past the limit before its newline.
  ASSERT_TRUE(test::chooseFile(file("long.csv", QByteArray((1 << 20) + 1, 'x') + "\n")));
  ASSERT_TRUE(test::answer("OK", "Line 1 is longer than 1,048,576 bytes, so it cannot be read."));
  ASSERT_TRUE(test::runUntil([&] { return done; }));
}

TEST_F(CsvImportTest, ALongImportLeavesTheBrowseUsableAndCancelKeepsWhatWasAdded) {
  // 200,000 lines give the import enough work to be caught mid-run.
  const int before = 30, count = 200'000;
  // Names are padded to two digits, "Old 01" to "Old 30", so text order matches number order.
  addSongs(before, [](int id) { MUS.Artist = QString("Old %1").arg(id, 2, 10, QChar('0')); });
  QByteArray lines;
  for (int i = 1; i <= count; ++i)
    lines += "Artist,Title " + QByteArray::number(i) + "\r\n";
  QWidget* browse = songsBrowse();
  QWidget* w = startImport(file("many.csv", lines));
  ASSERT_TRUE(w);
  assign(w, 0, 0);
  assign(w, 1, 1);
  test::clickWhileBusy(test::button(w, "&OK"));
  ASSERT_TRUE(test::waitForWindow("Importing Records"));
  // Waits until some rows are in, so the cancel below stops a run that is already under way.
  ASSERT_TRUE(test::runUntil([] {
    const QList<QLabel*> labels = test::window("Importing Records")->findChildren<QLabel*>();
    return std::any_of(labels.begin(), labels.end(), [](QLabel* l) {
      return l->text().endsWith("% Completed") && !l->text().startsWith("  0");
    });
  }));
  test::keyInListWhileBusy(browse, Qt::Key_End);
  // The browse reaching "Old 30" while the progress window is still up shows the import is not
  // blocking it.
  EXPECT_TRUE(test::runUntil([browse] {
    const int row = test::listSelection(browse);
    return row >= 0 && test::listRows(browse).at(row).value(0) == "Old 30";
  })) << "the browse answers while the import goes on";
  ASSERT_TRUE(test::window("Importing Records"));
  test::click(test::button(test::window("Importing Records"), "Cancel"));
  ASSERT_TRUE(test::runUntil([] { return !test::window(kImportWindow); }));
  EXPECT_EQ(test::messageTexts(), QStringList()) << "no album question after a cancel";
  // mid(before) drops the 30 old songs.
  const QStringList stored =
      storedSongs([] { return QString("%1/%2").arg(MUS.ID).arg(MUS.Title.str()); }).mid(before);
  // The cancel must land strictly between no lines and all 200,000.
  ASSERT_GT(stored.size(), 0);
  ASSERT_LT(stored.size(), count);
  // Row i must hold ID before+i+1 and title i+1, so the first imported song is 31/Title 1, and no
  // line is skipped or stored in part.
  for (int i = 0; i < stored.size(); ++i)
    ASSERT_EQ(stored[i], QString("%1/Title %2").arg(before + i + 1).arg(i + 1))
        << "whole rows, the first lines of the file";
}

}  // namespace
