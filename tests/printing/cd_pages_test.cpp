// The CD binder and flap pages: the window and its choices, the run of file numbers, the listings
// and their heading colours, "Quick CD Insert" from the albums browse, and cancelling a run. The
// pages are previewed, printed from the previewer to a PDF file and read back.
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <deque>
#include <optional>

#include "albums/albums.h"
#include "platform/runtime/threads.h"
#include "printing/printing.h"
#include "songs/songs.h"
#include "storage/records.h"
#include "storage/requests.h"
#include "tests/printing/catalogue_fixture.h"
#include "tests/support/ui_driver.h"

namespace {

using test::CatalogueTest;
using test::holdsInOrder;

// The colours of the binder pages' headings, album after album.
const QColor kBinderColours[] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                 {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {128, 128, 128},
                                 {192, 192, 192}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                 {0, 0, 255},     {255, 0, 255}, {0, 255, 255}};
// The flap pages' colours, by the album's record position modulo 15.
const QColor kFlapColours[] = {{0, 0, 0},     {128, 0, 0},   {0, 128, 0}, {128, 128, 0}, {0, 0, 128},
                               {128, 0, 128}, {0, 128, 128}, {0, 0, 255}, {128, 0, 0},   {255, 0, 0},
                               {0, 255, 0},   {255, 255, 0}, {0, 0, 255}, {255, 0, 255}, {0, 255, 255}};

// Runs the CD binder and flap pages with the albums and reports connected, starting each test from
// binder style and empty file number ends, since the window keeps its choices from one run to the
// next.
class CDPagesTest : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    ConnectAlbums();
    ConnectReports();
    CDPageStyle = "Binder";
    CDStartingFileNumber = QString();
    CDEndingFileNumber = QString();
  }
  void TearDown() override {
    CatalogueTest::TearDown();
    // After the base class has closed the windows, waits for every thread to end, the browses
    // included.
    test::runUntil([] { return rt::liveThreads() == 0; });
  }
  // `count` albums "Album001", "Album002", ... by "Artist" with the file numbers "F001", "F002", ...,
  // each with the song "Song" and, when `twoSongs`, "Other".
  void numberedAlbums(int count, bool twoSongs = false) {
    // Album i + 1 is numbered i + 1 by albums(), so each song's albumId links it to its album;
    // "Song" is track 1 of 60 seconds, "Other" track 2 with no time.
    std::vector<test::AlbumEntry> list;
    std::vector<test::Song> tracks;
    for (int i = 0; i < count; ++i) {
      list.push_back({"Artist", album(i + 1), "CD", fileNumber(i + 1)});
      tracks.push_back({.artist = "Artist", .title = "Song", .track = 1, .seconds = 60, .albumId = i + 1});
      if (twoSongs) tracks.push_back({.artist = "Artist", .title = "Other", .track = 2, .albumId = i + 1});
    }
    albums(list);
    songs(tracks);
  }
  // The number padded to three digits, e.g. 7 gives "Album007" and "F007".
  const char* album(int n) { return keep(QString("Album%1").arg(n, 3, 10, QChar('0'))); }
  const char* fileNumber(int n) { return keep(QString("F%1").arg(n, 3, 10, QChar('0'))); }
  const char* keep(const QString& text) {
    // The records hold plain char pointers; a deque's push_back leaves earlier elements in place,
    // so each returned pointer stays valid while the fixture lives.
    texts_.push_back(text.toUtf8());
    return texts_.back().constData();
  }

  // Runs `procedure` and prints the pages it previews; false when no preview came.
  bool printFromPreview(std::function<void()> procedure) {
    start(std::move(procedure));
    return printPreviewed();
  }
  bool printPreviewed() {
    // False when no preview window comes.
    if (!test::waitForWindow("Report Preview")) return false;
    EXPECT_TRUE(test::trigger(test::window("Report Preview"), "&Print"));
    // The run must also end with RequestCompleted.
    return finished() && response == RequestCompleted;
  }
  // The albums listed, in order: the words of the printed pages that name one.
  QStringList listedAlbums() const {
    QStringList out;
    // In the order the words are read back, page by page.
    for (const Word& w : printedWords())
      if (w.text.startsWith("Album")) out << w.text;
    return out;
  }
  std::optional<Word> printedWord(const QString& text) const {
    // The first word with exactly this text.
    for (const Word& w : printedWords())
      if (w.text == text) return w;
    return std::nullopt;
  }
  // The printed lines, their spaces run together.
  QStringList lines() const {
    QStringList out;
    for (const QStringList& page : printedPages())
      for (const QString& line : page)
        out << line.simplified();
    return out;
  }
  // The first printed line that holds `text`.
  QString lineWith(const QString& text) const {
    for (const QString& line : lines())
      if (line.contains(text)) return line;
    return QString();
  }

 private:
  std::deque<QByteArray> texts_;
};

