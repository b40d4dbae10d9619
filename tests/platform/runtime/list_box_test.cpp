/*
 * Tests the runtime list box inside a dialog that runs on its own runtime thread. SetUp starts
 * that thread, which builds a window with one list control, gives it a format and two rows, and
 * then loops on accept(), recording each event kind except OpenWindow into `events` until the
 * window closes. Each test drives the shown window through the UI driver with clicks, keys and
 * thumb drags. It then checks the list's own answers (selected, marked, format) against what the
 * driver reads from the Qt widgets and against the last recorded event. TearDown closes the window
 * and waits for the thread to end before the next test.
 */
#include "platform/runtime/list_box.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QImage>
#include <QPixmap>
#include <QTableView>
#include <algorithm>
#include <functional>

#include "platform/runtime/pictures.h"
#include "platform/runtime/threads.h"
#include "platform/runtime/window.h"
#include "tests/support/ui_driver.h"

namespace {

class ListBoxTest : public ::testing::Test {
 protected:
  // The window is built and run inside rt::start, so its accept loop runs on a runtime thread. The
  // test thread only waits for a window titled "Lister" and settles before the test body touches
  // `list`.
  void SetUp() override {
    rt::start([this] {
      rt::Window w({.title = "Lister", .size = {400, 300}, .kind = rt::WindowKind::Dialog});
      w.add({.kind = rt::ControlKind::List, .number = 1, .rect = {0, 0, 400, 300}});
      w.open();
      // The pointer is kept in the fixture for the test bodies, which use it while the window is
      // still inside its accept loop.
      list = w.control(1)->list();
      list->setFormat("60L(2)|M~Artist~@s50@[10R|M@p(<)pb@12R|M@n3b@](21)|M~Track~40R~Time~C(0)@t4b@");
      list->setRows({{"ABBA", "(1)", "2", "00:03:00"}, {"Blur", "(1)", "3", "00:02:00"}});
      // The loop ends when accept() returns false. Because every event but OpenWindow is appended,
      // tests can read the list's latest reaction from `events.back()`.
      while (w.accept())
        if (w.event().kind != rt::EventKind::OpenWindow) events.push_back(w.event().kind);
      w.close();
    });
    ASSERT_TRUE(test::waitForWindow("Lister"));
    test::settle();
  }
  // Closing the window ends the accept loop so the thread can return. runUntil then waits until no
  // runtime thread is alive, and only after that does abandonAll run.
  void TearDown() override {
    if (QWidget* w = test::window("Lister")) w->close();
    test::runUntil([] { return rt::liveThreads() == 0; });
    rt::abandonAll();
  }
  rt::ListBox* list = nullptr;
  // Appended by the window's accept loop on the runtime thread and read or cleared by the test
  // bodies.
  std::vector<rt::EventKind> events;
};

TEST_F(ListBoxTest, TheFormatLaysOutTheColumnsAndReportsTheWidthsTheUserDrags) {
  QTableView* view = test::window("Lister")->findChild<QTableView*>();
  QStringList headers;
  for (int c = 0; c < view->model()->columnCount(); ++c)
    headers << view->model()->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(headers, QStringList({"Artist", "Track", "", "Time"}))
      << "a group's header stands over its first column";
  // The first column, "60L" in the format, is drawn 120 pixels wide. Dragging it to 200 pixels
  // reads back as 100, so a format width here is half the pixel width.
  EXPECT_EQ(view->horizontalHeader()->sectionSize(0), 120);
  view->horizontalHeader()->resizeSection(0, 200);
  EXPECT_EQ(list->format(), "100L(2)|M~Artist~@s50@[10R|M@p(<)pb@12R|M@n3b@](21)|M~Track~40R~Time~C(0)@t4b@");
  // setFormat returns false for text that does not parse, and the list keeps its four columns.
  EXPECT_FALSE(list->setFormat("not a format"));
  EXPECT_EQ(list->columnCount(), 4) << "a format that does not parse changes nothing";
}

// A group's heading is laid over all its columns: "Track" over the narrow side and track columns
// is drawn whole, not cut to the first one's width.
TEST_F(ListBoxTest, AGroupsHeadingIsDrawnOverTheWholeGroup) {
  QHeaderView* header = test::window("Lister")->findChild<QTableView*>()->horizontalHeader();
  const QImage shot = header->grab().toImage();
  const int left = header->sectionViewportPosition(1);
  // The span from the left edge of section 1 to the right edge of section 2 is the whole group the
  // heading should cover.
  const int right = left + header->sectionSize(1) + header->sectionSize(2);
  // The columns of the header image where the heading's text has dark pixels.
  int first = -1, last = -1;
  // The scan stays two pixels inside each edge of that span and of the image height, and records
  // the first and last x where any pixel is darker than gray 100.
  for (int x = left + 2; x < right - 2; ++x)
    for (int y = 2; y < shot.height() - 2; ++y)
      if (qGray(shot.pixel(x, y)) < 100) {
        if (first < 0) first = x;
        last = x;
      }
  ASSERT_GE(first, 0) << "the heading shows";
  // The dark run must be nearly as wide as the text's advance, with 4 pixels of slack, so a
  // heading clipped to section 1 fails.
  EXPECT_GE(last - first + 1, header->fontMetrics().horizontalAdvance("Track") - 4)
      << "the text runs on past the first column (" << header->sectionSize(1) << " pixels)";
}

TEST_F(ListBoxTest, MovingPastThePageAsksTheWindow) {
  QWidget* w = test::window("Lister");
  test::clickRow(w, 1);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), rt::EventKind::NewSelection);
  EXPECT_EQ(list->selected(), 1);
  const struct {
    int key;
    rt::EventKind expected;
  } cases[] = {{Qt::Key_Down, rt::EventKind::ScrollDown},
               {Qt::Key_PageDown, rt::EventKind::PageDown},
               {Qt::Key_PageUp, rt::EventKind::PageUp},
               {Qt::Key_Home, rt::EventKind::ScrollTop},
               {Qt::Key_End, rt::EventKind::ScrollBottom}};
  // With only two rows, each of these keys reaches past them, so the list reports a scroll event
  // to the window instead of moving. The highlight stays on row 1, which is why the next Up moves
  // it to row 0.
  for (const auto& c : cases) {
    test::keyInList(w, c.key);
    EXPECT_EQ(events.back(), c.expected) << c.key;
  }
  test::keyInList(w, Qt::Key_Up);
  EXPECT_EQ(list->selected(), 0) << "within the page a key only moves the highlight";
  test::keyInList(w, Qt::Key_Up);
  EXPECT_EQ(events.back(), rt::EventKind::ScrollUp);
  test::dragThumb(w, 40);
  EXPECT_EQ(events.back(), rt::EventKind::ScrollDrag);
}

