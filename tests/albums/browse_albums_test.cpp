/*
 * Drives the albums browse window through the UI driver, using catalogue files that
 * AlbumCatalogueTest fills. It checks the title's entry count, which buttons and popup items are
 * greyed, the order each tab gives, and how a chosen category narrows the two category tabs. It
 * also covers the quick locator and whether the shown tab is saved and restored. Each test opens a
 * browse with open(), acts on buttons, tabs and rows, and then reads shown columns back. The
 * helpers wait with runUntil and settle so the browse has caught up before each check. The last
 * test keeps two browses open at once to show that a category chosen in one does not reach the
 * other.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QWidget>

#include "albums/albums.h"
#include "platform/runtime/threads.h"
#include "platform/settings/settings_file.h"
#include "storage/settings.h"
#include "tests/albums/album_catalogue.h"
#include "tests/support/raw_database.h"
#include "tests/support/ui_driver.h"

namespace {

// The list's columns.
enum Column { kArtist = 0, kAlbum = 1, kFileNumber = 3 };

// Helpers layered on AlbumCatalogueTest's albumLists and openAlbumList. They are static, so the
// lambdas given to runUntil capture only the widget they need.
class BrowseAlbumsTest : public AlbumCatalogueTest {
 protected:
  // The albums lists open at this moment; close() polls it to learn when a window has really gone.
  static std::vector<QWidget*> browses() { return albumLists(); }
  // Opens another albums browse and waits until it has read its page.
  static QWidget* open() { return openAlbumList(BrowseAlbums); }
  // close() on the widget only asks the window to close, so the loop waits until the browse leaves
  // the open lists. settle then lets pending work finish, so values written on close can be read
  // at once; the SaveLastTab test reads AlbumTab right after this.
  static void close(QWidget* browse) {
    browse->close();
    ASSERT_TRUE(test::runUntil([browse] {
      const std::vector<QWidget*> open = browses();
      return std::find(open.begin(), open.end(), browse) == open.end();
    }));
    test::settle();
  }

  // Chooses the category in the row `row` of the categories list the tab's button opens.
  static void chooseCategory(QWidget* browse, int row) {
    // The steps must run in this order: open the Categories window, click a row, press Select,
    // then wait for the window to go. Without the final wait and settle, the next column() could
    // read the list before it is re-read in the new category.
    test::click(test::button(browse, "Select Cate&gory"));
    ASSERT_TRUE(test::waitForWindow("Categories"));
    test::clickRow(test::window("Categories"), row);
    test::click(test::button(test::window("Categories"), "&Select"));
    ASSERT_TRUE(test::runUntil([] { return !test::window("Categories"); }));
    test::settle();
  }
  // A button that is not found counts as disabled, so a wrong caption fails an expectation instead
  // of dereferencing null.
  static bool enabled(QWidget* browse, const char* button) {
    QAbstractButton* b = test::button(browse, button);
    return b && b->isEnabled();
  }
};

// With no albums only Add stays enabled; in the popup the same three greyed actions carry a
// leading "~".
TEST_F(BrowseAlbumsTest, AnEmptyFileSaysSoAndGreysWhatNeedsAnAlbum) {
  QWidget* w = open();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), "Albums - 0 entries");
  EXPECT_TRUE(enabled(w, "&Add"));
  for (const char* needsAnAlbum : {"Cop&y", "&Change", "&Delete"})
    EXPECT_FALSE(enabled(w, needsAnAlbum)) << needsAnAlbum;
  // Right-clicking row 0 of an empty list still opens the popup; the wait makes sure its items
  // exist before they are compared.
  test::rightClickRow(w, 0);
  ASSERT_TRUE(test::runUntil([] { return !test::popupItems().isEmpty(); }));
  EXPECT_EQ(test::popupItems(), QStringList({"&Add", "~&Change", "~&Delete", "~Cop&y", "Album Wi&zard",
                                             "&Print", "Create Label...", "Quick CD Insert"}));
  // Quick CD Insert and Print both answer with the same not-available message: the first is
  // reached from the popup, the second from its button.
  ASSERT_TRUE(test::choosePopupItem("Quick CD Insert"));
  ASSERT_TRUE(test::runUntil([] { return test::messageBox("This function is not available yet."); }));
  EXPECT_EQ(test::messageBox()->windowTitle(), "Quick CD Insert");
  ASSERT_TRUE(test::answer("OK"));
  test::click(test::button(w, "&Print"));
  EXPECT_TRUE(test::answer("OK", "This function is not available yet."));
}

TEST_F(BrowseAlbumsTest, TheTabsOrderTheAlbumsAndTheCategoryTabsFollowTheCurrentCategory) {
  // The last field is the category: 0 is an album with no category, and 1 and 2 are the rows Jazz
  // and Rock pick below. The Album tab, shown first, sorts by album title.
  albums({{"Cure", "Disintegration", "F2", 2},
          {"ABBA", "Arrival", "F1", 0},
          {"Blur", "Parklife", "F3", 2},
          {"Zappa", "Apostrophe", "F4", 0},
          {"Coltrane", "Blue Train", "F5", 1}});
  QWidget* w = open();
  EXPECT_EQ(column(w, kAlbum),
            QStringList({"Apostrophe", "Arrival", "Blue Train", "Disintegration", "Parklife"}));
  // With no category chosen, Category and Cat/Art show only the category-0 albums. These are
  // Arrival and Apostrophe, sorted by album on Category and by artist (ABBA, Zappa) on Cat/Art.
  const struct {
    const char* tab;
    int column;
    QStringList shown;
  } noCategory[] = {{"Artist", kArtist, {"ABBA", "Blur", "Coltrane", "Cure", "Zappa"}},
                    {"File #", kFileNumber, {"F1", "F2", "F3", "F4", "F5"}},
                    {"Category", kAlbum, {"Apostrophe", "Arrival"}},
                    {"Cat/Art", kArtist, {"ABBA", "Zappa"}}};
  for (const auto& c : noCategory) {
    ASSERT_TRUE(test::chooseTab(w, c.tab));
    EXPECT_EQ(column(w, c.column), c.shown) << c.tab << ", no category chosen: the albums without one";
    // The title still reads 5 entries, although the category tabs show two rows.
    EXPECT_EQ(w->windowTitle(), "Albums - 5 entries") << "the count ignores the category range";
  }
  chooseCategory(w, 1);  // Rock
  // Cat/Art is still the shown tab, so choosing Rock narrows it to the two category-2 albums,
  // sorted by artist.
  EXPECT_EQ(column(w, kArtist), QStringList({"Blur", "Cure"}));
  ASSERT_TRUE(test::chooseTab(w, "Category"));
  EXPECT_EQ(column(w, kAlbum), QStringList({"Disintegration", "Parklife"}))
      << "the other category order follows the category now current";
  // Row 0 picks category 1 while the Category tab is shown, which leaves only Coltrane's album.
  chooseCategory(w, 0);  // Jazz
  EXPECT_EQ(column(w, kAlbum), QStringList({"Blue Train"}));
  EXPECT_EQ(w->windowTitle(), "Albums - 5 entries");
  // Opening the list and leaving it with Close instead of Select must not reset the chosen
  // category.
  test::click(test::button(w, "Select Cate&gory"));
  ASSERT_TRUE(test::waitForWindow("Categories"));
  test::click(test::button(test::window("Categories"), "Cl&ose"));
  ASSERT_TRUE(test::runUntil([] { return !test::window("Categories"); }));
  test::settle();
  EXPECT_EQ(column(w, kAlbum), QStringList({"Blue Train"})) << "closing the list keeps the category";
}

TEST_F(BrowseAlbumsTest, AnAlbumAddedOnACategoryTabTakesItsCategoryAndIsShownThere) {
  albums({{"Cure", "Disintegration", "F2", 2}});
  QWidget* w = open();
  const struct {
    const char* tab;
    const char* album;
    const char* category;  // stored
  } cases[] = {{"Album", "Arrival", "0"}, {"Category", "Parklife", "2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tab);
    ASSERT_TRUE(test::chooseTab(w, c.tab));
    // Only the Category case chooses a category, so the Album case shows what an add stores when
    // none is current.
    if (QString(c.tab) == "Category") chooseCategory(w, 1);  // Rock
    test::click(test::button(w, "&Add"));
    ASSERT_TRUE(test::waitForWindow("Adding an Album Record"));
    QWidget* form = test::window("Adding an Album Record");
    test::enter(test::fieldByPrompt(form, "&Artist:"), "Blur");
    test::enter(test::fieldByPrompt(form, "A&lbum:"), c.album);
    test::click(test::button(form, "&OK"));
    ASSERT_TRUE(test::runUntil([] { return !test::window("Adding an Album Record"); }));
    test::settle();
    EXPECT_EQ(highlighted(w, kAlbum), c.album) << "the list stands on the new album";
    // Reads the stored CategoryID straight from the album file with SQL, bypassing the browse's
    // own view.
    EXPECT_EQ(test::RawDatabase("kvxalbum.tps")
                  .value(QString("SELECT CategoryID FROM data WHERE Album = '%1'").arg(c.album)),
              c.category);
  }
  // The one seeded album plus the two added ones gives 3.
  EXPECT_EQ(w->windowTitle(), "Albums - 3 entries");
}

TEST_F(BrowseAlbumsTest, TheShownTabIsMarkedInBold) {
  QWidget* w = open();
  // The shown tab's caption gains a leading "*" and three trailing spaces; every other caption is
  // bare.
  EXPECT_EQ(test::tabCaptions(w), QStringList({"*Album   ", "Artist", "File #", "Category", "Cat/Art"}));
  ASSERT_TRUE(test::chooseTab(w, "Cat/Art"));
  EXPECT_EQ(test::tabCaptions(w), QStringList({"Album", "Artist", "File #", "Category", "*Cat/Art   "}));
  ASSERT_TRUE(test::chooseTab(w, "Artist"));
  EXPECT_EQ(test::tabCaptions(w), QStringList({"Album", "*Artist   ", "File #", "Category", "Cat/Art"}));
}

TEST_F(BrowseAlbumsTest, TypingLocatesOnTheTabsFieldAsText) {
  albums({{"Cure", "Wish", "9", 0},
          {"Cure", "Pornography", "10", 0},
          {"Blur", "Leisure", "2", 0},
          {"Blur", "Modern Life", "100", 0},
          {"ABBA", "Voulez-Vous", "1", 0}});
  QWidget* w = open();
  ASSERT_TRUE(test::chooseTab(w, "File #"));
  // File numbers sort as text, so "10" and "100" come before "2" and "9".
  EXPECT_EQ(column(w, kFileNumber), QStringList({"1", "10", "100", "2", "9"})) << "file numbers are text";
  // Typing "9" lands on the last row, whose value is "9".
  test::typeInList(w, "9");
  EXPECT_EQ(highlighted(w, kFileNumber), "9");
  // Backspace empties the locator first, so "10" is matched from scratch; it finds "10" before
  // "100" in the text order.
  test::keyInList(w, Qt::Key_Backspace);
  test::typeInList(w, "10");
  EXPECT_EQ(highlighted(w, kFileNumber), "10");
  EXPECT_EQ(
      qobject_cast<QLineEdit*>(test::fieldByPrompt(w, "Quick Locator (select list box and type to locate):"))
          ->text(),
      "10");
  const struct {
    const char* tab;
    const char* typed;
    int column;
    const char* found;
  } cases[] = {{"Album", "p", kAlbum, "Pornography"},
               {"Artist", "c", kArtist, "Cure"},
               {"Category", "m", kAlbum, "Modern Life"},
               {"Cat/Art", "b", kArtist, "Blur"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(test::chooseTab(w, c.tab));
    test::typeInList(w, c.typed);
    EXPECT_EQ(highlighted(w, c.column), c.found) << c.tab;
  }
  // End scrolls the list, which empties the locator text shown in its field.
  test::keyInList(w, Qt::Key_End);
  EXPECT_EQ(
      qobject_cast<QLineEdit*>(test::fieldByPrompt(w, "Quick Locator (select list box and type to locate):"))
          ->text(),
      "")
      << "scrolling clears the locator";
}

TEST_F(BrowseAlbumsTest, TheTabIsSavedOnCloseAndShownAgainOnlyWithSaveLastTab) {
  const struct {
    const char* saveLastTab;
    const char* reopensOn;
  } cases[] = {{"1", "*File #   "}, {"0", "*Album   "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saveLastTab);
    // LoadPreferences runs after the write so the next browse reads the new SaveLastTab value.
    settings::write("KVXPro98.INI", "Settings", "SaveLastTab", c.saveLastTab);
    LoadPreferences();
    QWidget* w = open();
    ASSERT_TRUE(test::chooseTab(w, "File #"));
    close(w);
    // File # is the third tab, and it is stored as "3".
    EXPECT_EQ(settings::read("KVXPro98.INI", "Settings", "AlbumTab"), "3") << "written on close either way";
    // The window's position entry is written on close as well.
    EXPECT_FALSE(settings::read(".\\POSITION.INI", "BrowseAlbums", "SRCF?Browse:1").isEmpty());
    w = open();
    EXPECT_TRUE(test::tabCaptions(w).contains(c.reopensOn)) << test::tabCaptions(w).join('|').toStdString();
    close(w);
  }
}

// Two browses at once: each category order follows the category its own thread chose; one browse
// choosing a category while the other waits on its categories list changes nothing for the other.
TEST_F(BrowseAlbumsTest, EachBrowseFollowsTheCategoryChosenOnItsOwnThread) {
  albums({{"Cure", "Disintegration", "F2", 2},
          {"Coltrane", "Blue Train", "F5", 1},
          {"ABBA", "Arrival", "F1", 0}});
  // The first browse opens its categories window and leaves it open while the second browse acts.
  QWidget* first = open();
  ASSERT_TRUE(test::chooseTab(first, "Category"));
  test::click(test::button(first, "Select Cate&gory"));
  ASSERT_TRUE(test::waitForWindow("Categories"));
  QWidget* firstList = test::window("Categories");

  QWidget* second = open();
  ASSERT_TRUE(test::chooseTab(second, "Category"));
  test::click(test::button(second, "Select Cate&gory"));
  ASSERT_TRUE(test::runUntil([] { return test::windows("Categories").size() == 2; }));
  // The order of the two Categories windows is not fixed, so the second list is whichever one is
  // not firstList.
  QWidget* secondList = test::windows("Categories").back() == firstList ? test::windows("Categories").front()
                                                                        : test::windows("Categories").back();
  test::clickRow(secondList, 0);  // Jazz
  test::click(test::button(secondList, "&Select"));
  // Waits until only one Categories window remains, which should be the first browse's.
  ASSERT_TRUE(test::runUntil([] { return test::windows("Categories").size() == 1; }));
  test::settle();
  EXPECT_EQ(column(second, kAlbum), QStringList({"Blue Train"}));

  ASSERT_EQ(test::window("Categories"), firstList);
  test::clickRow(firstList, 1);  // Rock
  test::click(test::button(firstList, "&Select"));
  ASSERT_TRUE(test::runUntil([] { return !test::window("Categories"); }));
  test::settle();
  EXPECT_EQ(column(first, kAlbum), QStringList({"Disintegration"}));
  // Moving away from the Category tab and back re-reads the second browse in its own category,
  // Jazz, not the first browse's Rock.
  ASSERT_TRUE(test::chooseTab(second, "Album"));
  ASSERT_TRUE(test::chooseTab(second, "Category"));
  EXPECT_EQ(column(second, kAlbum), QStringList({"Blue Train"}))
      << "the first browse's choice is not the second's";
}

}  // namespace
