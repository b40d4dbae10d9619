// The browses' "&Print": the songs browse starts the report of its sort order on a thread of its
// own and stays usable; the albums browse prints the songs of its highlighted album and waits.
#include <QLabel>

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
  rt::start(BrowseSongs);  // a second window, usable while the albums browse waits
  ASSERT_TRUE(test::waitForWindow("Songs - 2 entries"));
  rt::start(BrowseAlbums);
  ASSERT_TRUE(test::waitForWindow("Albums - 2 entries"));
  QWidget* albums = test::window("Albums - 2 entries");
  const std::vector<QStringList> rows = test::listRows(albums);
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].contains("Disintegration")) test::clickRow(albums, int(i));
  test::click(test::button(albums, "&Print"));
  ASSERT_TRUE(
      test::runUntil([] { return test::messageBox("Do you wish to PREVIEW this Report?") != nullptr; }));
  EXPECT_FALSE(albums->isEnabled()) << "the browse waits for its report";
  QWidget* songs = test::window("Songs - 2 entries");
  EXPECT_TRUE(songs->isEnabled());
  ASSERT_TRUE(test::chooseTab(songs, "By Title"));
  print();
  ASSERT_TRUE(test::runUntil([albums] { return albums->isEnabled(); }));
  const QString text = printedText();
  EXPECT_TRUE(text.contains("Lovesong")) << text.toStdString();
  EXPECT_FALSE(text.contains("Waterloo")) << text.toStdString();
}

}  // namespace
