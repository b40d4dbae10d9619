// The process machinery, through its real progress window: a job that adds categories, one item a
// timer tick, so that the test sees the window between every two batches.
#include "storage/process.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QTest>

#include "platform/runtime/message.h"
#include "platform/runtime/threads.h"
#include "storage/file_access.h"
#include "storage/records.h"
#include "tests/support/raw_database.h"
#include "tests/support/ui_driver.h"
#include "tests/support/workspace.h"

namespace {

using Step = Process::Step;
using Result = Process::Result;

// Each test starts with an empty Categories file; TearDown waits for every program thread to
// finish before rt::abandonAll.
class ProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clearRecordBuffers();
    ASSERT_TRUE(Categories.create().ok());
  }
  void TearDown() override {
    test::runUntil([] { return rt::liveThreads() == 0; });
    rt::abandonAll();
  }

  // Starts a run over `items` categories on a thread of its own; `batch` items a tick, nothing more.
  // Category i is named "Category i" unless `names` says otherwise.
  void start(Process::Decl decl, int items, int batch = 1, std::vector<QString> names = {}) {
    // decl is copied into the thread along with items, batch, names and cancelling, so cancelling
    // must be set before start. The thread opens Categories itself and closes it after run; if the
    // file cannot be opened, the thread returns and result stays empty.
    decl.files = {&Categories};
    rt::start([=, this] {
      if (!OpenFile(Categories)) return;
      Process process(decl);
      process.setBatch(batch, 0);
      int next = 0;
      // read counts next from 1 up to items, then finishes. handle first records what the window
      // shows, then adds category next and passes the add's status to process.written.
      const Process::Job job{
          .read = [&] { return ++next <= items ? Step::Next : Step::Finish; },
          .handle =
              [&] {
                seen << shown(decl.title).join("|");
                CAT.CategoryID = next;
                CAT.Category = next <= int(names.size()) ? names[next - 1] : QString("Category %1").arg(next);
                return process.written(Categories.add(), Categories);
              },
          .progress = {.total = items},
          .cancelling = cancelling};
      result = process.run(job);
      CloseFile(Categories);
    });
    // Returns once the progress window is up, while the run goes on.
    ASSERT_TRUE(test::waitForWindow(decl.title));
  }
  // result is set only when run returns.
  bool ended() const { return result.has_value(); }
  bool waitForEnd() {
    // Also waits for the thread to end, so its CloseFile has run before stored() reads the file.
    return test::runUntil([this] { return ended() && rt::liveThreads() == 0; });
  }
  // The caption line, the status line and the bar, as the window shows them.
  static QStringList shown(const QString& title = "Processing Records") {
    // Labels in findChildren order, then the bar's value; a missing window gives an empty list, so
    // value(1) is an empty string.
    QWidget* w = test::window(title);
    if (!w) return {};
    QStringList out;
    for (QLabel* l : w->findChildren<QLabel*>())
      out << l->text();
    out << QString::number(w->findChild<QProgressBar*>()->value());
    return out;
  }
  // The categories stored, as another program reading the file sees them.
  qint64 stored() {
    // Counts rows straight from the SQLite file, outside the program's own Categories handle.
    return test::RawDatabase(Categories.path()).value("SELECT count(*) FROM data").toLongLong();
  }

  test::Workspace ws;
  std::optional<Result> result;
  QStringList seen;  // what the window showed each time an item was handled
  // Empty unless a test sets it before start.
  std::function<Step()> cancelling;
};

// Each item is shown after its read, so item 1 of 4 shows 25% and item 4 shows 100%. The
// percentage is right-aligned in three places, and the window is gone once the run ends.
TEST_F(ProcessTest, TheStatusCountsThePercentageUpAndTheWindowGoesWhenTheWorkIsDone) {
  start({.title = "Importing Records", .caption = "Copying..."}, 4);
  ASSERT_TRUE(waitForEnd());
  EXPECT_EQ(*result, Result::Completed);
  EXPECT_EQ(seen, QStringList({"Copying...| 25% Completed|25", "Copying...| 50% Completed|50",
                               "Copying...| 75% Completed|75", "Copying...|100% Completed|100"}));
  EXPECT_TRUE(waitForEnd());
  EXPECT_FALSE(test::window("Importing Records"));
  EXPECT_EQ(stored(), 4);
}

