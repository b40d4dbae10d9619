// What the catalogue's reports do besides listing: the songs the exclusion rule leaves out, the
// title as shown, the chart's renumbering and movement marks, the DJ log's years and query, the
// paper savers' selection, the playlist's total time and the chart's picture.
#include <QDate>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>

#include "platform/picture/day_numbers.h"
#include "printing/printing.h"
#include "storage/file_access.h"
#include "storage/records.h"
#include "storage/requests.h"
#include "storage/settings.h"
#include "tests/printing/catalogue_fixture.h"
#include "tests/support/ui_driver.h"

namespace {

using test::CatalogueTest;

// The fixture adds no records; each test builds only the songs and playlists it needs.
class ReportRules : public CatalogueTest {
 protected:
  // Runs the top 40 of playlist 1 to the printer.
  void printTop40() {
    // Every test that calls this helper first creates playlist 1 named "Chart", which forPlaylist
    // passes to the top 40 report.
    start(forPlaylist(ReportPlaylistTop40, 1, "Chart"));
    print();
    // A fatal assertion inside this helper returns only from the helper, so the calling test
    // carries on to its own checks.
    ASSERT_TRUE(finished());
    EXPECT_EQ(response, RequestCompleted);
  }
};

// Only Alpha is unmarked. Intro carries "(Skips)" in its title, Beta's artist contains "(*)",
// Gamma has doNotPlay and Delta has skips. The excluding reports must print only Alpha, while the
// album and media reports print all five.
TEST_F(ReportRules, TheExclusionRuleLeavesOutWhatIsNotToBePlayedExceptByAlbumAndMedia) {
  songs(
      {{.artist = "Artist", .title = "Alpha", .album = "Album", .media = "CD", .bpm = 90},
       {.artist = "Artist", .title = "Intro (Skips)", .album = "Album", .media = "CD", .bpm = 90},
       {.artist = "Marker (*)", .title = "Beta", .album = "Album", .media = "CD", .bpm = 90},
       {.artist = "Artist", .title = "Gamma", .album = "Album", .media = "CD", .bpm = 90, .doNotPlay = true},
       {.artist = "Artist", .title = "Delta", .album = "Album", .media = "CD", .bpm = 90, .skips = true}});
  const QStringList all = {"Alpha", "Intro (Skips)", "Beta", "Gamma", "Delta"};
  const struct {
    const char* name;
    void (*report)();
    // When true, the report is answered through its criteria window. When false, it is a paper
    // saver, driven by print followed by allRecords.
    bool criteria;
    bool excludes;
  } cases[] = {{"by title", ReportSongsByTitle, true, true},
               {"by artist", ReportSongsByArtist, true, true},
               {"by tempo", ReportSongsByBPM, true, true},
               {"paper saver by artist", ReportPaperSaverByArtist, false, true},
               {"paper saver by title", ReportPaperSaverByTitle, false, true},
               {"by album", ReportSongsByAlbum, true, false},
               {"by media", ReportSongsByMedia, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start(c.report);
    if (c.criteria) {
      criteria();
    } else {
      print();
      allRecords();
    }
    ASSERT_TRUE(finished());
    const QString text = printedText();
    // Each title is expected exactly when it is Alpha or the report does not exclude. For example,
    // "by album" expects all five titles, while "by title" expects only Alpha.
    for (const QString& title : all)
      EXPECT_EQ(text.contains(title), title == "Alpha" || !c.excludes) << title.toStdString() << " in\n"
                                                                       << text.toStdString();
  }
}

TEST_F(ReportRules, TheSongsOfNoAlbumAreNotPrintedAsAnAlbumsSongs) {
  // The song sets no album, so the report has no album to list it under.
  songs({{.artist = "Artist", .title = "Single"}});
  start([] {
    ALB.clear();  // as the albums browse leaves it with no album highlighted
    ReportAlbumSongs();
  });
  print();
  // With nothing to list, the report shows "Nothing to Print.". After it is answered with OK, the
  // request ends as cancelled rather than completed.
  ASSERT_TRUE(test::answer("OK", "Nothing to Print."));
  ASSERT_TRUE(finished());
  EXPECT_EQ(response, RequestCancelled);
}

TEST_F(ReportRules, TheChartReportShowsATitleWithItsMarkAndMix) {
  // The skips flag puts "(Skips)" after the title, and the mix follows in its own parentheses, so
  // "Intro" prints as "Intro (Skips) (Radio Edit)".
  songs({{.artist = "Artist", .title = "Intro", .chart = 5, .mix = "Radio Edit", .skips = true}});
  start(ReportSongsByChartNumber);
  criteria();
  ASSERT_TRUE(finished());
  EXPECT_TRUE(printedText().contains("Intro (Skips) (Radio Edit)")) << printedText().toStdString();
}

TEST_F(ReportRules, TheTop40NumbersTheEntriesAgainAndMarksHowFarTheyMoved) {
  songs({{.artist = "One", .title = "S1"},
         {.artist = "Two", .title = "S2"},
         {.artist = "Three", .title = "S3"},
         {.artist = "Four", .title = "S4"},
         {.artist = "Five", .title = "S5"},
         {.artist = "Six", .title = "S6"}});
  // Entries are {sequence, song, note}, using sequences 1, 2, 5, 6, 7 and 9 with gaps. Last week's
  // place is read from "LW:n" anywhere in the note, as "great intro LW:5" shows.
  playlist(
      1, "Chart",
      {{1, 1}, {2, 2, "LW:2"}, {5, 3, "LW:15"}, {6, 4, "great intro LW:5"}, {7, 5, "LW:5"}, {9, 6, "LW:5"}});
  printTop40();
  const struct {
    const char* artist;
    const char* thisWeek;
    const char* lastWeek;
    const char* mark;  // at the end of the line; blank: none
  } expected[] = {{"One", "1", "--", ""},  {"Two", "2", "2", "="},  {"Three", "3", "15", "*"},
                  {"Four", "4", "5", "^"}, {"Five", "5", "5", "="}, {"Six", "6", "5", ""}};
  const QStringList lines = printedText().split('\n');
  for (const auto& e : expected) {
    SCOPED_TRACE(e.artist);
    // Word boundaries keep an artist from matching inside a longer word. Each artist must be found
    // on exactly one line.
    const QStringList found = lines.filter(QRegularExpression(QString("\\b%1\\b").arg(e.artist)));
    ASSERT_EQ(found.size(), 1);
    const QString& line = found.front();
    EXPECT_TRUE(
        line.contains(QRegularExpression(QString("^%1 +%2 +%3 ").arg(e.thisWeek, e.lastWeek, e.artist))))
        << line.toStdString();
    // Only a trailing " *", " ^" or " =" counts as a mark; any other ending is compared as blank.
    const QString end = line.right(2);
    EXPECT_EQ(end == " *" || end == " ^" || end == " =" ? end.trimmed() : QString(), e.mark)
        << line.toStdString();
  }
  // The gaps are closed in the file: 1, 2, 5, 6, 7, 9 are now 1 to 6.
  ASSERT_TRUE(OpenFile(PlaylistDetails));
  QList<qint64> numbers;
  // The records are walked from the start of the playlist key, and PLA.PlaylistSeq is read after
  // each next(). The list therefore holds the stored sequence numbers in key order.
  PlaylistDetails.set(PlaylistDetails.KeyPlaylistID);
  while (PlaylistDetails.next())
    numbers << PLA.PlaylistSeq.get();
  CloseFile(PlaylistDetails);
  EXPECT_EQ(numbers, QList<qint64>({1, 2, 3, 4, 5, 6}));
}

TEST_F(ReportRules, TheTop40PrintsPositionsPastNinetyNineInFull) {
  songs({{.artist = "One", .title = "S1"}});
  std::vector<test::Entry> entries;
  // All 101 entries use song 1, so each line names One. Only the last entry carries a last-week
  // place.
  for (int seq = 1; seq <= 101; ++seq)
    entries.push_back({seq, 1, seq == 101 ? "LW:115" : ""});
  playlist(1, "Chart", entries);
  printTop40();
  const QStringList lines = printedText().split('\n').filter(QRegularExpression("\\bOne\\b"));
  ASSERT_EQ(lines.size(), 101);
  // Position 101 and last week 115 must print whole; a move from 115 up to 101 gets "*", as
  // Three's move from 15 to 3 does.
  EXPECT_TRUE(lines.back().contains(QRegularExpression("^101 +115 +One .* \\*$")))
      << lines.back().toStdString();
}

TEST_F(ReportRules, TheTop40PrintsWithoutAPictureItCannotReadAndWithOneItCan) {
  songs({{.artist = "One", .title = "S1"}});
  playlist(1, "Chart", {{1, 1}});
  // A readable 64 by 32 red PNG is written for the case that expects one picture. broken.png holds
  // plain text under a picture name.
  QImage logo(64, 32, QImage::Format_RGB32);
  logo.fill(Qt::red);
  ASSERT_TRUE(logo.save(ws.file("shown.png")));
  test::writeFile(ws.file("broken.png"), "not a picture");
  const struct {
    const char* logo;  // the "Logo" setting; blank: LOGO.GIF, which is not there
    int images;
  } cases[] = {{"", 0}, {"broken.png", 0}, {"shown.png", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.logo);
    // The setting is changed before each run, and each case prints the chart anew into
    // printed.pdf.
    Pref::Logo = c.logo;
    printTop40();
    EXPECT_TRUE(printedText().contains("One"));
    QProcess images;
    // pdfimages -list reports the images in the printed PDF.
    images.start("pdfimages", {"-list", ws.file("printed.pdf")});
    images.waitForFinished(30000);
    // Two heading lines, then one line an image.
    EXPECT_EQ(QString::fromUtf8(images.readAllStandardOutput()).trimmed().split('\n').size() - 2, c.images);
  }
}

TEST_F(ReportRules, ThePlaylistEndsWithItsTotalTime) {
  // 180 plus 150 seconds is 330, which is 5:30. S3 sets no duration and adds nothing to the total.
  songs({{.artist = "One", .title = "S1", .seconds = 180},
         {.artist = "Two", .title = "S2", .seconds = 150},
         {.artist = "Three", .title = "S3"}});
  playlist(1, "Party", {{1, 1}, {2, 2}, {3, 3}});
  start(forPlaylist(ReportPlaylist, 1, "Party"));
  print();
  ASSERT_TRUE(finished());
  const QStringList lines = printedText().split('\n');
  const QStringList total = lines.filter("Total Time");
  ASSERT_EQ(total.size(), 1) << printedText().toStdString();
  // The pattern allows the hours to print as "0" or "00".
  EXPECT_TRUE(total.front().contains(QRegularExpression("Total Time +0?0:05:30$")))
      << total.front().toStdString();
  // The total must come below the line of Three, the last entry.
  EXPECT_GT(lines.indexOf(total.front()), lines.indexOf(lines.filter("Three").value(0)))
      << "after the last entry";
}

TEST_F(ReportRules, TheDjLogShowsYearsAndFollowsAQueryOnTheCategory) {
  categories({"Pop", "Rock"});
  // Undated has no release and prints "--". Full Date's day number prints as its year, 1998. Bare
  // Year's release of 1975 prints as it stands.
  songs({{.artist = "None", .title = "Undated", .media = "A", .category = 2},
         {.artist = "Dated",
          .title = "Full Date",
          .media = "B",
          .category = 2,
          .release = pic::dayNumber(QDate(1998, 7, 1))},
         {.artist = "Year", .title = "Bare Year", .media = "C", .category = 1, .release = 1975}});
  start(ReportDJLog);
  print();
  allRecords();
  ASSERT_TRUE(finished());
  QStringList years;
  for (const QString& line : printedText().split('\n'))
    if (line.contains(QRegularExpression("^(None|Dated|Year) "))) years << line.section(' ', -1);
  EXPECT_EQ(years, QStringList({"--", "1998", "1975"}));

  // A query on the category's name, which SQL cannot see, is tested on each song with its category.
  start(ReportDJLog);
  print();
  ASSERT_TRUE(test::waitForWindow("Saved Queries"));
  QWidget* list = test::window("Saved Queries");
  const std::vector<QStringList> rows = test::listRows(list);
  // Rows are matched on their first column, and every row reading "Custom Query..." is clicked.
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].value(0) == "Custom Query...") test::clickRow(list, int(i));
  test::click(test::button(list, "&Select"));
  ASSERT_TRUE(test::waitForWindow("Query Wizard"));
  QWidget* wizard = test::window("Query Wizard");
  const auto pick = [wizard](const QString& text) {
    const std::vector<QStringList> shown = test::listRows(wizard);
    for (size_t i = 0; i < shown.size(); ++i)
      if (shown[i].value(0) == text) test::clickRow(wizard, int(i));
  };
  pick("Category");
  test::click(test::button(wizard, "&Next >"));
  // The typed value is lowercase "rock" against the category name "Rock". Undated and Full Date
  // (category 2) are still printed while Bare Year (category 1) is not, so the comparison ignores
  // case.
  pick("Is Equal To");
  test::click(test::button(wizard, "&Next >"));
  // The value is typed into every visible line edit of the wizard's current page.
  for (QLineEdit* entry : wizard->findChildren<QLineEdit*>())
    if (entry->isVisible()) test::enter(entry, "rock");
  test::click(test::button(wizard, "&Finish"));
  ASSERT_TRUE(finished());
  const QString text = printedText();
  EXPECT_TRUE(text.contains("Undated") && text.contains("Full Date")) << text.toStdString();
  EXPECT_FALSE(text.contains("Bare Year"));
}

