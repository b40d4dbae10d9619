// The browses' "&Print": the songs browse starts the report of its sort order on a thread of its
// own and stays usable; the albums browse prints the songs of its highlighted album and waits, and
// the playlists browse its highlighted playlist, as a list ("&Print") or as the chart ("&Top 40").
#include <QFile>
#include <QLabel>

#include "albums/albums.h"
#include "platform/runtime/threads.h"
#include "playlists/playlists.h"
#include "printing/printing.h"
#include "songs/songs.h"
#include "storage/records.h"
#include "storage/requests.h"
#include "tests/printing/catalogue_fixture.h"
#include "tests/support/ui_driver.h"

namespace {

using test::CatalogueTest;

class ReportWiring : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    ConnectReports();
    categories({"Pop"});
    songs({{.artist = "ABBA",
            .title = "Waterloo",
            .album = "Waterloo",
            .media = "CD",
            .category = 1,
            .albumId = 1},
           {.artist = "Cure", .title = "Lovesong", .album = "Disintegration", .media = "LP", .albumId = 2}});
    albums({{"ABBA", "Waterloo", "CD", "A1"}, {"Cure", "Disintegration", "LP", "A2"}});
  }
  void TearDown() override {
    CatalogueTest::TearDown();
    test::runUntil([] { return rt::liveThreads() == 0; });
  }
  // The songs browse, then `browse` (its window `title`) with the row holding `row` highlighted; the
  // browse's window.
  static QWidget* openBesideSongs(void (*browse)(), const QString& title, const QString& row) {
    rt::start(BrowseSongs);
    if (!test::waitForWindow("Songs - 2 entries")) return nullptr;
    rt::start(browse);
    if (!test::waitForWindow(title)) return nullptr;
    QWidget* w = test::window(title);
    const std::vector<QStringList> rows = test::listRows(w);
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i].contains(row)) test::clickRow(w, int(i));
    return w;
  }
  // Presses `button` of `browse`, whose report asks whether to preview while the browse waits for
  // it; the songs browse is turned to `tab` meanwhile, then the report goes to the printer.
  void printWhileTheSongsAreUsed(QWidget* browse, const QString& button, const QString& tab) {
    test::click(test::button(browse, button));
    ASSERT_TRUE(
        test::runUntil([] { return test::messageBox("Do you wish to PREVIEW this Report?") != nullptr; }));
    EXPECT_FALSE(browse->isEnabled()) << "the browse waits for its report";
    QWidget* songs = test::window("Songs - 2 entries");
    EXPECT_TRUE(songs->isEnabled());
    ASSERT_TRUE(test::chooseTab(songs, tab));
    print();
    ASSERT_TRUE(test::runUntil([browse] { return browse->isEnabled(); }));
  }
  // The text the criteria window asks with.
  static QString criteriaPrompt() {
    for (QLabel* label : test::window("Report Criteria")->findChildren<QLabel*>())
      if (label->text().startsWith("Select ")) return label->text();
    return QString();
  }
};

TEST_F(ReportWiring, TheSongsBrowsePrintsTheReportOfItsSortOrderAndStaysUsable) {
  rt::start(BrowseSongs);
  ASSERT_TRUE(test::waitForWindow("Songs - 2 entries"));
  QWidget* browse = test::window("Songs - 2 entries");
  const struct {
    const char* tab;
    const char* prompt;  // blank: the category list comes first
  } cases[] = {{"By Artist", "Select artists that start with:"},
               {"By Title", "Select titles that start with:"},
               {"By Album", "Select albums that start with:"},
               {"By Media", "Select media that start with:"},
               {"By Category", ""},
               {"By Chart #", "Select chart numbers that start with:"},
               {"By BPM", "Select BPMs that start with:"},
               {"By Custom", "Select customs that start with:"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tab);
    ASSERT_TRUE(test::chooseTab(browse, c.tab));
    test::click(test::button(browse, "&Print"));
    if (QString(c.prompt).isEmpty()) {
      ASSERT_TRUE(test::waitForWindow("Categories"));
      EXPECT_TRUE(browse->isEnabled()) << "the report runs on a thread of its own";
      test::click(test::button(test::window("Categories"), "Cl&ose"));
      ASSERT_TRUE(test::runUntil([] { return !test::window("Categories"); }));
      continue;
    }
    ASSERT_TRUE(test::waitForWindow("Report Criteria"));
    EXPECT_EQ(criteriaPrompt(), c.prompt);
    EXPECT_TRUE(browse->isEnabled()) << "the report runs on a thread of its own";
    test::click(test::button(test::window("Report Criteria"), "Cancel"));
    ASSERT_TRUE(test::runUntil([] { return !test::window("Report Criteria"); }));
  }

  // The browse is used while the report asks; the report prints what it was started for.
  ASSERT_TRUE(test::chooseTab(browse, "By Title"));
  test::click(test::button(browse, "&Print"));
  ASSERT_TRUE(test::waitForWindow("Report Criteria"));
  ASSERT_TRUE(test::chooseTab(browse, "By Album"));
  test::clickRow(browse, 1);
  criteria();
  ASSERT_TRUE(test::runUntil([this] { return !printedPages().empty(); }, 20000));
  EXPECT_TRUE(printedPages().front().value(0).contains("Songs by Title"));
}

TEST_F(ReportWiring, TheAlbumsBrowsePrintsTheSongsOfItsAlbumAndWaitsForIt) {
  QWidget* albums = openBesideSongs(BrowseAlbums, "Albums - 2 entries", "Disintegration");
  ASSERT_TRUE(albums);
  printWhileTheSongsAreUsed(albums, "&Print", "By Title");
  const QString text = printedText();
  EXPECT_TRUE(text.contains("Lovesong")) << text.toStdString();
  EXPECT_FALSE(text.contains("Waterloo")) << text.toStdString();
}

TEST_F(ReportWiring, ThePlaylistsBrowsePrintsItsPlaylistAsAListAndAsAChartAndWaitsForIt) {
  playlist(1, "Friday Night", {{1, 2, "LW:3"}, {4, 1}});
  playlist(2, "Monday", {{1, 1}});
  QWidget* playlists = openBesideSongs(BrowsePlayLists, "Playlists", "Friday Night");
  ASSERT_TRUE(playlists);
  const struct {
    const char* button;
    const char* title;
    QStringList first;  // page 1's first detail line
  } cases[] = {{"&Print", "Playlist", {"Cure", "Lovesong", "Disintegration"}},
               // Climbed from 3 to 1; the second entry, numbered 4, is printed (and kept) as 2.
               {"&Top 40", "Friday Night", {"1", "3", "Cure", "Lovesong", "^"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    QFile::remove(ws.file("printed.pdf"));
    printWhileTheSongsAreUsed(playlists, c.button, c.button == QString("&Print") ? "By Title" : "By Artist");
    const std::vector<QStringList> pages = printedPages();
    ASSERT_FALSE(pages.empty());
    const QStringList& page = pages.front();
    EXPECT_TRUE(page.mid(0, 3).join('\n').contains(c.title)) << page.join('\n').toStdString();
    const QStringList details = page.filter("Lovesong");
    ASSERT_EQ(details.size(), 1) << page.join('\n').toStdString();
    EXPECT_TRUE(test::holdsInOrder(details.front(), c.first)) << page.join('\n').toStdString();
    EXPECT_FALSE(page.join('\n').contains("Monday")) << "only the highlighted playlist";
  }
  EXPECT_TRUE(test::holdsInOrder(printedPages().front().filter("Waterloo").value(0),
                                 {"2", "--", "ABBA", "Waterloo"}));
}

}  // namespace
