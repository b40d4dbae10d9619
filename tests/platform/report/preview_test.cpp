/*
 * Tests the report preview window. `pages` writes one-line pages with PageWriter into a temporary
 * folder. `open` then runs previewPages on a runtime thread while the test drives the window's
 * menus, spin boxes, keys and status bar by caption. The thread stores previewPages' result and
 * sets `done` when the window closes. In these tests Exit gives 2 and Print gives 1. TearDown
 * closes any open preview and waits for `done` before abandoning threads.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>

#include "platform/report/layout.h"
#include "platform/report/page_writer.h"
#include "platform/report/preview.h"
#include "platform/runtime/threads.h"
#include "tests/support/ui_driver.h"
#include "tests/support/workspace.h"

namespace {

class PreviewTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The preview is closed first so the thread can return; waiting for `done` keeps `result` and
    // `done` from being written after the fixture is gone.
    if (QWidget* w = preview()) w->close();
    test::runUntil([this] { return done; });
    rt::abandonAll();
  }
  // Pages of one line each, "Page n" on page n.
  QStringList pages(int count) {
    // The field's lambda captures `page` by reference, so each `detail()` call draws the loop's
    // current number. The 10000-high detail band makes each record take its own page.
    int page = 0;
    const report::Layout layout{
        .detail = {
            .height = 10000,
            .items = {report::field(0, 0, 3000, "@s20", [&page] { return QString("Page %1").arg(page); },
                                    {.points = 40})}}};
    report::PageWriter writer(layout, folder.path(), QDate(2026, 12, 12));
    for (page = 1; page <= count; ++page)
      writer.detail();
    // `endPage` closes the last page; `pages` then lists every file written.
    EXPECT_TRUE(writer.endPage());
    return writer.pages();
  }
  void open(const QStringList& list, report::Zoom zoom = report::Zoom::None) {
    done = false;
    rt::start([this, list, zoom] {
      result = report::previewPages(list, {.zoom = zoom});
      done = true;
    });
    ASSERT_TRUE(test::waitForWindow("Report Preview"));
  }
  static QWidget* preview() { return test::window("Report Preview"); }
  // The status bar's page position and zoom.
  static QStringList status() {
    QStringList out;
    for (QLabel* l : preview()->findChild<QStatusBar*>()->findChildren<QLabel*>())
      if (!l->text().isEmpty()) out << l->text();
    return out;
  }
  // The spin a prompt's letter takes the cursor to.
  static QSpinBox* spin(const char* prompt) {
    // Finds the label with exactly this prompt and uses its buddy. When none is found a failure is
    // recorded and a static spare spin is returned, so callers never get null.
    for (QLabel* l : preview()->findChildren<QLabel*>())
      if (l->text() == prompt)
        if (auto* s = qobject_cast<QSpinBox*>(l->buddy())) return s;
    ADD_FAILURE() << "no spin " << prompt;
    static QSpinBox none;
    return &none;
  }
  static void set(const char* prompt, int value) { test::enter(spin(prompt), QString::number(value)); }
  // How many reduced pages show.
  static int cellsShown() {
    int n = 0;
    for (QLabel* l : preview()->findChildren<QLabel*>())
      if (l->isVisible() && !l->pixmap().isNull() && l->width() < preview()->width()) ++n;
    return n;
  }
  static bool enabled(const char* action) { return test::action(preview(), action)->isEnabled(); }

  QTemporaryDir folder;
  bool done = true;
  int result = 0;
};

TEST_F(PreviewTest, AOnePageReportHasNowhereToGo) {
  open(pages(1));
  EXPECT_EQ(status(), QStringList({"Page 1 of 1", "No Zoom"}));
  for (const char* viewItem : {"&Next Page(s)", "&Previous Page(s)", "&Jump to a page", "&Change Display"})
    EXPECT_FALSE(test::trigger(preview(), viewItem)) << viewItem << ": the View menu is off";
  for (const char* s : {"&Page:", "&Across:", "&Down:"})
    EXPECT_FALSE(spin(s)->isEnabled()) << s;
  ASSERT_TRUE(test::trigger(preview(), "E&xit"));
  ASSERT_TRUE(test::runUntil([this] { return done; }));
  EXPECT_EQ(result, 2);
}

// Ten pages in a 2 by 2 grid show four at a time. From page 9 only 9 and 10 remain and Next is
// off. From page 5, Next moves four pages to 9.
TEST_F(PreviewTest, TheGridPagesThroughAcrossTimesDownPages) {
  open(pages(10));
  EXPECT_EQ(spin("&Page:")->toolTip(), "Enter a page number from 1 to 10");
  set("&Across:", 2);
  set("&Down:", 2);
  EXPECT_EQ(cellsShown(), 4);
  EXPECT_EQ(status(), QStringList({"Pages 1-4 of 10", "No Zoom"}));
  const struct {
    int page;
    const char* position;
    int cells;
    bool next;
    int afterNext;
  } cases[] = {{9, "Pages 9-10 of 10", 2, false, 9},
               {7, "Pages 7-10 of 10", 4, false, 7},
               {5, "Pages 5-8 of 10", 4, true, 9}};
  for (const auto& c : cases) {
    set("&Page:", c.page);
    EXPECT_EQ(status().value(0), c.position) << c.page;
    EXPECT_EQ(cellsShown(), c.cells) << c.page;
    EXPECT_EQ(enabled("&Next Page(s)"), c.next) << c.page;
    test::trigger(preview(), "&Next Page(s)");
    EXPECT_EQ(spin("&Page:")->value(), c.afterNext) << c.page;
  }
  set("&Page:", 3);
  // From page 3, going back four pages would pass page 1, so it stops at 1.
  ASSERT_TRUE(test::trigger(preview(), "&Previous Page(s)"));
  EXPECT_EQ(spin("&Page:")->value(), 1) << "not below the first page";
  EXPECT_FALSE(enabled("&Previous Page(s)"));
  set("&Page:", 0);
  EXPECT_EQ(spin("&Page:")->value(), 1) << "a page typed below the range is the first";
  set("&Page:", 99);
  EXPECT_EQ(spin("&Page:")->value(), 10) << "and above it the last";
  // From page 10, PageUp goes back one grid of four, to 6.
  test::pressKey(preview(), Qt::Key_PageUp);
  EXPECT_EQ(spin("&Page:")->value(), 6);
  ASSERT_TRUE(test::trigger(preview(), "&Print"));
  ASSERT_TRUE(test::runUntil([this] { return done; }));
  EXPECT_EQ(result, 1) << "print asked for";
}

TEST_F(PreviewTest, EachZoomShowsOnePageAndSaysHowMuch) {
  open(pages(3));
  const struct {
    const char* menu;
    const char* status;
  } zooms[] = {{"Page &Width", "Zoom (Page Width)"},
               {"&50 Percent", "Zoom (50%)"},
               {"&75 Percent", "Zoom (75%)"},
               {"&100 Percent", "Zoom (100%)"},
               {"&200 Percent", "Zoom (200%)"},
               {"&300 Percent", "Zoom (300%)"},
               {"No &Zoom", "No Zoom"}};
  set("&Page:", 2);
  // Each zoom keeps page 2 and changes only the status bar's second label.
  for (const auto& z : zooms) {
    ASSERT_TRUE(test::trigger(preview(), z.menu));
    EXPECT_EQ(status(), QStringList({"Page 2 of 3", z.status})) << z.menu;
  }
  ASSERT_TRUE(test::trigger(preview(), "&100 Percent"));
  // When zoomed, Next advances a single page, from 2 to 3.
  test::trigger(preview(), "&Next Page(s)");
  EXPECT_EQ(status().value(0), "Page 3 of 3") << "one page at a time when zoomed";
  set("&Across:", 2);
  EXPECT_EQ(status().value(1), "No Zoom") << "a grid again";
}

TEST_F(PreviewTest, JumpingGoesToAPageWithinTheReport) {
  open(pages(5));
  const struct {
    const char* typed;
    const char* button;
    int page;
  } cases[] = {{"4", "OK", 4}, {"2", "Cancel", 4}, {"9", "OK", 5}};
  for (const auto& c : cases) {
    ASSERT_TRUE(test::trigger(preview(), "&Jump to a page"));
    ASSERT_TRUE(test::waitForWindow("Jump to a Report Page"));
    QWidget* jump = test::window("Jump to a Report Page");
    test::enter(test::fieldByPrompt(jump, "&Page:"), c.typed);
    test::click(test::button(jump, c.button));
    ASSERT_TRUE(test::runUntil([] { return !test::window("Jump to a Report Page"); }));
    EXPECT_EQ(spin("&Page:")->value(), c.page) << c.typed << " " << c.button;
  }
}

}  // namespace