// A list over an in-memory queue holds all its rows and moves through them itself.
TEST_F(ListBoxTest, AListOverAQueueMovesThroughAllItsRowsItself) {
  QWidget* w = test::window("Lister");
  list->showWholeQueue();
  std::vector<QStringList> rows;
  for (int i = 0; i < 100; ++i)
    rows.push_back({QString("Artist %1").arg(i), "(1)", "1", ""});
  list->setRows(rows);
  list->select(0);
  test::settle();
  // Clearing after the settle leaves only the events caused by the keys below, not those from
  // setRows and select.
  events.clear();
  for (int key : {Qt::Key_End, Qt::Key_PageUp, Qt::Key_Down, Qt::Key_Home})
    test::keyInList(w, key);
  // Home is the last key in the sequence, so the highlight ends on row 0 whatever the page size.
  EXPECT_EQ(list->selected(), 0);
  EXPECT_TRUE(std::all_of(events.begin(), events.end(), [](rt::EventKind k) {
    return k == rt::EventKind::NewSelection;
  })) << "no scroll events: the rows are all there";
  test::keyInList(w, Qt::Key_End);
  EXPECT_EQ(list->selected(), 99);
  test::clickRow(w, 99);
  // Row 99 can be clicked only if End scrolled it into view.
  EXPECT_EQ(list->selected(), 99) << "the last row is scrolled into view";
  EXPECT_EQ(test::listRows(w).size(), 100u);
}