TEST_F(ReportRules, ThePaperSaversSelectAsTheLastCriteriaWindowWasLeft) {
  // With "Selected" and "b", Beatles and bee gees are printed; bee gees shows that case is
  // ignored. abba, which contains b but does not start with it, is left out, and so is The
  // Beatles.
  songs({{.artist = "Beatles", .title = "Help"},
         {.artist = "abba", .title = "Waterloo"},
         {.artist = "bee gees", .title = "Jive Talkin"},
         {.artist = "The Beatles", .title = "Yesterday"}});
  // Another report's criteria window, left with Include "Selected" and the text b, then cancelled.
  start(ReportSongsByTitle);
  ASSERT_TRUE(test::waitForWindow("Report Criteria"));
  QWidget* w = test::window("Report Criteria");
  test::click(test::button(w, "Selected"));
  test::enter(w->findChild<QLineEdit*>(), "b");
  // The criteria window is cancelled, yet its choice still governs the paper savers, which are
  // driven here only through print and allRecords.
  test::click(test::button(w, "Cancel"));
  ASSERT_TRUE(finished());
  for (void (*report)() : {ReportPaperSaverByArtist, ReportPaperSaverByTitle}) {
    start(report);
    print();
    allRecords();
    ASSERT_TRUE(finished());
    const QString text = printedText();
    EXPECT_TRUE(text.contains("Help") && text.contains("Jive Talkin")) << text.toStdString();
    // Both paper savers must select the same two songs, so the selection follows the artist even
    // in the report by title.
    EXPECT_FALSE(text.contains("Waterloo") || text.contains("Yesterday")) << text.toStdString();
  }
}

}  // namespace
