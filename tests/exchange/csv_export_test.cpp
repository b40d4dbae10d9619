// The CSV export driven as a user drives it, the files it writes read back by the import and by
// another program (Python's csv module), with a songs browse at work beside it.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>

#include "exchange/exchange_fields.h"
#include "platform/files/field.h"
#include "platform/picture/day_numbers.h"
#include "platform/picture/picture.h"
#include "platform/picture/time_values.h"
#include "storage/records.h"
#include "tests/exchange/csv_fixture.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/raw_database.h"
#include "tests/support/ui_driver.h"

namespace {

// Title of the export window, by which the tests find it and wait for it to close.
constexpr const char* kExportWindow = "Choose Fields for Export...";

// Day numbers for two fixed dates, used both to store the songs and to build the expected text.
const qint32 kJune1998 = pic::dayNumber(QDate(1998, 6, 15));
const qint32 kSecondJanuary2024 = pic::dayNumber(QDate(2024, 1, 2));

class CsvExportTest : public test::CsvTest {
 protected:
  // Every field of the song in the buffer but its number and its album's, by name.
  static QString everyField() {
    QStringList out;
    for (const files::Field* f : MUS.all())
      if (f->name() != "ID" && f->name() != "AlbumID") out << f->name() + "=" + f->value().toString();
    return out.join("|");
  }
  // The rows of a CSV file as Python's csv module reads them.
  static std::vector<QStringList> readByPython(const QString& path) {
    QProcess python;
    // The script opens the file with newline='' so a line break inside a quoted field stays in
    // that field, and it prints the rows as JSON.
    python.start("python3", {"-c",
                             "import csv, json, sys\n"
                             "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                             "    print(json.dumps(list(csv.reader(f))))\n",
                             path});
    EXPECT_TRUE(python.waitForFinished(30000));
    std::vector<QStringList> rows;
    // If python3 fails or prints no JSON, the parsed array is empty and the callers' row count
    // checks fail.
    for (const QJsonValue row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
      QStringList cells;
      for (const QJsonValue cell : row.toArray())
        cells << cell.toString();
      rows.push_back(cells);
    }
    return rows;
  }
};

TEST_F(CsvExportTest, TheDefaultExportWritesEveryFieldAsItsPictureSaysUnderAHeaderLine) {
  addCategories({{3, "Pop"}});
  addSongs(1, [](int) {
    MUS.Artist = R"(The "Best" Band)";
    MUS.Title = "Waterloo";
    MUS.Album = "Gold";
    MUS.Media = "CD";
    MUS.FileNumber = "F1";
    MUS.ReleaseDate = kJune1998;
    MUS.CategoryID = 3;
    MUS.TrackNumber = 4;
    MUS.Side = 1;
    MUS.Time = pic::timeValue(0, 3, 45);
    MUS.LastPlayed = kSecondJanuary2024;
  });
  // The browse is opened before the export and moved about while the export window waits, so the
  // export runs with another window reading the shared buffers.
  QWidget* browse = songsBrowse();
  QWidget* w = startExport();
  ASSERT_TRUE(w);
  QStringList names;
  for (const ExchangeField& f : ExchangeFields())
    names << f.name;
  // Both lists start with the exchange fields in their own order: all fields in list 0 and the
  // fields to export in list 1.
  EXPECT_EQ(test::column(test::list(w, 0), 0), names);
  EXPECT_EQ(test::column(test::list(w, 1), 0), names) << "every field goes out at first";
  browseAbout(browse);
  ASSERT_TRUE(finishExport(ws.file("songs.csv")));
  QStringList quoted;
  for (const QString& name : names)
    quoted << '"' + name + '"';
  // The last played date goes through the same picture function, so this expectation follows
  // whatever that picture yields.
  const QString lastPlayed = pic::format(qlonglong(kSecondJanuary2024), "@d17-");
  // Category number 3 goes out bare, and its name Pop closes the line as the last field.
  EXPECT_EQ(
      test::readFile(ws.file("songs.csv")),
      quoted.join(',') + "\r\n" +
          R"("The ""Best"" Band","Waterloo","","Gold","CD","F1","06/15/1998",3,0,4,1,"00:03:45","","","","",)"
          R"(0,"","","","",")" +
          lastPlayed + R"(",0,"","","",0,0,0,"Pop")" + "\r\n")
      << "text quoted, a blank text as two quotes, numbers bare and 0 as 0, dates and times formatted";
}