TEST_F(ProcessTest, ProgressMayBeMeasuredInBytesAndStopsAt100) {
  // A measure that runs past its total (a file that grew) shows 100, no more.
  rt::start([this] {
    // No files and no title, so the window uses the default Processing Records, which shown()
    // looks for.
    Process process({});
    process.setBatch(1, 0);
    qint64 bytes = 0;
    // bytes grows by 30 with each read. Reads at 30, 60, 90, 120 and 150 go on and 180 finishes,
    // so five items are handled.
    result = process.run({.read = [&] { return (bytes += 30) <= 150 ? Step::Next : Step::Finish; },
                          .handle =
                              [&] {
                                seen << shown().value(1);
                                return Step::Next;
                              },
                          .progress = {.total = 80, .done = [&] { return bytes; }}});
  });
  ASSERT_TRUE(waitForEnd());
  // Against a total of 80: 30 is 37.5%, shown as 37; 60 is 75; 90, 120 and 150 all show 100.
  EXPECT_EQ(seen, QStringList({" 37% Completed", " 75% Completed", "100% Completed", "100% Completed",
                               "100% Completed"}));
}

// Cancel, Esc and closing the window each cancel. With 300 items in batches of 3 and a transaction
// per batch, the file holds a multiple of 3 both while running and after the cancel.
TEST_F(ProcessTest, CancelStopsBetweenBatchesAndEachBatchIsWrittenWhole) {
  const std::vector<std::pair<const char*, std::function<void(QWidget*)>>> ways = {
      {"Cancel", [](QWidget* w) { test::click(test::button(w, "Cancel")); }},
      {"Esc", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }},
      {"closing the window", [](QWidget* w) { w->close(); }},
  };
  for (const auto& [way, cancel] : ways) {
    SCOPED_TRACE(way);
    // Each way starts from a new, empty file and a cleared result.
    QFile::remove(Categories.path());
    ASSERT_TRUE(Categories.create().ok());
    result.reset();
    start({.transaction = Process::Transaction::PerBatch}, 300, 3);
    ASSERT_TRUE(test::runUntil([this] { return stored() > 0; }));
    // Checked while writing goes on, so a batch that was only partly visible would fail it.
    EXPECT_EQ(stored() % 3, 0) << "between batches another program sees whole batches only";
    cancel(test::window("Processing Records"));
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(*result, Result::Cancelled);
    const qint64 kept = stored();
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, 300);
    EXPECT_EQ(kept % 3, 0) << kept;
  }
}

TEST_F(ProcessTest, AWholeRunTransactionShowsItsWritesWhenTheWindowCloses) {
  start({.transaction = Process::Transaction::WholeRun}, 5);
  // Somewhere in the middle: a slow tick may take more than one item.
  ASSERT_TRUE(test::runUntil([] {
    const int percent = shown().value(1).section('%', 0, 0).trimmed().toInt();
    return percent > 0 && percent < 100;
  }));
  EXPECT_EQ(stored(), 0) << "nothing is committed while the run goes on";
  ASSERT_TRUE(waitForEnd());
  EXPECT_EQ(*result, Result::Completed);
  EXPECT_EQ(stored(), 5);
}