// A list that takes clicks as the user's choice of a row, with a column of pictures by number.
TEST_F(ListBoxTest, ClicksAreAcceptedAndAnIconColumnShowsItsPicturesOnly) {
  QWidget* w = test::window("Lister");
  rt::registerPicture("dot.ico", [] {
    QPixmap p(16, 16);
    p.fill(Qt::red);
    return p;
  });
  ASSERT_TRUE(list->setFormat("13L(2)I@s2@60L~Artist~@s50@"));
  list->setIcons({"dot.ico"});
  list->acceptClicks();
  list->setRows({{"1", "ABBA"}, {"0", "Blur"}, {"2", "Cure"}});
  // The first column holds a picture number counted from 1 into the setIcons list. "1" shows
  // dot.ico, while "0" and "2" (past the one-entry list) show nothing.
  EXPECT_EQ(test::listIcons(w), std::vector<bool>({true, false, false})) << "2 names no picture";
  EXPECT_EQ(test::listRows(w).front(), QStringList({"", "ABBA"})) << "the number is not shown";

  events.clear();
  test::clickRow(w, 1);
  EXPECT_EQ(events, std::vector<rt::EventKind>({rt::EventKind::NewSelection, rt::EventKind::Accepted}));
  events.clear();
  test::clickRow(w, 1);
  // With clicks accepted, a click on the row already highlighted still reports Accepted, only
  // without NewSelection.
  EXPECT_EQ(events, std::vector<rt::EventKind>({rt::EventKind::Accepted})) << "the highlighted row too";
  events.clear();
  test::doubleClickRow(w, 2);
  EXPECT_EQ(std::count(events.begin(), events.end(), rt::EventKind::Accepted), 1)
      << "a double click is one click, and the double click";
  EXPECT_EQ(events.back(), rt::EventKind::AlertKey);
}

// Marking several rows as a user does with the mouse and the keys, apart from the highlight.
TEST_F(ListBoxTest, RowsAreMarkedByClicksAndKeysWithCtrlAndShift) {
  QWidget* w = test::window("Lister");
  list->showWholeQueue();
  list->allowMarking();
  std::vector<QStringList> rows;
  for (int i = 0; i < 10; ++i)
    rows.push_back({QString("Artist %1").arg(i), "(1)", "1", ""});
  list->setRows(rows);
  using Marks = std::vector<int>;
  // Each step is an action, the marks expected after it, and the row expected to be highlighted.
  const struct {
    const char* what;
    std::function<void()> act;
    Marks marks;
    int highlighted;
  } steps[] = {
      {"a click marks the row alone", [&] { test::clickRow(w, 2); }, {2}, 2},
      {"Ctrl+click adds a row", [&] { test::clickRow(w, 5, Qt::ControlModifier); }, {2, 5}, 5},
      {"Ctrl+click takes it away again", [&] { test::clickRow(w, 5, Qt::ControlModifier); }, {2}, 5},
      {"Shift+click marks from the row toggled last",
       [&] { test::clickRow(w, 7, Qt::ShiftModifier); },
       {5, 6, 7},
       7},
      {"Shift+Up shrinks the range", [&] { test::keyInList(w, Qt::Key_Up, Qt::ShiftModifier); }, {5, 6}, 6},
      {"Space toggles the highlighted row", [&] { test::keyInList(w, Qt::Key_Space); }, {5}, 6},
      {"Ctrl+Down only moves", [&] { test::keyInList(w, Qt::Key_Down, Qt::ControlModifier); }, {5}, 7},
      {"Shift+End marks to the last row",
       [&] { test::keyInList(w, Qt::Key_End, Qt::ShiftModifier); },
       {6, 7, 8, 9},
       9},
      {"Home without Shift marks the row moved to alone", [&] { test::keyInList(w, Qt::Key_Home); }, {0}, 0},
      {"Ctrl+Shift+End marks everything from there",
       [&] { test::keyInList(w, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier); },
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
       9},
  };
  // The Shift anchor is the row toggled last. After Ctrl+click un-marks 5, Shift+click on 7 marks
  // {5, 6, 7}, and after Space toggles 6, Shift+End marks from 6 to 9. Each step checks the
  // widget's marks, list->marked() and the highlight together.
  for (const auto& step : steps) {
    step.act();
    EXPECT_EQ(test::listMarks(w), step.marks) << step.what;
    EXPECT_EQ(list->marked(), step.marks) << step.what;
    EXPECT_EQ(list->selected(), step.highlighted) << step.what;
  }
  // setMarked and select work apart: the checks below show that moving the highlight, or clearing
  // it with -1, leaves the marks alone.
  list->setMarked({1, 3});
  list->select(4);
  EXPECT_EQ(test::listMarks(w), Marks({1, 3})) << "highlighting a row keeps the marks";
  list->select(-1);
  EXPECT_EQ(test::listMarks(w), Marks({1, 3})) << "and so does highlighting none";
}

}  // namespace