TEST_F(CsvExportTest, FieldsAreMarkedAddedRemovedMovedAndGivenOtherPictures) {
  addCategories({{3, "Pop"}});
  addSongs(2, [](int id) {
    MUS.Artist = id == 1 ? "Blur" : "ABBA";
    MUS.Title = id == 1 ? "Song 2" : "Waterloo";
    MUS.CategoryID = 3;
    MUS.BeatsPerMinute = 120;
    MUS.ChartNumber = 7;
  });
  QWidget* w = startExport();
  ASSERT_TRUE(w);
  QWidget* all = test::list(w, 0);
  QWidget* chosen = test::list(w, 1);
  // Row 0, the artist, is highlighted at first. Row 7 holds the category number and row 6 the
  // release date, as in the default line of the first test.
  EXPECT_EQ(test::shownBeside(w, "Picture"), "Alpha-numeric");
  test::clickRow(chosen, 7);
  EXPECT_EQ(test::shownBeside(w, "Picture"), "Numeric");
  test::clickRow(chosen, 6);
  EXPECT_EQ(test::shownBeside(w, "Picture"), "@d2");

  test::clickRow(chosen, 0);
  // Shift-clicking rows 0 to 29 selects all thirty export fields, so Remove empties the list.
  test::clickRow(chosen, 29, Qt::ShiftModifier);
  test::click(test::button(w, "&Remove"));
  EXPECT_EQ(test::column(chosen, 0), QStringList());
  test::click(test::button(w, "&OK"));
  ASSERT_TRUE(test::runUntil(
      [] { return test::messageBox("You must select one or more fields to export.") != nullptr; }));
  EXPECT_EQ(test::messageBox()->windowTitle(), "No Fields Selected for Export!");
  ASSERT_TRUE(test::answer("OK"));

  test::clickRow(all, 1);                        // the title
  test::clickRow(all, 0, Qt::ControlModifier);   // the artist
  test::clickRow(all, 29, Qt::ControlModifier);  // the category's name
  // Fields join in the order of the left list, not in click order: artist, then title, then the
  // category name.
  test::click(test::button(w, "&Add ->"));
  EXPECT_EQ(test::column(chosen, 0), QStringList({"MUS:Artist", "MUS:Title", "CAT:Category"}));
  test::clickRow(all, 0);
  test::click(test::button(w, "&Add ->"));
  // Adding the artist a second time keeps three fields and only marks the row that already holds
  // it.
  EXPECT_EQ(test::column(chosen, 0).size(), 3) << "a field goes out once";
  EXPECT_EQ(test::listMarks(chosen), std::vector<int>({0})) << "it is marked where it is";
  test::clickRow(all, 16);                      // beats per minute
  test::clickRow(all, 8, Qt::ControlModifier);  // chart number
  // Chart number (row 8) lands before beats per minute (row 16), again following the left list's
  // order.
  test::click(test::button(w, "&Add ->"));

  test::clickRow(chosen, 0);
  // The artist is already first, so Shift Up leaves it there and Shift Down moves it to row 1.
  test::click(test::button(w, "Shift &Up"));
  test::click(test::button(w, "Shift &Down"));
  EXPECT_EQ(test::column(chosen, 0), QStringList({"MUS:Title", "MUS:Artist", "CAT:Category",
                                                  "MUS:ChartNumber", "MUS:BeatsPerMinute"}));
  EXPECT_EQ(test::listSelection(chosen), 1) << "the highlight goes with the field";

  const auto picture = [&](int row, const QString& text) {
    test::clickRow(chosen, row);
    test::click(test::button(w, "&Picture"));
    ASSERT_TRUE(test::waitForWindow("Enter Picture..."));
    QWidget* dialog = test::window("Enter Picture...");
    test::enter(test::fieldByPrompt(dialog, "Picture:"), text);
    test::click(test::button(dialog, "&OK"));
    ASSERT_TRUE(test::runUntil([] { return !test::window("Enter Picture..."); }));
  };
  // Row 4 is beats per minute and row 3 the chart number. Afterwards the highlight stays on row 3,
  // which now has a text picture.
  picture(4, "@n9.2");  // another number picture: the number still goes out as it is
  picture(3, "@s3");    // a text picture: quoted
  EXPECT_EQ(test::shownBeside(w, "Picture"), "Alpha-numeric");
  // The header line is on by default, so this click turns it off.
  test::click(test::button(w, "Include &header record with field names"));
  ASSERT_TRUE(finishExport(ws.file("chosen.csv")));
  EXPECT_EQ(test::readFile(ws.file("chosen.csv")),
            "\"Waterloo\",\"ABBA\",\"Pop\",\"7\",120\r\n"
            "\"Song 2\",\"Blur\",\"Pop\",\"7\",120\r\n")
      << "in artist order, without the header";
}