// Jazz and Rock are added. jazz fails, and OK on the error box goes on, so Pop is added. JAZZ then
// fails, and Cancel on the same box stops the run, so Soul is never added.
TEST_F(ProcessTest, AFailedWriteAsksWhetherToGoOnAndStopsWhenTold) {
  // Category names are unique in any letter case: items 3 and 5 repeat item 1's.
  start({.transaction = Process::Transaction::PerBatch}, 6, 1,
        {"Jazz", "Rock", "jazz", "Pop", "JAZZ", "Soul"});
  ASSERT_TRUE(test::runUntil([] { return test::messageBox() != nullptr; }));
  EXPECT_EQ(test::messageBox()->windowTitle(), "Process PUT Error");
  EXPECT_TRUE(test::messageBox()->text().startsWith(
      "An error was experienced when making changes to the Categories file.  Error: "));
  ASSERT_TRUE(test::answer("OK"));
  ASSERT_TRUE(test::answer("Cancel", "making changes to the Categories file"));
  ASSERT_TRUE(waitForEnd());
  EXPECT_EQ(*result, Result::Stopped);
  EXPECT_EQ(stored(), 3) << "Jazz and Rock before the first failure, Pop after it, nothing after the second";
}

// cancelling runs when Cancel is pressed. No lets the run go on, as the changing status line
// shows; Yes ends it as cancelled before all 200 items.
TEST_F(ProcessTest, TheCancelQuestionDecidesWhetherTheRunGoesOn) {
  cancelling = [] {
    return rt::message("Are you sure you want to CANCEL?", "Question", rt::Icon::Exclamation, rt::kYesNo,
                       rt::kNo) == rt::kYes
               ? Step::Stop
               : Step::Next;
  };
  start({}, 200);
  test::click(test::button(test::window("Processing Records"), "Cancel"));
  ASSERT_TRUE(test::answer("No", "CANCEL"));
  EXPECT_FALSE(ended()) << "No goes on";
  const QString before = shown().value(1);
  // Waits for the status to move, so the second Cancel comes after more work.
  ASSERT_TRUE(test::runUntil([&] { return shown().value(1) != before; }));
  test::click(test::button(test::window("Processing Records"), "Cancel"));
  ASSERT_TRUE(test::answer("Yes", "CANCEL"));
  ASSERT_TRUE(waitForEnd());
  EXPECT_EQ(*result, Result::Cancelled);
  EXPECT_LT(stored(), 200);
}

// Both runs read the four categories by position with quickScan. With closeAfter 0 the file is
// never opened, so the view fails before the first record; with 2 the handler closes the file
// after the second record, so the next read fails. Either way the warning gets OK, the run stops,
// and handled equals closeAfter.
TEST_F(ProcessTest, AFileThatCannotBeReadStopsTheRunWithTheReadWarnings) {
  // Before the first record: the view cannot be opened. Later: a record cannot be read.
  const struct {
    int closeAfter;
    const char* title;
    const char* text;
  } cases[] = {
      {0, "View Open Error", "attempting to open the current VIEW."},
      {2, "Record Retrieval Error", "attempting to access a record from the Categories file."},
  };
  // The four categories are added once, and the file is closed again before the cases run.
  ASSERT_TRUE(Categories.open().ok());
  for (int id = 1; id <= 4; ++id) {
    CAT.CategoryID = id;
    CAT.Category = QString("Category %1").arg(id);
    ASSERT_TRUE(Categories.add().ok());
  }
  Categories.close();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    result.reset();
    int handled = 0;
    rt::start([&] {
      Process process({.quickScan = {&Categories}});
      Categories.setByPosition();
      if (c.closeAfter > 0 && !OpenFile(Categories)) return;
      result = process.run({.read = [&] { return process.readNext(Categories); },
                            .handle =
                                [&] {
                                  if (++handled == c.closeAfter) CloseFile(Categories);
                                  return Step::Next;
                                },
                            .progress = {.total = 4}});
    });
    ASSERT_TRUE(test::runUntil([] { return test::messageBox() != nullptr; }));
    EXPECT_EQ(test::messageBox()->windowTitle(), c.title);
    EXPECT_TRUE(test::messageBox()->text().contains(c.text)) << test::messageBox()->text().toStdString();
    ASSERT_TRUE(test::answer("OK"));
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(*result, Result::Stopped);
    EXPECT_EQ(handled, c.closeAfter);
  }
}

}  // namespace
