// "&Search" and "Reset Search" in the songs browse: the query wizard's filter joined with the tab's
// range, kept until reset, the saved queries of the set "SONGS" shared by the windows that use it,
// and the store opened as every data file is.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>

#include "platform/querywizard/query_store.h"
#include "shell/shell.h"
#include "storage/query_wizard.h"
#include "tests/songs/browse_songs_fixture.h"
#include "tests/support/raw_database.h"

namespace {

class SearchSongsTest : public test::BrowseSongsTest {
 protected:
  void SetUp() override {
    BrowseSongsTest::SetUp();
    HandQueryWizardItsTexts();  // the texts and the store's name, as start-up hands them over
  }
  // Presses "&Search" in the browse and waits for the saved-query list.
  QWidget* search(QWidget* browse) {
    test::click(test::button(browse, "&Search"));
    EXPECT_TRUE(test::waitForWindow("Saved Queries"));
    return test::window("Saved Queries");
  }
  void press(QWidget* window, const QString& caption) {
    QAbstractButton* b = test::button(window, caption);
    ASSERT_TRUE(b && b->isEnabled()) << caption.toStdString();
    test::click(b);
  }
  void pick(QWidget* window, const QString& text) {
    QStringList shown;
    for (const QStringList& row : test::listRows(window))
      shown << row.value(0);
    ASSERT_GE(shown.indexOf(text), 0) << text.toStdString() << " not among " << shown.join("|").toStdString();
    test::clickRow(window, int(shown.indexOf(text)));
  }
  // In the wizard: a new query of one condition, finished; saved under `description` unless empty.
  void query(QWidget* list, const QString& field, const QString& operation, const QString& value,
             const QString& description = QString()) {
    press(list, "&Insert");
    ASSERT_TRUE(test::waitForWindow("Query Wizard"));
    QWidget* wizard = test::window("Query Wizard");
    pick(wizard, field);
    press(wizard, "&Next >");
    pick(wizard, operation);
    press(wizard, "&Next >");
    for (QLineEdit* entry : wizard->findChildren<QLineEdit*>())
      if (entry->isVisible()) test::enter(entry, value);
    press(wizard, "&Finish");
    ASSERT_TRUE(test::answer(description.isEmpty() ? "No" : "Yes", "Would you like to save this query?"));
    if (description.isEmpty()) return;
    ASSERT_TRUE(test::waitForWindow("Adding a New Query"));
    QWidget* dialog = test::window("Adding a New Query");
    test::enter(dialog->findChild<QLineEdit*>(), description);
    press(dialog, "OK");
  }
  bool resetEnabled(QWidget* browse) { return test::button(browse, "Reset Search")->isEnabled(); }
  // Waits until the browse's titles column shows `titles`.
  bool showsTitles(const QStringList& titles, QWidget* browse = nullptr) {
    return test::runUntil([&] { return column(1, browse) == titles; });
  }
};

const std::vector<test::Song> kSongs = {
    {1, "Cure", "Lovesong", "", "CD"},
    {2, "Adele", "Love Song", "", "cd"},
    {3, "Abba", "Waterloo", "", "LP"},
    {4, "Beatles", "And I Love Her", "", "LP"},
    {5, "Pogues", "Fairytale of New York", "", "CD"},
    {6, "Bill Haley", "Rock 'n' Roll (Is Here)", "", "CD"},
};

TEST_F(SearchSongsTest, ASearchLimitsTheListUntilResetSearch) {
  songs(kSongs);
  QWidget* w = open();
  EXPECT_FALSE(resetEnabled(w));
  query(search(w), "Title", "Contains", "LOVE");
  ASSERT_TRUE(showsTitles({"Love Song", "And I Love Her", "Lovesong"}));
  EXPECT_TRUE(resetEnabled(w));

  query(search(w), "Title", "Is Equal To", "rock 'n' roll (is here)");
  ASSERT_TRUE(showsTitles({"Rock 'n' Roll (Is Here)"})) << "a new query replaces the filter; quotes are data";

  test::click(test::button(w, "Reset Search"));
  EXPECT_EQ(column(1).size(), kSongs.size());
  EXPECT_FALSE(resetEnabled(w));
}

TEST_F(SearchSongsTest, CancellingTheWizardLeavesTheSearchAndResetSearchAsTheyWere) {
  songs(kSongs);
  QWidget* w = open();
  press(search(w), "Close");
  EXPECT_EQ(column(1).size(), kSongs.size());
  EXPECT_FALSE(resetEnabled(w));

  query(search(w), "Artist", "Begins With", "a");
  ASSERT_TRUE(showsTitles({"Waterloo", "Love Song"}));
  QWidget* list = search(w);
  press(list, "&Insert");
  ASSERT_TRUE(test::waitForWindow("Query Wizard"));
  press(test::window("Query Wizard"), "Cancel");
  press(list, "Close");
  EXPECT_EQ(column(1), QStringList({"Waterloo", "Love Song"}));
  EXPECT_TRUE(resetEnabled(w));
}

TEST_F(SearchSongsTest, AQueryOnTheMediaTabShowsOnlyThatMediasMatchingSongs) {
  songs(kSongs);
  QWidget* w = open();
  chooseTab("By Media");
  test::click(test::button(w, "Se&lect Media"));
  ASSERT_TRUE(test::waitForWindow("Browse Media Formats"));
  press(test::window("Browse Media Formats"), "&Select");  // CD, the first
  ASSERT_TRUE(test::runUntil([] { return !test::window("Browse Media Formats"); }));
  query(search(w), "Title", "Contains", "love");
  ASSERT_TRUE(showsTitles({"Love Song", "Lovesong"})) << "the CD songs (any case) whose title holds love";
  chooseTab("By Artist");
  EXPECT_TRUE(showsTitles({"Love Song", "And I Love Her", "Lovesong"})) << "other tabs take the filter alone";
}

// Every name the songs browse's fields queue offers can be used in its filters: a hand-written query
// naming all of them is evaluated, not refused as a filter the view cannot open.
TEST_F(SearchSongsTest, EveryNameTheQueueOffersIsBoundForTheBrowsesFilters) {
  songs(kSongs);
  TCQW::FieldsQueue queue;
  qint32 error = -1;
  TCQW::TC_ADDFIELDSQUEUEDATA(queue, SongQueryRows(SongQueryFields::WithCategoryAndMedia), error);
  ASSERT_EQ(error, 0);
  ASSERT_EQ(queue.rows.size(), 31u);
  QStringList terms;
  for (const TCQW::FIELDSQUEUE& f : queue.rows)
    terms << f.QWFLDNAME + (f.QWFLDDATATYPE == TCQW::kText ? " = 'q'" : " = 7");
  const QString filter = terms.join(" OR ") + " OR MUS:Artist = 'Abba'";
  ASSERT_LE(filter.size(), TCQW::kFilterLength);

  QWidget* w = open();
  QWidget* list = search(w);
  press(list, "&Insert");
  ASSERT_TRUE(test::waitForWindow("Query Wizard"));
  QWidget* wizard = test::window("Query Wizard");
  press(wizard, "< &Back");
  press(wizard, "&Manual");
  test::type(wizard->findChild<QPlainTextEdit*>(), filter);
  press(wizard, "&Finish");
  ASSERT_TRUE(test::answer("No", "Would you like to save this query?"));
  ASSERT_TRUE(showsTitles({"Waterloo"})) << test::messageTexts().join("|").toStdString();
}

// A query saved while another browse reads is offered again by every window of the set "SONGS",
// and not by the explore window's set.
TEST_F(SearchSongsTest, AQuerySavedInOneBrowseIsOfferedToTheOtherWindowsOfItsSet) {
  songs(kSongs);
  QWidget* first = open();
  QWidget* list = search(first);
  QWidget* second = openAnother(first);
  ASSERT_TRUE(second);
  test::keyInList(second, Qt::Key_End);  // the other browse reads while the first one's wizard waits
  query(list, "Title", "Contains", "love", "Love songs");
  ASSERT_TRUE(showsTitles({"Love Song", "And I Love Her", "Lovesong"}, first));
  EXPECT_EQ(column(1, second).size(), kSongs.size()) << "the other browse keeps its own filter";

  QWidget* again = search(second);
  EXPECT_EQ(test::listRows(again), std::vector<QStringList>({{"Love songs"}}));
  press(again, "&Select");
  EXPECT_TRUE(showsTitles({"Love Song", "And I Love Her", "Lovesong"}, second));
  closeAnother(second);

  bool done = false;
  rt::start([&done] {
    WindowQuery explore(kExploreQuerySet, SongQueryRows(SongQueryFields::WithCategoryAndMedia));
    explore.search();
    done = true;
  });
  ASSERT_TRUE(test::waitForWindow("Saved Queries"));
  EXPECT_TRUE(test::listRows(test::window("Saved Queries")).empty()) << "the explore window has its own set";
  press(test::window("Saved Queries"), "Close");
  ASSERT_TRUE(test::runUntil([&done] { return done; }));
}

// The store is a data file like the others: a damaged key of it is offered for rebuilding, and the
// queries it holds come back.
TEST_F(SearchSongsTest, TheStoreIsOpenedAsEveryDataFileIs) {
  songs(kSongs);
  TCQW::SavedQueriesFile store(kQueryStoreName);
  ASSERT_TRUE(store.create().ok());
  {
    test::RawDatabase raw(store.path());
    raw.exec("INSERT INTO data(SetName, QueryID, Element, Description) VALUES('SONGS', 1, 0, 'Waterloo')");
    raw.exec(
        "INSERT INTO data(SetName, QueryID, Element, Field, Operation, ValueKind, Value) "
        "VALUES('SONGS', 1, 1, 'MUS:Title', 1, 1, 'waterloo')");
    const int root = raw.value("SELECT rootpage FROM sqlite_master WHERE name = 'K_KeyDescription'").toInt();
    ASSERT_GT(root, 1);
    test::damageFile(store.path(), qint64(root - 1) * raw.value("PRAGMA page_size").toInt(), 64);
  }
  QWidget* w = open();
  test::click(test::button(w, "&Search"));
  ASSERT_TRUE(test::answer("Yes", "SavedQueries key file is invalid.  Do you want to rebuild the key?"));
  ASSERT_TRUE(test::waitForWindow("Saved Queries"));
  QWidget* list = test::window("Saved Queries");
  EXPECT_EQ(test::listRows(list), std::vector<QStringList>({{"Waterloo"}}));
  press(list, "&Select");
  EXPECT_TRUE(showsTitles({"Waterloo"}));
}

// A window whose fields cannot be handed to the wizard says so when it opens and again at each
// search, and runs no wizard.
TEST_F(SearchSongsTest, AWindowWhoseFieldsTheWizardCannotTakeSaysSoAndSearchesNothing) {
  bool searched = true, done = false;
  rt::start([&] {
    WindowQuery broken(kSongsQuerySet, "Artist¦0¦MUS:Artist¦@s50¦50¦1¦1¦¦¦");
    searched = broken.search();
    done = true;
  });
  for (int shown = 0; shown < 2; ++shown) {
    ASSERT_TRUE(test::runUntil([] { return test::messageBox() != nullptr; }));
    EXPECT_EQ(test::messageBox()->windowTitle(), "Query Wizard Error# 1");
    ASSERT_TRUE(test::answer("OK", "An error has prevented the Query Wizard from initializing."));
  }
  ASSERT_TRUE(test::runUntil([&done] { return done; }));
  EXPECT_FALSE(searched);
  EXPECT_FALSE(test::window("Saved Queries"));
}

}  // namespace