TEST_F(CsvExportTest, AFullExportReadsBackAsTheSameSongsThroughTheImportAndPython) {
  addCategories({{2, "Rock & Roll"}, {9, "Jazz"}});
  addSongs(4, [](int id) {
    switch (id) {
      case 1:  // every field, with what a line could trip over
        for (files::Field* f : MUS.all())
          if (f->isText()) f->setValue(f->name() + QString::fromUtf8(", \"ö\" é"));
        MUS.Artist = QString::fromUtf8("Björk, \"Live\"");
        MUS.Mix = "  leading spaces";
        MUS.Notes = "line one\r\nline two\nline three, \"quoted\"";
        MUS.ReleaseDate = kJune1998;
        MUS.LastPlayed = kSecondJanuary2024;
        MUS.Time = pic::timeValue(1, 3, 45);
        MUS.CategoryID = 2;
        MUS.ChartNumber = 255;
        MUS.TrackNumber = 12;
        MUS.Side = 2;
        MUS.BeatsPerMinute = 128;
        MUS.Skips = 3;
        MUS.Rating = 5;
        MUS.Live = 1;
        MUS.DoNotPlay = 1;
        break;
      case 2:  // a year alone
        MUS.Artist = "Abba";
        MUS.ReleaseDate = 1998;
        MUS.CategoryID = 9;
        break;
      case 3:  // memos at their full lengths
        MUS.Artist = "Cure";
        // 1998 commas plus a quote and an x make 2000 characters.
        MUS.Notes = QString(1998, ',') + "\"x";
        MUS.Recording = QString(256, '"');
        break;
      default:  // nothing but a title
        MUS.Title = "Untitled";
        break;
    }
  });
  // Taken before the export so the import's result can be compared with what was stored.
  const QStringList before = storedSongs(everyField);
  ASSERT_TRUE(startExport());
  ASSERT_TRUE(finishExport(ws.file("all.csv")));

  const std::vector<QStringList> rows = readByPython(ws.file("all.csv"));
  // The file holds one header line and four songs; the line breaks inside the notes do not start
  // new rows.
  ASSERT_EQ(rows.size(), 5u) << "a line break inside quotes is part of the field";
  EXPECT_EQ(rows[0].size(), 30);
  // Sorted by artist the order is the blank artist, Abba, Björk, then Cure. So Björk is row 3 and
  // Cure's recording is in row 4.
  EXPECT_EQ(rows[3].value(0), QString::fromUtf8("Björk, \"Live\"")) << "in artist order, blank first";
  EXPECT_EQ(rows[3].value(25), "line one\r\nline two\nline three, \"quoted\"");
  EXPECT_EQ(rows[3].value(29), "Rock & Roll");
  EXPECT_EQ(rows[4].value(18), QString(256, '"'));

  // Every song is deleted straight through the database, so the import starts from an empty file.
  test::RawDatabase(ws.file("kvxdata.tps")).exec("DELETE FROM data");
  ASSERT_EQ(songCount(), 0);
  QWidget* browse = songsBrowse();
  ASSERT_TRUE(startImport(ws.file("all.csv")));
  browseAbout(browse);
  test::click(test::button(test::window("Assign fields for Import..."), "A&uto"));
  // 29 assignments, which is the thirty columns less CAT:Category.
  EXPECT_EQ(test::column(test::list(test::window("Assign fields for Import..."), 1), 1), QStringList(29, "="))
      << "every song field is assigned";
  ASSERT_TRUE(finishImport());
  QStringList after = storedSongs(everyField);
  QStringList expected = before;
  // Both lists are sorted before comparing, so the order in which the reimported songs are stored
  // does not matter.
  after.sort();
  expected.sort();
  EXPECT_EQ(after, expected);
  EXPECT_EQ(storedCategories(), QStringList({"2/Rock & Roll", "9/Jazz"})) << "no category made anew";
}

TEST_F(CsvExportTest, EveryFailureNamesTheFile) {
  // Zero padding gives Artist 001 to Artist 200, so every artist has the same length and artist
  // order is number order.
  addSongs(200, [](int id) { MUS.Artist = QString("Artist %1").arg(id, 3, 10, QChar('0')); });
  ASSERT_TRUE(startExport());
  const QString nowhere = ws.file("no such folder/songs.csv");
  test::click(test::button(test::window(kExportWindow), "&OK"));
  // A folder that does not exist makes creating the file fail.
  ASSERT_TRUE(test::chooseFile(nowhere));
  ASSERT_TRUE(test::runUntil([] { return test::messageBox("Error #5") != nullptr; }));
  EXPECT_EQ(test::messageBox()->windowTitle(), "Cannot CREATE " + nowhere);
  ASSERT_TRUE(test::answer("OK"));
  ASSERT_TRUE(test::runUntil([] { return !test::window(kExportWindow); }));

  // The disk fills up: the line that does not fit is offered again, then given up.
  ASSERT_TRUE(startExport());
  const QString path = ws.file("full.csv");
  {
    // The limit object lives only for this block, so the file is read back below outside it.
    const test::FileSizeLimit limit(4096);
    test::click(test::button(test::window(kExportWindow), "&OK"));
    ASSERT_TRUE(test::chooseFile(path));
    ASSERT_TRUE(test::runUntil([] { return test::messageBox("Error #5") != nullptr; }));
    EXPECT_EQ(test::messageBox()->windowTitle(), "Cannot ADD to " + path);
    ASSERT_TRUE(test::answer("Retry"));
    ASSERT_TRUE(test::runUntil([] { return test::messageBox("Error #5") != nullptr; }));
    ASSERT_TRUE(test::answer("Abort"));
    ASSERT_TRUE(test::runUntil([] { return !test::window(kExportWindow); }));
  }
  const QString written = test::readFile(path);
  EXPECT_TRUE(written.endsWith("\r\n")) << "the lines written stay, whole";
  // With 200 songs and the header, a full file would hold 201 line ends. Fewer than 200 shows the
  // export stopped early, and more than 10 shows lines were written before the failure.
  EXPECT_GT(written.count("\r\n"), 10);
  EXPECT_LT(written.count("\r\n"), 200);
}

}  // namespace
