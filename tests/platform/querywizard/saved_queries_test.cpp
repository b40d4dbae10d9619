// The saved-query store as the wizard keeps it: queries saved under a query set, offered again to
// that set only, changed, kept beside, deleted; queries over fields no longer offered; the fixed
// entries of a report's list; and two windows using the store at once.
#include <gtest/gtest.h>

#include <QFile>
#include <QMessageBox>

#include "platform/runtime/threads.h"
#include "tests/platform/querywizard/wizard_driver.h"
#include "tests/support/ui_driver.h"

namespace {

// Adds helpers to the wizard fixture for the save and delete dialogs, and for a second wizard on
// another thread over the same store, with its own copy of the queue, its own filter and a
// finished flag.
class SavedQueriesTest : public test::WizardTest {
 protected:
  // Saves a one-condition query under `description` from the list of `set`, and gives its filter.
  QString save(const QString& description, const QString& field, const QString& operation, const char* value,
               const QString& set = "SONGS") {
    // The query is one condition on a new entry of the list; pressing Done asks whether to keep
    // it, and the description given in the keeping dialog names it in the list.
    start(set, 0, 1);
    press("New", savedList());
    condition(field, operation, value);
    press("Done");
    EXPECT_TRUE(test::answer("Yes", "Keep this query for later?"));
    EXPECT_TRUE(test::waitForWindow("Keeping a New Query"));
    describe("Keeping a New Query", description);
    EXPECT_TRUE(waitUntilFinished());
    // Read only after the wizard finished, when the filter holds the query just run.
    return filter.str();
  }
  // Enters the description in the dialog of that title and presses OK.
  void describe(const QString& title, const QString& description) {
    QWidget* dialog = test::window(title);
    ASSERT_TRUE(dialog);
    // The dialog's first line edit, which takes the description.
    test::enter(dialog->findChild<QLineEdit*>(), description);
    press("OK", dialog);
  }
  // Starts a second window's wizard on the set "SONGS" beside the first one's list, and gives its own.
  QWidget* startAnother(QWidget* firstList) {
    // A copy of the fixture's queue, so the second wizard offers the same fields.
    otherQueue = queue;
    // TC_QWIZARD runs on a thread of its own so both wizards stay open at once; otherDone turns
    // true only when it returns.
    rt::start([this] {
      TCQW::TC_QWIZARD(otherQueue, "SONGS", otherFilter, 0, {.savedQueries = 1});
      otherDone = true;
    });
    QWidget* list = nullptr;
    // The second list is whichever Queries window is not the first one.
    EXPECT_TRUE(test::runUntil([&] { return (list = otherThan("Queries", firstList)) != nullptr; }));
    return list;
  }
  // A window with this title other than `than`.
  static QWidget* otherThan(const QString& title, QWidget* than) {
    for (QWidget* w : test::windows(title))
      if (w != than) return w;
    return nullptr;
  }
  // Deletes the query of that description from `list`, after its dialog.
  void remove(QWidget* list, const QString& description) {
    ASSERT_TRUE(pick(list, description));
    press("Remove", list);
    ASSERT_TRUE(test::waitForWindow("Removing a Query"));
    // The confirming dialog's OK is what deletes the query.
    press("OK", test::window("Removing a Query"));
  }
  // The descriptions the list of `set` offers.
  QStringList offered(const QString& set = "SONGS", int reportFlag = 0) {
    start(set, reportFlag, 1);
    // The descriptions are read before Close, which ends the wizard with response 0, as checked
    // below.
    const QStringList shown = rows(savedList());
    press("Close", savedList());
    EXPECT_TRUE(waitUntilFinished());
    EXPECT_EQ(response, 0);
    return shown;
  }

