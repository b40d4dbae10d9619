/*
 * Tests the songs browse opened as XploreSongs: its popup, ordering by a header click, the Format
 * Listbox formatter, the shape it saves to POSITION.INI, and the change form run from the
 * highlighted row. Opening views, seeding songs and the second window come from BrowseSongsTest.
 * The ordered column's header carries a leading '>' for ascending or '<' for descending, and
 * plainHeaders strips it so shapes compare with kDesignedHeaders. The TwoWindows tests open
 * another browse while a message box, the formatter or the form waits, so that window reads songs
 * into the shared buffer; they then check that the first window's order, shape and saved record
 * are undisturbed.
 */
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QWidget>

#include "platform/settings/settings_file.h"
#include "songs/songs.h"
#include "tests/songs/browse_songs_fixture.h"
#include "tests/support/ui_driver.h"

namespace {

using test::Song;

// The columns in their designed order; the view shows them so on first opening, after Default, and
// whenever a saved shape is refused.
const QStringList kDesignedHeaders = {
    "Artist",      "Title", "Album",        "Media",     "File Number",
    "Category",    "Time",  "Release Date", "BPM",       "User Defined Key Field",
    "Last Played", "Style", "Trk",          "Side/Disc", "Rating"};

class XploreSongsTest : public test::BrowseSongsTest {
 protected:
  // Opens the view through the fixture; its title then reads "Songs - N entries".
  QWidget* explore() { return open(XploreSongs); }
  // The headers as the list shows them, order marks and all.
  QStringList headers(QWidget* w) { return test::listHeaders(w); }
  // The headers without the order mark.
  QStringList plainHeaders(QWidget* w) {
    QStringList out;
    // Only one leading mark is removed; a header without one is kept whole.
    for (QString h : headers(w))
      out << (h.startsWith('>') || h.startsWith('<') ? h.mid(1) : h);
    return out;
  }
  // The texts of the column under `header`.
  QStringList values(QWidget* w, const QString& header) { return column(plainHeaders(w).indexOf(header), w); }
  void closeView(QWidget* w) {
    test::click(test::button(w, "Cl&ose"));
    // Waits until no window title contains "Songs - ", the view's title prefix, so the next
    // opening starts without it.
    ASSERT_TRUE(test::runUntil([] { return test::windowTitles().filter("Songs - ").isEmpty(); }));
  }
  QWidget* formatter(QWidget* w) {
    test::click(test::button(w, "View &Properties"));
    // EXPECT rather than ASSERT, because gtest's ASSERT needs a void function. If the window never
    // comes, the result is null and the caller's ASSERT_TRUE stops the test.
    EXPECT_TRUE(test::waitForWindow("Format Listbox..."));
    return test::window("Format Listbox...");
  }
  // Highlights the shown column described `description` in the formatter and presses `button`.
  void formatColumn(QWidget* f, const QString& description, const QString& button) {
    const std::vector<QStringList> rows = test::listRows(f);
    // Compares the first cell of each row; if nothing matches, the button is pressed with whatever
    // was highlighted before.
    for (int r = 0; r < int(rows.size()); ++r)
      if (rows[r].value(0) == description) test::clickRow(f, r);
    test::click(test::button(f, button));
  }
  void closeFormatter(QWidget* f) {
    test::click(test::button(f, "&Close"));
    ASSERT_TRUE(test::runUntil([] { return !test::window("Format Listbox..."); }));
  }
  // Songs whose artists sort differently with and without regard to case, and whose tempos sort
  // differently as numbers and as texts.
  void mixedSongs() {
    // The last number of each row is the BPM. As numbers, 100, 9, 10 and 0 sort 0, 9, 10, 100, but
    // as texts they sort 0, 10, 100, 9. Artists sort abba, Beta, cure, Zed ignoring case, but
    // Beta, Zed, abba, cure by case.
    songs({{1, "cure", "Lullaby", "", "CD", 0, 0, 100},
           {2, "Zed", "Zzz", "", "CD", 0, 0, 9},
           {3, "abba", "Waterloo", "", "LP", 0, 0, 10},
           {4, "Beta", "Band", "", "CD", 0, 0, 0}});
  }
};

using TwoWindowsXploreTest = XploreSongsTest;

// An empty view still pops up its menu on row 0, and View &Properties there opens the same
// formatter as the button.
TEST_F(XploreSongsTest, ThePopupOffersTheFormatterBesideTheBrowsesItems) {
  QWidget* w = explore();
  EXPECT_EQ(w->windowTitle(), "Songs - 0 entries");
  test::rightClickRow(w, 0);
  ASSERT_TRUE(test::runUntil([] { return !test::popupItems().isEmpty(); }));
  EXPECT_EQ(test::popupItems(), QStringList({"&Add", "~&Change", "~&Delete", "&Print", "&Search",
                                             "View &Properties", "&Import", "&Export"}));
  ASSERT_TRUE(test::choosePopupItem("View &Properties"));
  ASSERT_TRUE(test::waitForWindow("Format Listbox..."));
  closeFormatter(test::window("Format Listbox..."));
}

// The view first orders by Artist ascending, ignoring case. A click on BPM orders by number and a
// second click reverses; a click on another column starts ascending, and the mark moves to the
// clicked header.
TEST_F(XploreSongsTest, AHeaderClickOrdersByTheColumnAsItsTypeComparesAndAgainReverses) {
  mixedSongs();
  QWidget* w = explore();
  EXPECT_EQ(w->windowTitle(), "Songs - 4 entries");
  EXPECT_EQ(plainHeaders(w), kDesignedHeaders) << "the designed shape, without the hidden mix";
  EXPECT_EQ(values(w, "Artist"), QStringList({"abba", "Beta", "cure", "Zed"}))
      << "text without regard to case";

  // Each click, and what the list then shows: the artists in order and the two headers.
  const struct {
    const char* header;
    QStringList artists;
    const char* artistHeader;
    const char* bpmHeader;
  } clicks[] = {
      {"BPM", {"Beta", "Zed", "abba", "cure"}, "Artist", ">BPM"},  // 0, 9, 10, 100: numbers, not texts
      {"BPM", {"cure", "abba", "Zed", "Beta"}, "Artist", "<BPM"},
      {"Artist", {"abba", "Beta", "cure", "Zed"}, ">Artist", "BPM"},  // another column: ascending
      {"Artist", {"Zed", "cure", "Beta", "abba"}, "<Artist", "BPM"},
  };
  for (const auto& c : clicks) {
    SCOPED_TRACE(c.header);
    ASSERT_TRUE(test::clickHeader(w, c.header));
    EXPECT_EQ(values(w, "Artist"), c.artists);
    EXPECT_EQ(headers(w).value(0), c.artistHeader);
    EXPECT_EQ(headers(w).value(plainHeaders(w).indexOf("BPM")), c.bpmHeader);
  }
}

// Category cannot be ordered: the view says so, naming the column and its field, and while the box
// waits a second window reads every song. After OK, the first window keeps Artist descending.
TEST_F(TwoWindowsXploreTest, AColumnThatCannotBeOrderedIsRefusedAndTheOrderStays) {
  mixedSongs();
  QWidget* w = explore();
  ASSERT_TRUE(test::clickHeader(w, "Artist"));  // ordered by it ascending already: now descending
  ASSERT_TRUE(test::clickHeader(w, "Category"));
  ASSERT_TRUE(test::runUntil([] { return test::messageBox("Data cannot be ordered") != nullptr; }));
  QMessageBox* box = test::messageBox("Data cannot be ordered");
  EXPECT_EQ(box->text(), "Data cannot be ordered on column: Category(CAT:Category)");
  EXPECT_EQ(box->windowTitle(), "Xplore Template - Re-Order Option");
  QWidget* other = openAnother(w);  // reads the songs into the shared buffer while the box waits
  ASSERT_TRUE(other);
  test::keyInList(other, Qt::Key_End);
  ASSERT_TRUE(test::answer("OK", "Data cannot be ordered"));
  closeAnother(other);
  EXPECT_EQ(values(w, "Artist"), QStringList({"Zed", "cure", "Beta", "abba"}));
  EXPECT_EQ(headers(w).value(0), "<Artist");
}

// Hiding Media, moving Title left, renaming it Song and a line height of 30 apply to the open list
// at once. They come back at the next opening, with the BPM descending order, and Default restores
// the design.
TEST_F(TwoWindowsXploreTest, TheShapeTheFormatterGivesIsShownAtOnceAndAgainAtTheNextOpening) {
  mixedSongs();
  QWidget* w = explore();
  ASSERT_TRUE(test::clickHeader(w, "BPM"));
  ASSERT_TRUE(test::clickHeader(w, "BPM"));  // descending
  QWidget* f = formatter(w);
  ASSERT_TRUE(f);
  QWidget* other = openAnother(w);  // busy beside the formatter, which the view waits on
  ASSERT_TRUE(other);
  formatColumn(f, "Media", "Hide column from display list");
  test::keyInList(other, Qt::Key_End);
  formatColumn(f, "Title", "Move Column Left");
  closeAnother(other);
  test::enter(test::fieldByPrompt(f, "&Header:"), "Song");  // the highlighted column's, Title's
  test::enter(test::fieldByPrompt(f, "&LineHeight:"), "30");
  // Expected shape: Media gone, Title swapped in front of Artist, then renamed Song.
  QStringList shaped = kDesignedHeaders;
  shaped.removeAll("Media");
  shaped.swapItemsAt(0, 1);
  shaped[0] = "Song";
  EXPECT_EQ(plainHeaders(w), shaped) << "changes apply to the list at once";
  // BPM descending: cure 100, abba 10, Zed 9, Beta 0.
  EXPECT_EQ(values(w, "Artist"), QStringList({"cure", "abba", "Zed", "Beta"}))
      << "values follow their columns";
  closeFormatter(f);
  closeView(w);

  w = explore();
  EXPECT_EQ(plainHeaders(w), shaped);
  EXPECT_EQ(headers(w).value(plainHeaders(w).indexOf("BPM")), "<BPM") << "ordered as it was left";
  EXPECT_EQ(values(w, "Artist"), QStringList({"cure", "abba", "Zed", "Beta"}));
  f = formatter(w);
  EXPECT_EQ(qobject_cast<QAbstractSpinBox*>(test::fieldByPrompt(f, "&LineHeight:"))->text(), "30");
  test::click(test::button(f, "&Default"));
  closeFormatter(f);
  EXPECT_EQ(plainHeaders(w), kDesignedHeaders) << "the design again";
}

// A saved shape is used only when the design stored beside it matches this view's design. A
// different original, a format naming Title twice, one naming a column Nothing, unreadable text or
// "0" all fall back to the design.
TEST_F(XploreSongsTest, ASavedShapeIsIgnoredWhenTheDesignChangedOrItIsNotThisLists) {
  mixedSongs();
  QWidget* w = explore();
  closeView(w);  // saves the design with the shape
  // Closing saved the design string; it must be present so it can be written back as the matching
  // original.
  const QString designed = settings::read(".\\POSITION.INI", "XploreSongs", "XploreOrigFormatString-?Browse");
  ASSERT_FALSE(designed.isEmpty());
  // A format whose only column is Title, shown when its original matches.
  const QString titleOnly = "200L(2)|M~Title~L(2)@s50@#1#";
  const struct {
    QString original, format;
    QStringList headers;
  } cases[] = {
      {designed, titleOnly, {"Title"}},  // this design's own shape is used
      {"80L(2)|M~Artist~L(2)@s50@#0#", titleOnly, kDesignedHeaders},
      {designed, "200L(2)|M~Title~L(2)@s50@#1#200L(2)|M~Again~L(2)@s50@#1#", kDesignedHeaders},
      {designed, "200L(2)|M~Nothing~L(2)@s50@#99#", kDesignedHeaders},
      {designed, "not a format", kDesignedHeaders},
      {designed, "0", kDesignedHeaders},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format.toStdString());
    // Both keys are written before each opening, and the view reads them as it opens.
    ASSERT_TRUE(
        settings::write(".\\POSITION.INI", "XploreSongs", "XploreOrigFormatString-?Browse", c.original));
    ASSERT_TRUE(settings::write(".\\POSITION.INI", "XploreSongs", "XploreFormatString-?Browse", c.format));
    w = explore();
    EXPECT_EQ(plainHeaders(w), c.headers);
    closeView(w);
  }
}

