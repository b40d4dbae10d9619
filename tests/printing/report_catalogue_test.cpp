// The list reports of the catalogue, printed from a small catalogue and read back from the printed
// pages: each report's title and first line, what it leaves out, and its brief twin.
#include <QDate>

#include "platform/picture/day_numbers.h"
#include "printing/printing.h"
#include "storage/records.h"
#include "storage/requests.h"
#include "tests/printing/catalogue_fixture.h"
#include "tests/support/ui_driver.h"

namespace {

using test::CatalogueTest;

// Three songs, of which one has no category, chart number, tempo or key of its own; three albums,
// one without a file number; a playlist of two songs.
class ReportCatalogue : public CatalogueTest {
 protected:
  // CatalogueTest::SetUp() runs before anything is added, so the categories, songs, albums and
  // playlist below are built on top of whatever the base fixture prepares.
  void SetUp() override {
    CatalogueTest::SetUp();
    // The expectations read category 1 as Pop and category 2 as Rock, so categories are numbered
    // from 1 in the order given here.
    categories({"Pop", "Rock"});
    // Waterloo's release is a bare year (1974) while Lovesong's is a day number from
    // pic::dayNumber. Durations print as minutes and seconds: 162 seconds is 2:42 and 209 is 3:29.
    // Atomic sets no category, chart, bpm or userKey, which is why the chart, key, tempo and
    // category cases list it as absent.
    songs({{.artist = "ABBA",
            .title = "Waterloo",
            .album = "Waterloo",
            .media = "CD",
            .fileNumber = "F1",
            .category = 1,
            .chart = 3,
            .bpm = 147,
            .userKey = "Gold",
            .release = 1974,
            .track = 1,
            .seconds = 162,
            .albumId = 2},
           {.artist = "Cure",
            .title = "Lovesong",
            .album = "Disintegration",
            .media = "LP",
            .fileNumber = "F2",
            .category = 2,
            .chart = 1,
            .bpm = 100,
            .userKey = "Blue",
            .release = pic::dayNumber(QDate(1989, 5, 2)),
            .track = 4,
            .seconds = 209,
            .albumId = 1},
           {.artist = "Blondie",
            .title = "Atomic",
            .album = "Eat to the Beat",
            .media = "CD",
            .fileNumber = "F3",
            .albumId = 3}});
    // Albums are numbered from 1 in this order: Disintegration 1, Waterloo 2, Eat to the Beat 3.
    // That matches the songs' albumId values. Blondie's empty file number is why the file-number
    // reports leave out Eat to the Beat. With Rock picked, the category cases print Blondie but
    // not Waterloo, whose fifth field is 1 rather than 2.
    albums({{"Cure", "Disintegration", "LP", "A2", 2, "cure.wav"},
            {"ABBA", "Waterloo", "CD", "A1", 1},
            {"Blondie", "Eat to the Beat", "CD", "", 2}});
    // Each pair is {sequence, song}. Sequence 1 holds song 2 (Lovesong), so both playlist cases
    // start their detail lines with Cure. Neither entry carries a last-week note, so the top 40
    // prints "--" for it.
    playlist(1, "Friday Night", {{1, 2}, {2, 1}});
  }
};

// Names the windows each report raises and the order the loop answers them in. The Category kinds
// pick Rock first; the ThenPreview kinds also answer a print prompt after the criteria choice.
// PreviewThenQuery prints, then takes all records.
enum class Asks {
  Standard,
  Brief,
  BriefThenPreview,
  Preview,
  CategoryThenStandard,
  CategoryThenBrief,
  CategoryThenBriefThenPreview,
  PreviewThenQuery
};

// A single test walks every case. A fatal assertion in any case stops the cases after it as well.
TEST_F(ReportCatalogue, EachReportPrintsItsTitleAndFirstLineAndLeavesOutWhatHasNoValue) {
  // For each case, `first` lists texts that must appear in this order on the first detail line.
  // `absent` lists texts that must not appear anywhere in the printed output.
  const struct {
    const char* name;
    std::function<void()> report;
    Asks asks;
    QString title;
    int linesBefore;  // on page 1, above the first detail line: the title (with the date and page) and
                      // headings
    QStringList first;
    QStringList absent;
  } cases[] = {
      {"songs by artist",
       ReportSongsByArtist,
       Asks::Standard,
       "Songs by Artist",
       3,
       {"ABBA", "Waterloo", "Waterloo", "CD", "Pop"}},
      {"its twin",
       ReportSongsByArtist,
       Asks::Brief,
       "Songs by Artist",
       2,
       {"ABBA", "Waterloo", "Waterloo", "F1", "1", "Gold", "2:42"}},
      {"songs by title",
       ReportSongsByTitle,
       Asks::Standard,
       "Songs by Title",
       3,
       {"Atomic", "Blondie", "Eat to the Beat", "CD"}},
      {"its twin",
       ReportSongsByTitle,
       Asks::Brief,
       "Songs by Title",
       2,
       {"Atomic", "Blondie", "Eat to the Beat", "F3"}},
      {"songs by album",
       ReportSongsByAlbum,
       Asks::Standard,
       "Songs by Album",
       3,
       {"Disintegration", "Cure", "Lovesong", "LP", "Rock"}},
      {"its twin",
       ReportSongsByAlbum,
       Asks::Brief,
       "Songs by Album",
       2,
       {"Disintegration", "Cure", "Lovesong", "LP", "F2"}},
      {"songs by media",
       ReportSongsByMedia,
       Asks::Standard,
       "Songs by Media",
       3,
       {"CD", "Waterloo", "Waterloo", "ABBA", "Pop"}},
      {"its twin",
       ReportSongsByMedia,
       Asks::Brief,
       "Songs by Media",
       2,
       {"CD", "ABBA", "Waterloo", "Waterloo", "F1"}},
      {"songs by chart number",
       ReportSongsByChartNumber,
       Asks::Standard,
       "Songs by Chart Number",
       3,
       {"1", "Cure", "Lovesong", "Disintegration"},
       {"Atomic"}},
      {"its twin",
       ReportSongsByChartNumber,
       Asks::Brief,
       "Songs by Chart Number",
       2,
       {"1", "Cure", "Lovesong", "Disintegration"},
       {"Atomic"}},
      {"songs by the user's key",
       ReportSongsByUserDefinedKey,
       Asks::Standard,
       "Songs by User Defined Key",
       3,
       {"Blue", "Cure", "Lovesong", "Disintegration", "LP"},
       {"Atomic"}},
      {"its twin",
       ReportSongsByUserDefinedKey,
       Asks::Brief,
       "Songs by User Defined Key",
       2,
       {"Blue", "Cure", "Lovesong", "Disintegration"},
       {"Atomic"}},
      {"songs by tempo",
       ReportSongsByBPM,
       Asks::Standard,
       "Songs by Beats Per Minute",
       3,
       {"100", "Cure", "Lovesong", "Disintegration", "LP", "Rock"},
       {"Atomic"}},
      {"its twin",
       ReportSongsByBPM,
       Asks::Brief,
       "Songs by Beats Per Minute",
       2,
       {"100", "Cure", "Lovesong", "Disintegration", "F2", "4", "3:29"},
       {"Atomic"}},
      {"songs by category",
       ReportSongsByCategory,
       Asks::CategoryThenStandard,
       "Music in Rock Category",
       3,
       {"Cure", "Lovesong", "Disintegration", "LP"},
       {"Waterloo", "Atomic"}},
      {"its twin",
       ReportSongsByCategory,
       Asks::CategoryThenBrief,
       "Music in Rock Category",
       2,
       {"Cure", "Lovesong", "Disintegration", "LP", "F2"},
       {"Waterloo", "Atomic"}},
      {"paper saver by artist",
       ReportPaperSaverByArtist,
       Asks::PreviewThenQuery,
       "Songs by Artist",
       4,
       {"ABBA", "Waterloo", "Waterloo", "F1", "1", "(147)", "2:42", "Gold"}},
      {"paper saver by title",
       ReportPaperSaverByTitle,
       Asks::PreviewThenQuery,
       "Songs by Title",
       4,
       {"Atomic", "Blondie", "Eat to the Beat", "F3"}},
      {"DJ log",
       ReportDJLog,
       Asks::PreviewThenQuery,
       "DJ LOG",
       2,
       {"ABBA", "Waterloo", "Pop", "Waterloo", "Gold", "F1", "1974"}},
      {"songs of an album",
       [] {
         // ReportAlbumSongs reads its album from ALB.AlbumID, so it is set before the call. Album
         // 1 is Disintegration, whose only song is Lovesong, so Waterloo and Atomic must not
         // print.
         ALB.AlbumID = 1;
         ReportAlbumSongs();
       },
       Asks::Preview,
       "Songs by Album",
       2,
       {"Disintegration", "Lovesong", "Cure", "LP"},
       {"Waterloo", "Atomic"}},
      {"albums by artist",
       ReportAlbumsByArtist,
       Asks::Standard,
       "Albums by Artist",
       3,
       {"ABBA", "Waterloo", "CD"}},
      {"its twin",
       ReportAlbumsByArtist,
       Asks::BriefThenPreview,
       "Albums by Artist",
       2,
       {"ABBA", "Waterloo", "CD", "A1"}},
      {"albums by album", ReportAlbumsByAlbum, Asks::Standard, "Albums", 3, {"Disintegration", "Cure", "LP"}},
      {"its twin",
       ReportAlbumsByAlbum,
       Asks::Brief,
       "Albums by Album",
       2,
       {"Disintegration", "Cure", "LP", "A2"}},
      {"albums by file number",
       ReportAlbumsByFileNumber,
       Asks::Standard,
       "Albums by File Number",
       3,
       {"A1", "ABBA", "CD"},
       {"Eat to the Beat"}},
      {"its twin",
       ReportAlbumsByFileNumber,
       Asks::Brief,
       "Albums by File Number",
       2,
       {"A1", "Waterloo", "ABBA", "CD"},
       {"Eat to the Beat"}},
      {"albums by category",
       ReportAlbumsByCategory,
       Asks::CategoryThenStandard,
       "Albums by Category",
       3,
       {"Blondie", "Eat to the Beat", "CD"},
       {"Waterloo"}},
      {"its twin",
       ReportAlbumsByCategory,
       Asks::CategoryThenBriefThenPreview,
       "Albums by Category",
       2,
       {"Blondie", "Eat to the Beat", "CD"},
       {"Waterloo"}},
      {"playlist",
       forPlaylist(ReportPlaylist, 1, "Friday Night"),
       Asks::Preview,
       "Playlist",
       3,
       {"Cure", "Lovesong", "Rock", "Disintegration", "Blue", "F2", "3:29"}},
      {"top 40",
       forPlaylist(ReportPlaylistTop40, 1, "Friday Night"),
       Asks::Preview,
       "Friday Night",
       2,
       {"1", "--", "Cure", "Lovesong", "F2", "4", "3:29", "100"}},
  };
  for (const auto& c : cases) {
    // SCOPED_TRACE joins the case name and title, because several twin cases share the name "its
    // twin".
    SCOPED_TRACE(std::string(c.name) + ": " + c.title.toStdString());
    // The report is started first; the switch then answers the windows it raises, in the order its
    // Asks kind describes.
    start(c.report);
    switch (c.asks) {
      case Asks::Standard:
      case Asks::Brief:
      case Asks::BriefThenPreview:
        // Only Standard picks "Standard"; Brief and BriefThenPreview both pick "Brief".
        criteria(c.asks == Asks::Standard ? "Standard" : "Brief");
        if (c.asks == Asks::BriefThenPreview) print();
        break;
      case Asks::Preview:
        print();
        break;
      case Asks::PreviewThenQuery:
        print();
        allRecords();
        break;
      case Asks::CategoryThenStandard:
      case Asks::CategoryThenBrief:
      case Asks::CategoryThenBriefThenPreview:
        // The category is chosen before the criteria window is answered, and Rock is used for
        // every category case.
        pickCategory("Rock");
        criteria(c.asks == Asks::CategoryThenStandard ? "Standard" : "Brief");
        if (c.asks == Asks::CategoryThenBriefThenPreview) print();
        break;
    }
    // A fatal assertion here returns from the whole test, so a report left waiting on a window
    // ends the run instead of being read as empty pages.
    ASSERT_TRUE(finished());
    EXPECT_EQ(response, RequestCompleted);
    const std::vector<QStringList> pages = printedPages();
    // pages.front() below needs at least one page.
    ASSERT_FALSE(pages.empty());
    const QStringList& page = pages.front();
    EXPECT_TRUE(page.mid(0, c.linesBefore).join('\n').contains(c.title)) << page.join('\n').toStdString();
    // linesBefore also serves as the 0-based index of the first detail line. QStringList::value
    // returns an empty string past the end, so a short page fails the check instead of reading out
    // of range.
    EXPECT_TRUE(test::holdsInOrder(page.value(c.linesBefore), c.first)) << page.join('\n').toStdString();
    // The absent texts are checked against the text of every page, not just the first.
    const QString all = printedText();
    for (const QString& absent : c.absent)
      EXPECT_FALSE(all.contains(absent)) << absent.toStdString() << " in\n" << all.toStdString();
  }
}

}  // namespace