TEST_F(CDPagesTest, TheWindowKeepsItsChoicesAndFillsAFileNumberFromTheAlbumPicked) {
  numberedAlbums(4);
  // Opened first; its rows are clicked while the CD window waits on its pick list, to show that
  // window does not hold up the others.
  rt::start(BrowseAlbums);  // a second window, used while the window waits for its pick list
  ASSERT_TRUE(test::waitForWindow("Albums - 4 entries"));
  QWidget* browse = test::window("Albums - 4 entries");

  start(CDBinderPages);
  ASSERT_TRUE(test::waitForWindow("CD Binder Pages"));
  QWidget* w = test::window("CD Binder Pages");
  // SetUp chose binder style.
  EXPECT_TRUE(static_cast<QRadioButton*>(test::button(w, "Binder"))->isChecked()) << "binder pages at first";
  test::click(test::button(w, "Flap"));
  // A file number typed and left opens the pick list; closing it keeps what was typed.
  test::enter(test::fieldByPrompt(w, "&Starting File Number:"), "F002");
  ASSERT_TRUE(test::waitForWindow("Select An Album"));
  test::click(test::button(test::window("Select An Album"), "Cl&ose"));
  ASSERT_TRUE(test::runUntil([] { return !test::window("Select An Album"); }));
  // "?" opens the pick list as well.
  test::enter(test::fieldByPrompt(w, "&Ending File Number:"), "?");
  ASSERT_TRUE(test::waitForWindow("Select An Album"));
  // The browse takes clicks while the pick list is open.
  test::clickRow(browse, 0);
  test::clickRow(browse, 3);
  QWidget* pick = test::window("Select An Album");
  const std::vector<QStringList> rows = test::listRows(pick);
  // The pick list's row holding F003 is chosen; its file number fills the ending field.
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].contains("F003")) test::clickRow(pick, int(i));
  test::click(test::button(pick, "&Select"));
  ASSERT_TRUE(test::runUntil([w] {
    return static_cast<QLineEdit*>(test::fieldByPrompt(w, "&Ending File Number:"))->text() == "F003";
  }));
  // Cancel prints nothing, but the choices are kept.
  test::click(test::button(w, "Cancel"));
  ASSERT_TRUE(finished());
  EXPECT_EQ(CDPageStyle.str(), "Flap");
  EXPECT_EQ(CDStartingFileNumber.str(), "F002");
  EXPECT_EQ(CDEndingFileNumber.str(), "F003");

  // The next time the window opens with them, and "&OK" prints the flap pages of that run.
  start(CDBinderPages);
  ASSERT_TRUE(test::waitForWindow("CD Binder Pages"));
  w = test::window("CD Binder Pages");
  EXPECT_TRUE(static_cast<QRadioButton*>(test::button(w, "Flap"))->isChecked());
  EXPECT_EQ(static_cast<QLineEdit*>(test::fieldByPrompt(w, "&Starting File Number:"))->text(), "F002");
  // OK prints the flap pages of F002 to F003.
  test::click(test::button(w, "&OK"));
  ASSERT_TRUE(printPreviewed());
  EXPECT_EQ(listedAlbums(), QStringList({"Album002", "Album003"}));
  // A flap line gives the album, a dash and the artist.
  EXPECT_TRUE(holdsInOrder(lineWith("Album002"), {"Album002", "-", "Artist"}));
  // The file number stands on a line of its own at the flap's foot.
  EXPECT_EQ(lineWith("F002"), "F002") << "the flap's footer";
}