  TCQW::FieldsQueue otherQueue;
  TCQW::FilterBuffer otherFilter;
  bool otherDone = false;
};

TEST_F(SavedQueriesTest, AQueryIsOfferedAgainToItsSetOnly) {
  const QString made = save("Love songs", "Title", "holds", "love");
  // "holds" becomes a case-blind INSTRING test, with the value and the field both in upper case.
  EXPECT_EQ(made, "INSTRING('LOVE', UPPER(SNG:Title), 1, 1) > 0");
  EXPECT_EQ(response, 1) << "saving runs the query too";
  EXPECT_TRUE(QFile::exists(ws.file("TESTQRY.tps"))) << "the store lies beside the data files";
  save("Old songs", "Year", "is less than", "1970");

  EXPECT_EQ(offered(), QStringList({"Love songs", "Old songs"}));
  // The same store lists nothing for another set.
  EXPECT_EQ(offered("BROWSECANTORIX"), QStringList()) << "another set has saved queries of its own";

  // A filter set beforehand is replaced by the saved query's when that query is run.
  filter = "SNG:Year = 1";
  start("SONGS", 0, 1);
  ASSERT_TRUE(pick(savedList(), "Love songs"));
  press("Run", savedList());
  ASSERT_TRUE(waitUntilFinished());
  EXPECT_EQ(response, 1);
  EXPECT_EQ(filter.str(), made);
}

TEST_F(SavedQueriesTest, AChangedQueryReplacesTheSavedOneOrIsKeptBesideIt) {
  save("Love songs", "Title", "holds", "love");
  // Opens the saved query, changes the value of its one condition and keeps the result under
  // description, giving replace as the answer to whether it replaces the saved one; the keeping
  // dialog first offers the old description.
  const auto changeTo = [this](const char* value, const QString& description, const QString& replace) {
    start("SONGS", 0, 1);
    ASSERT_TRUE(pick(savedList(), "Love songs"));
    press("Change", savedList());
    ASSERT_TRUE(wizard());
    EXPECT_EQ(rows(wizard()), QStringList({"Title holds 'love'"}));
    // Change takes the chosen condition back through the wizard's steps, and two Next presses
    // reach the value.
    press("Change");
    press("Next >");
    press("Next >");
    test::enter(valueEntry(), value);
    press("Done");
    ASSERT_TRUE(test::answer("Yes", "Keep this query for later?"));
    ASSERT_TRUE(test::waitForWindow("Keeping a Changed Query"));
    EXPECT_EQ(test::window("Keeping a Changed Query")->findChild<QLineEdit*>()->text(), "Love songs");
    describe("Keeping a Changed Query", description);
    ASSERT_TRUE(test::answer(replace, "Replace the saved query with this one?"));
    ASSERT_TRUE(waitUntilFinished());
  };
  // Kept under a new description without replacing: both queries are offered.
  changeTo("song", "Songs", "No");
  EXPECT_EQ(filter.str(), "INSTRING('SONG', UPPER(SNG:Title), 1, 1) > 0");
  EXPECT_EQ(offered(), QStringList({"Love songs", "Songs"})) << "No keeps the saved query and adds this one";
  // The same description and Yes: still two entries, the first now testing "heart".
  changeTo("heart", "Love songs", "Yes");
  EXPECT_EQ(offered(), QStringList({"Love songs", "Songs"}));
  start("SONGS", 0, 1);
  ASSERT_TRUE(pick(savedList(), "Love songs"));
  press("Run", savedList());
  ASSERT_TRUE(waitUntilFinished());
  EXPECT_EQ(filter.str(), "INSTRING('HEART', UPPER(SNG:Title), 1, 1) > 0") << "Yes replaced it";

  start("SONGS", 0, 1);
  ASSERT_TRUE(pick(savedList(), "Songs"));
  press("Change", savedList());
  // Done straight after Change runs the query with no question about keeping it.
  press("Done");
  ASSERT_TRUE(waitUntilFinished()) << "a query run unchanged is not offered for saving again";
  EXPECT_EQ(filter.str(), "INSTRING('SONG', UPPER(SNG:Title), 1, 1) > 0");
}

TEST_F(SavedQueriesTest, DeletingShowsTheDescriptionAndAsks) {
  save("Love songs", "Title", "holds", "love");
  save("Old songs", "Year", "is less than", "1970");
  start("SONGS", 0, 1);
  // Cancel first, which must leave the query in place; then OK, which deletes it.
  for (const char* answer : {"Cancel", "OK"}) {
    ASSERT_TRUE(pick(savedList(), "Old songs"));
    press("Remove", savedList());
    ASSERT_TRUE(test::waitForWindow("Removing a Query"));
    QWidget* dialog = test::window("Removing a Query");
    auto* shown = dialog->findChild<QLineEdit*>();
    EXPECT_EQ(shown->text(), "Old songs");
    // The description shows, read-only, in the dialog that asks.
    EXPECT_TRUE(shown->isReadOnly());
    press(answer, dialog);
  }
  EXPECT_EQ(rows(savedList()), QStringList({"Love songs"}));
  press("Close", savedList());
  ASSERT_TRUE(waitUntilFinished());
  EXPECT_EQ(offered(), QStringList({"Love songs"}));
}

TEST_F(SavedQueriesTest, AQueryOverAFieldNoLongerOfferedMustBeCorrectedBeforeItRuns) {
  start("SONGS", 0, 1);
  press("New", savedList());
  condition("Title", "holds", "love");
  press("Next >");
  press("And");
  condition("Year", "is more than", "1980");
  press("Done");
  ASSERT_TRUE(test::answer("Yes", "Keep this query for later?"));
  ASSERT_TRUE(test::waitForWindow("Keeping a New Query"));
  describe("Keeping a New Query", "Recent love");
  ASSERT_TRUE(waitUntilFinished());

  // The year is offered under another name now.
  QString renamed = QString::fromUtf8(test::kTestRows);
  // The fields now offer SNG:YearOfRelease where the query was saved over SNG:Year.
  renamed.replace("SNG:Year", "SNG:YearOfRelease");
  // A value that Run must not overwrite, since the query does not run.
  filter = "unchanged";
  start("SONGS", 0, 1, renamed);
  ASSERT_TRUE(pick(savedList(), "Recent love"));
  press("Run", savedList());
  ASSERT_TRUE(test::answer("OK", "Change the query before running it."));
  EXPECT_TRUE(savedList()) << "the list stays, the query is not run";

  press("Change", savedList());
  ASSERT_TRUE(test::answer("OK", "Correct the conditions that test them."));
  ASSERT_TRUE(wizard());
  // The condition on the field that is no longer offered is marked with ?.
  EXPECT_EQ(rows(wizard()), QStringList({"Title holds 'love'", "? AND Year is more than 1980"}));
  press("Done");
  // Done is refused while a condition still tests such a field.
  ASSERT_TRUE(test::answer("OK", "This query cannot be run."));
  // Row 1 is the second row, the Year condition; choosing Year again binds it to the field now
  // offered.
  test::clickRow(wizard(), 1);
  press("Change");
  ASSERT_TRUE(pick(wizard(), "Year"));
  press("Next >");
  press("Next >");
  EXPECT_EQ(valueEntry()->text(), "1980") << "the operation and value stay while the field is chosen again";
  press("Next >");
  EXPECT_EQ(rows(wizard()), QStringList({"Title holds 'love'", "AND Year is more than 1980"}));
  press("Done");
  ASSERT_TRUE(test::answer("Yes", "Keep this query for later?"));
  ASSERT_TRUE(test::waitForWindow("Keeping a Changed Query"));
  describe("Keeping a Changed Query", "Recent love");
  ASSERT_TRUE(test::answer("Yes", "Replace the saved query with this one?"));
  ASSERT_TRUE(waitUntilFinished());
  // The corrected query, kept in place of the saved one, tests the new field name.
  EXPECT_EQ(filter.str(), "INSTRING('LOVE', UPPER(SNG:Title), 1, 1) > 0 AND SNG:YearOfRelease > 1980");
}

TEST_F(SavedQueriesTest, AReportsListOffersEveryRecordAndAQueryForThisReportAlone) {
  save("Love songs", "Title", "holds", "love");
  // A report's list, with 1 as the report flag, starts with two fixed entries before the saved
  // queries.
  EXPECT_EQ(offered("SONGS", 1), QStringList({"(every record)", "(a query just for now)", "Love songs"}));

  filter = "";
  start("SONGS", 1, 1);
  press("Close", savedList());
  ASSERT_TRUE(waitUntilFinished());
  EXPECT_EQ(response, 0);
  // Close leaves the blank filter and returns response 0.
  EXPECT_TRUE(filter.isBlank()) << "a cancelled report keeps its blank filter: every record";

  filter = "SNG:Year = 1";
  start("SONGS", 1, 1);
  for (const char* button : {"Change", "Remove"}) {
    ASSERT_TRUE(pick(savedList(), "(every record)"));
    press(button, savedList());
    // The fixed entries cannot be changed or removed; each press only brings a message.
    ASSERT_TRUE(test::answer("OK", "This entry cannot be changed.")) << button;
  }
  press("Run", savedList());
  ASSERT_TRUE(waitUntilFinished());
  EXPECT_EQ(response, 1);
  // Running (every record) blanks even a filter that was set before.
  EXPECT_TRUE(filter.isBlank()) << "every record: no filter";

  start("SONGS", 1, 1);
  ASSERT_TRUE(pick(savedList(), "(a query just for now)"));
  press("Run", savedList());
  // Running this entry opens the wizard for a new query.
  condition("Year", "equals", "1965");
  press("Done");
  ASSERT_TRUE(waitUntilFinished()) << "a query for this report alone is not offered for saving";
  EXPECT_EQ(filter.str(), "SNG:Year = 1965");
  // Still the two fixed entries and one saved query: nothing was kept.
  EXPECT_EQ(offered("SONGS", 1).size(), 3);
}

// Two windows use the store at once: each keeps its own query while the other saves and deletes.
TEST_F(SavedQueriesTest, TwoWindowsSaveAndDeleteWhileTheOtherWaits) {
  save("Old songs", "Year", "is less than", "1970");
  start("SONGS", 0, 1);  // the first window's list, then its query
  QWidget* firstList = savedList();
  press("New", firstList);
  // The first wizard stays open with its condition unfinished while the second window works.
  QWidget* first = wizard();
  condition("Title", "holds", "love");

  // Meanwhile the second window deletes "Old songs" and saves a query of its own.
  QWidget* otherList = startAnother(firstList);
  ASSERT_TRUE(otherList);
  remove(otherList, "Old songs");
  press("New", otherList);
  QWidget* other = nullptr;
  // The second window's wizard is the Query window other than the first.
  ASSERT_TRUE(test::runUntil([&] { return (other = otherThan("Query", first)) != nullptr; }));
  ASSERT_TRUE(pick(other, "Year"));
  press("Next >", other);
  // No operation is chosen here; the filter below shows the query tests for equality.
  press("Next >", other);
  test::enter(other->findChild<QLineEdit*>(), "2000");  // the first visible entry is the value's
  press("Done", other);
  ASSERT_TRUE(test::answer("Yes", "Keep this query for later?"));
  ASSERT_TRUE(test::waitForWindow("Keeping a New Query"));
  describe("Keeping a New Query", "Year 2000");
  // otherDone is set once the second wizard's call returns, after its query was kept.
  ASSERT_TRUE(test::runUntil([&] { return otherDone; }));
  EXPECT_EQ(otherFilter.str(), "SNG:Year = 2000");

  // Only now does the first window finish, and its own query is kept despite the other's changes.
  press("Done", first);
  ASSERT_TRUE(test::answer("Yes", "Keep this query for later?"));
  ASSERT_TRUE(test::waitForWindow("Keeping a New Query"));
  describe("Keeping a New Query", "Love songs");
  ASSERT_TRUE(waitUntilFinished());
  EXPECT_EQ(filter.str(), "INSTRING('LOVE', UPPER(SNG:Title), 1, 1) > 0");
  // Old songs, deleted by the other window, is gone, and the queries of both windows are offered.
  EXPECT_EQ(offered(), QStringList({"Love songs", "Year 2000"}));
}

// A list shows a query another window deleted since: running it says it could not be loaded, and the
// list leaves it out from then on.
TEST_F(SavedQueriesTest, AQueryDeletedMeanwhileCannotBeLoaded) {
  save("Old songs", "Year", "is less than", "1970");
  save("Love songs", "Title", "holds", "love");
  start("SONGS", 0, 1);
  QWidget* firstList = savedList();
  QWidget* otherList = startAnother(firstList);
  ASSERT_TRUE(otherList);
  // The first list still shows Old songs, deleted by the other window after the list was filled.
  remove(otherList, "Old songs");
  press("Close", otherList);
  ASSERT_TRUE(test::runUntil([&] { return otherDone; }));

  ASSERT_TRUE(pick(firstList, "Old songs"));
  press("Run", firstList);
  // Running it reports that the query could not be read, and the list is filled again without it.
  ASSERT_TRUE(test::answer("OK", "The saved query could not be read."));
  EXPECT_EQ(rows(firstList), QStringList({"Love songs"}));
}

}  // namespace