// With BPM descending, row 1 is abba, and Change opens the form on it. Another window reading
// every song meanwhile must not change which song the form holds. After OK, the list keeps its
// order and its highlight on row 1.
TEST_F(TwoWindowsXploreTest, TheFormActsOnTheHighlightedRowOfTheOrderShown) {
  mixedSongs();
  QWidget* w = explore();
  ASSERT_TRUE(test::clickHeader(w, "BPM"));
  ASSERT_TRUE(test::clickHeader(w, "BPM"));  // cure, abba, Zed, Beta
  test::clickRow(w, 1);
  test::click(test::button(w, "&Change"));
  ASSERT_TRUE(test::waitForWindow("Changing Information"));
  QWidget* other = openAnother(w);  // reads every song into the shared buffer while the form waits
  ASSERT_TRUE(other);
  test::keyInList(other, Qt::Key_End);
  closeAnother(other);
  QWidget* form = test::window("Changing Information");
  EXPECT_EQ(static_cast<QLineEdit*>(test::fieldByPrompt(form, "&Artist:"))->text(), "abba");
  test::enter(test::fieldByPrompt(form, "&Title:"), "Waterloo (live)");
  test::click(test::button(form, "&OK"));
  // If the form does not close, the texts of any message boxes are printed.
  ASSERT_TRUE(test::runUntil([] { return !test::window("Changing Information"); }))
      << test::messageTexts().join("|").toStdString();
  ASSERT_TRUE(test::runUntil([&] { return values(w, "Title").contains("Waterloo (live)"); }));
  EXPECT_EQ(values(w, "Artist"), QStringList({"cure", "abba", "Zed", "Beta"})) << "still in the order shown";
  EXPECT_EQ(test::listSelection(w), 1) << "on the changed song";
}

}  // namespace