TEST_F(CDPagesTest, TheRunTakesTheFileNumbersBetweenItsEndsAsText) {
  // File numbers as text: "10" sorts between "1" and "2", two albums share "2", one has none and
  // one fills all 20 characters.
  albums({{"A", "Album1", "CD", "1"},
          {"A", "Album10", "CD", "10"},
          {"A", "Album2a", "CD", "2"},
          {"A", "Album2b", "CD", "2"},
          {"A", "Album3", "CD", "3"},
          {"A", "AlbumNone", "CD", ""},
          {"A", "AlbumLong", "CD", "ABCDEFGHIJKLMNOPQRST"}});
  // Each case gives the run's ends and the albums expected: "1" to "2" takes "10" too, as text
  // order does; "" to "10" leaves out the album with no file number; "3" to "1" runs backwards and
  // "4" to "9" holds none, both previewing nothing; the last pair share AlbumLong's 20 characters,
  // differ only after them, and AlbumLong is expected.
  const struct {
    const char* first;
    const char* last;
    QStringList listed;  // empty: nothing to preview
  } cases[] = {{"1", "2", {"Album1", "Album10", "Album2a", "Album2b"}},
               {"2", "2", {"Album2a", "Album2b"}},
               {"", "", {}},
               {"", "10", {"Album1", "Album10"}},
               {"3", "1", {}},
               {"4", "9", {}},
               {"ABCDEFGHIJKLMNOPQRSTUVW", "ABCDEFGHIJKLMNOPQRSTXYZ", {"AlbumLong"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(QString("%1 to %2").arg(c.first, c.last).toStdString());
    CDStartingFileNumber = c.first;
    CDEndingFileNumber = c.last;
    // PrintBinderPages is started directly with the ends set, leaving out the window.
    start(PrintBinderPages);
    if (c.listed.isEmpty()) {
      // An empty run answers with a message and ends as RequestCancelled.
      ASSERT_TRUE(test::answer("OK", "Nothing to Preview."));
      ASSERT_TRUE(finished());
      EXPECT_EQ(response, RequestCancelled);
      continue;
    }
    ASSERT_TRUE(printPreviewed());
    EXPECT_EQ(listedAlbums(), c.listed);
  }
}

TEST_F(CDPagesTest, BinderHeadingsTakeTheColoursInTurnAndBeginAgainAfterFifteen) {
  // 17 albums run past the 15 colours.
  numberedAlbums(17);
  CDStartingFileNumber = "F001";
  CDEndingFileNumber = "F017";
  ASSERT_TRUE(printFromPreview(PrintBinderPages));
  ASSERT_EQ(listedAlbums().size(), 17);
  for (int n = 1; n <= 17; ++n) {
    const std::optional<Word> heading = printedWord(album(n));
    ASSERT_TRUE(heading) << album(n);
    // (n - 1) % 15: Album016 takes index 0, black, again and Album017 index 1, (128, 0, 0).
    const QColor expected = kBinderColours[(n - 1) % 15];
    EXPECT_TRUE(test::sameColour(printedColour(*heading), expected))
        << album(n) << " " << printedColour(*heading).name().toStdString();
    // Album005 is the first on page 2; Album017 stands alone on page 5.
    EXPECT_EQ(heading->page, (n - 1) / 4 + 1) << "four listings a page";
  }
}

TEST_F(CDPagesTest, FlapHeadingsTakeTheColourOfTheAlbumsPlaceInItsFile) {
  numberedAlbums(16);
  // Printed in another order than their places: the colour follows the album, not the run.
  CDStartingFileNumber = "F007";
  CDEndingFileNumber = "F016";
  ASSERT_TRUE(printFromPreview(PrintFlapPages));
  for (int n = 7; n <= 16; ++n) {
    const std::optional<Word> heading = printedWord(album(n));
    ASSERT_TRUE(heading) << album(n);
    // Colour index n % 15: Album007 takes index 7, (0, 0, 255), and Album015 index 0.
    EXPECT_TRUE(test::sameColour(printedColour(*heading), kFlapColours[n % 15]))
        << album(n) << " " << printedColour(*heading).name().toStdString();
  }
  EXPECT_TRUE(test::sameColour(printedColour(*printedWord("Album015")), Qt::black))
      << "remainder 0: the first";
  EXPECT_TRUE(test::sameColour(printedColour(*printedWord("Album016")), QColor(128, 0, 0)));
  // The rules above and below the heading take its colour too.
  for (const int n : {7, 10}) {
    const Word heading = *printedWord(album(n));
    const QRectF& box = heading.box;
    // Strips 7 points high, one ending a point above the heading's box and one starting a point
    // below it.
    for (const QRectF& strip : {QRectF(box.left(), box.top() - 8, box.width(), 7),
                                QRectF(box.left(), box.bottom() + 1, box.width(), 7)})
      EXPECT_TRUE(test::sameColour(printedColour({heading.page, heading.text, strip}), kFlapColours[n % 15]))
          << album(n);
  }
}

TEST_F(CDPagesTest, ListingsNameTheArtistsAsTheyAreSaidAndFlapsOnlyWhereTheyDiffer) {
  // "Beatles, The" is written inverted; "Various" and "VARIOUS" differ only in case.
  albums({{"Beatles, The", "Abbey Road", "CD", "B1"},
          {"Various", "Hits", "CD", "B2"},
          {"VARIOUS", "More Hits", "CD", "B3"}});
  // Track 2 comes before track 1 here, so the printed order must come from the tracks; Cocker's
  // song is 3723 seconds and a live mix, and the Various Medley has no time.
  songs({{.artist = "Beatles, The", .title = "Something", .track = 2, .seconds = 183, .albumId = 1},
         {.artist = "Beatles, The", .title = "Come Together", .track = 1, .seconds = 260, .albumId = 1},
         {.artist = "Cocker, Joe",
          .title = "Something",
          .track = 3,
          .seconds = 3723,
          .albumId = 1,
          .mix = "Live"},
         {.artist = "Holly, Buddy with The Crickets",
          .title = "Peggy Sue",
          .track = 1,
          .seconds = 150,
          .albumId = 2},
         {.artist = "Various", .title = "Medley", .track = 2, .albumId = 2}});
  CDStartingFileNumber = "B1";
  CDEndingFileNumber = "B3";
  ASSERT_TRUE(printFromPreview(PrintBinderPages));
  // Binder lines turn "Beatles, The" into "The Beatles" and end with the file number.
  EXPECT_EQ(lineWith("Abbey Road"), "Abbey Road - The Beatles B1");
  EXPECT_EQ(lineWith("Hits"), "Hits B2") << "Various: the title alone";
  EXPECT_EQ(lineWith("More Hits"), "More Hits - VARIOUS B3") << "only Various so written";
  // Side and track order; the artist and title run out in dots to their columns' edges.
  const QStringList printed = lines();
  // Come Together, track 1, prints on the line just before Something, track 2.
  EXPECT_EQ(printed.indexOf(lineWith("Something")), printed.indexOf(lineWith("Come Together")) + 1);
  // 260 seconds is 4:20; at least ten dots follow both the artist and the title.
  EXPECT_TRUE(lineWith("Come Together")
                  .contains(QRegularExpression(R"(^1 The Beatles\.{10,} ?Come Together\.{10,} ?4:20$)")))
      << lineWith("Come Together").toStdString();
  // 3723 seconds is 62:03: minutes go past 60 with no hours shown, and the mix stands in
  // parentheses after the title.
  EXPECT_TRUE(holdsInOrder(lineWith("Joe Cocker"), {"3", "Joe Cocker", "Something (Live)", "62:03"}));

  // The same albums as flap pages.
  ASSERT_TRUE(printFromPreview(PrintFlapPages));
  EXPECT_EQ(lineWith("Abbey Road"), "Abbey Road - Beatles, The") << "as the album holds it";
  // The album's own artist is left out; another artist (or any on a compilation) is named.
  EXPECT_TRUE(lineWith("Come Together").contains(QRegularExpression(R"(^1 Come Together\.{10,} ?4:20$)")))
      << lineWith("Come Together").toStdString();
  EXPECT_TRUE(holdsInOrder(lineWith("Joe Cocker"), {"3", "Joe Cocker", "Something (Live)", "62:03"}));
  // "Holly, Buddy with The Crickets" is turned round before its "with" part.
  EXPECT_TRUE(
      holdsInOrder(lineWith("Peggy Sue"), {"1", "Buddy Holly with The Crickets", "Peggy Sue", "2:30"}));
  // The Various song with zero seconds shows neither an artist nor a time.
  EXPECT_TRUE(lineWith("Medley").contains(QRegularExpression(R"(^2 Medley\.{10,}$)")))
      << "no time, no artist";
}

TEST_F(CDPagesTest, AFlapHeadingOfFortyCharactersOrMoreTakesTheLongHeader) {
  // 33 and 34 characters.
  const QString shortTitle = QString("S").repeated(33), longTitle = QString("L").repeated(34);
  const QByteArray shortText = shortTitle.toUtf8(), longText = longTitle.toUtf8();
  // With " - " and the artist: 39 and 40 characters.
  albums({{"Abc", shortText.constData(), "CD", "H1"}, {"Abc", longText.constData(), "CD", "H2"}});
  CDStartingFileNumber = "H1";
  CDEndingFileNumber = "H2";
  ASSERT_TRUE(printFromPreview(PrintFlapPages));
  // `big` and `small` name the type sizes expected, not the titles' lengths.
  const std::optional<Word> big = printedWord(shortTitle), small = printedWord(longTitle);
  ASSERT_TRUE(big && small);
  // Box heights in points.
  EXPECT_GT(big->box.height(), 12) << "the short header's large type";
  EXPECT_LT(small->box.height(), 11) << "the long header's small type";
}

TEST_F(CDPagesTest, QuickCDInsertPrintsTheFlapsOfTheHighlightedAlbumsFileNumber) {
  // File numbers "7" and "70": 70 must not be taken for 7.
  albums({{"ABBA", "Waterloo", "CD", "7"},
          {"Cure", "Disintegration", "LP", "70"},
          {"Blur", "Parklife", "CD", "8"}});
  songs({{.artist = "ABBA", .title = "Waterloo", .track = 1, .albumId = 1},
         {.artist = "Cure", .title = "Lovesong", .track = 1, .albumId = 2}});
  rt::start(BrowseSongs);  // a second window, usable while the albums browse waits
  ASSERT_TRUE(test::waitForWindow("Songs - 2 entries"));
  rt::start(BrowseAlbums);
  ASSERT_TRUE(test::waitForWindow("Albums - 3 entries"));
  QWidget* browse = test::window("Albums - 3 entries");
  // The Waterloo row is right-clicked wherever the browse sorts it.
  const std::vector<QStringList> rows = test::listRows(browse);
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].contains("Waterloo")) test::rightClickRow(browse, int(i));
  ASSERT_TRUE(test::runUntil([] { return !test::popupItems().isEmpty(); }));
  ASSERT_TRUE(test::choosePopupItem("Quick CD Insert"));
  ASSERT_TRUE(test::waitForWindow("Report Preview"));
  EXPECT_FALSE(browse->isEnabled()) << "the browse waits for its pages";
  QWidget* songsBrowse = test::window("Songs - 2 entries");
  // The songs browse still answers tabs and clicks while the albums browse waits.
  ASSERT_TRUE(test::chooseTab(songsBrowse, "By Title"));
  test::clickRow(songsBrowse, 0);
  ASSERT_TRUE(test::trigger(test::window("Report Preview"), "&Print"));
  // The albums browse comes back once the pages are printed.
  ASSERT_TRUE(test::runUntil([browse] { return browse->isEnabled(); }));
  const QString text = printedText();
  EXPECT_TRUE(text.contains("Waterloo - ABBA")) << text.toStdString();
  EXPECT_FALSE(text.contains("Disintegration")) << "file number 70 is not 7";
  // Quick CD Insert leaves the settings at flap style, with both ends the highlighted album's file
  // number.
  EXPECT_EQ(CDPageStyle.str(), "Flap");
  EXPECT_EQ(CDStartingFileNumber.str(), "7");
  EXPECT_EQ(CDEndingFileNumber.str(), "7");
}

TEST_F(CDPagesTest, ACancelledRunPrintsNothingOrOnlyWholeAlbums) {
  numberedAlbums(300, true);  // two songs an album: a half album would show
  rt::start(BrowseAlbums);    // used while the run goes on: it reads albums into the same buffer
  ASSERT_TRUE(test::waitForWindow("Albums - 300 entries"));
  QWidget* browse = test::window("Albums - 300 entries");
  CDStartingFileNumber = "F001";
  CDEndingFileNumber = "F300";
  // The second question is answered No, then Yes.
  for (const char* toSecondQuestion : {"No", "Yes"}) {
    SCOPED_TRACE(toSecondQuestion);
    start(PrintBinderPages);
    ASSERT_TRUE(test::waitForWindow("Generating Report"));
    QWidget* progress = test::window("Generating Report");
    // Clicking browse rows reads other albums into the buffer the run uses.
    test::clickRow(browse, 5);
    test::clickRow(browse, 40);
    // Waits for a count above zero, so the cancel comes once the run is under way.
    ASSERT_TRUE(test::runUntil([progress] {
      for (QLabel* l : progress->findChildren<QLabel*>())
        if (l->text().contains(QRegularExpression(R"(^ *[1-9]\d* Records Completed$)"))) return true;
      return false;
    }));
    test::click(test::button(progress, "Cancel"));
    ASSERT_TRUE(test::answer("Yes", "Are you sure you want to CANCEL this Report?"));
    ASSERT_TRUE(test::answer(toSecondQuestion, "Preview Report generated so far?"));
    if (QString(toSecondQuestion) == "No") {
      ASSERT_TRUE(finished());
      EXPECT_EQ(response, RequestCancelled);
      EXPECT_FALSE(test::window("Report Preview"));
      // start() removed the file, so empty text means nothing was printed.
      EXPECT_TRUE(printedText().isEmpty()) << "nothing printed";
      continue;
    }
    ASSERT_TRUE(printPreviewed());
    const QStringList listed = listedAlbums();
    ASSERT_FALSE(listed.isEmpty());
    EXPECT_LT(listed.size(), 300);
    // What is listed is the run's first albums in order, from Album001 up.
    for (int n = 1; n <= listed.size(); ++n)
      EXPECT_EQ(listed[n - 1], album(n));
    // Each listed album carries its second song "Other", so no album was cut in half.
    EXPECT_EQ(printedText().count("Other"), listed.size()) << "every album listed whole";
  }
}

}  // namespace
