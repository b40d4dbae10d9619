// The help: the Help menu's three items, the help window they share, its search and links, F1, the
// help document itself, and a help file the program holds no document for.
#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QRegularExpression>

#include "platform/runtime/help.h"
#include "platform/runtime/help_document.h"
#include "storage/program_identity.h"
#include "tests/shell/program_fixture.h"
#include "tests/support/ui_driver.h"
#include "tests/support/ui_pages.h"

namespace {

using test::ProgramTest;

constexpr const char* kHelpTitle = "Cantorix Pro 98 Help";
constexpr const char* kSearchPrompt = "&Type a word or phrase:";

// Fixture for tests that need the running program, with the help reachable from the frame's menu
// and no other window in the way.
class HelpTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // Tips are switched off before start, so no tip window opens over the frame; otherwise it
    // could take focus or keys meant for the frame.
    setSetting("KVXPro98.INI", "Settings", "ShowTips", "0");
    ASSERT_TRUE(start());
    // The menus are driven only once the splash has gone, so every test begins at the bare frame.
    ASSERT_TRUE(waitForSplashToClose());
  }
  void TearDown() override {
    // The help window is closed before the base TearDown exits the program; a test that never
    // opened it skips this.
    if (QWidget* help = test::window(kHelpTitle)) help->close();
    ProgramTest::TearDown();
  }
  // Returns nullptr if the menu item can't be chosen or no window with the help title shows.
  // Otherwise it returns the help window, and tests compare that pointer to prove each item reuses
  // one window.
  QWidget* helpFrom(const QString& item) {
    if (!test::chooseMenu(frame(), {"&Help", item})) return nullptr;
    return test::waitForWindow(kHelpTitle) ? test::window(kHelpTitle) : nullptr;
  }
  // The heading is the page text up to its first newline, e.g. "Songs" on the songs topic.
  static QString heading(QWidget* help) { return test::pageText(help).section('\n', 0, 0); }
};

TEST_F(HelpTest, EachHelpItemOpensTheOneHelpWindowOnItsPage) {
  QWidget* help = helpFrom("&Contents");
  ASSERT_TRUE(help);
  EXPECT_EQ(heading(help), "Cantorix Pro 98 Help");
  const QStringList contents = test::itemTexts(help);
  // At least five items, so that mid(0, 4) compares entries that are really there. The two-space
  // indent marks subtopics of "Getting started".
  ASSERT_GE(contents.size(), 5);
  EXPECT_EQ(contents.mid(0, 4), QStringList({"Contents", "Getting started", "  The data folder",
                                             "  Preferences and the Setup Wizard"}));
  // The contents page has no search field; the search item must make one appear in the same
  // window.
  EXPECT_FALSE(test::fieldByPrompt(help, kSearchPrompt));

  // The same pointer means the search item switched the page of the open window instead of opening
  // another.
  EXPECT_EQ(helpFrom("&Search for Help On..."), help);
  QWidget* words = test::fieldByPrompt(help, kSearchPrompt);
  ASSERT_TRUE(words);
  // The field takes focus, so words can be typed at once.
  EXPECT_TRUE(words->hasFocus());

  EXPECT_EQ(helpFrom("&How to Use Help"), help);
  EXPECT_EQ(heading(help), "How to Use Help");
  EXPECT_TRUE(test::pageText(help).contains("F1 in any window"));

  // Closed, it comes back as it was left: one window still.
  help->close();
  // After a close the same widget comes back, and a count of one shows that no second window was
  // made.
  EXPECT_EQ(helpFrom("&Contents"), help);
  EXPECT_EQ(test::windows(kHelpTitle).size(), 1u);
}

TEST_F(HelpTest, SearchListsTheTopicsThatHoldTheWordsBestFirst) {
  QWidget* help = helpFrom("&Search for Help On...");
  ASSERT_TRUE(help);
  QWidget* words = test::fieldByPrompt(help, kSearchPrompt);
  // One search: the words typed, the topics expected first and in order, and optionally one more
  // topic that must appear anywhere in the results.
  struct Case {
    const char* words;
    QStringList first;  // the best ones, in order
    const char* among;  // another topic found
  };
  // "query  wizard" has two spaces, so runs of spaces between words must not matter. An empty
  // first list means the search must find nothing at all.
  const Case cases[] = {
      {"playlist", {"Playlists and charts"}, "Songs"},
      {"TPSFIX", {"File maintenance and repair"}, nullptr},
      {"query  wizard", {"Searching with the query wizard"}, "Reports and the previewer"},
      {"xyzzy", {}, nullptr},
      {"ayer", {}, nullptr},  // found only where a word begins: not in "player"
  };
  for (const Case& c : cases) {
    test::enter(words, c.words);
    const QStringList found = test::itemTexts(help);
    // With an empty expected list mid(0, 0) is empty, so this check always passes; the isEmpty
    // check below covers those cases.
    EXPECT_EQ(found.mid(0, c.first.size()), c.first) << c.words;
    if (c.among) EXPECT_TRUE(found.contains(c.among)) << c.words;
    // On failure the found topics are printed, to show what matched when nothing should have.
    if (c.first.isEmpty()) EXPECT_TRUE(found.isEmpty()) << c.words << ": " << found.join(", ").toStdString();
  }

  test::enter(words, "playlist");
  // Return opens the best-ranked result, so the heading becomes the first expected topic;
  // double-clicking another result opens that topic in the same way.
  test::pressKey(words, Qt::Key_Return);
  EXPECT_EQ(heading(help), "Playlists and charts");
  ASSERT_TRUE(test::doubleClickItem(help, "Songs"));
  EXPECT_EQ(heading(help), "Songs");
}

TEST_F(HelpTest, ALinkLeadsToItsTopicAndBackAndForwardRetraceTheWay) {
  QWidget* help = helpFrom("&Contents");
  ASSERT_TRUE(help);
  ASSERT_TRUE(test::clickLink(help, "Songs"));
  EXPECT_EQ(heading(help), "Songs");
  ASSERT_TRUE(test::clickLink(help, "the song form"));
  EXPECT_EQ(heading(help), "The song form");
  // The history runs contents → Songs → The song form. Back twice returns to the contents, and
  // Forward then goes on to Songs.
  test::click(test::button(help, "Back"));
  EXPECT_EQ(heading(help), "Songs");
  test::click(test::button(help, "Back"));
  EXPECT_EQ(heading(help), "Cantorix Pro 98 Help");
  test::click(test::button(help, "Forward"));
  EXPECT_EQ(heading(help), "Songs");
  // A list item on a topic page opens its topic, as a link does.
  ASSERT_TRUE(test::doubleClickItem(help, "Keyboard keys"));
  EXPECT_EQ(heading(help), "Keyboard keys");
}

TEST_F(HelpTest, F1AndAWindowsHelpButtonOpenTheTopicOfThatWindow) {
  ASSERT_TRUE(test::chooseMenu(frame(), {"&Browse", "&Songs"}));
  // The songs window's title goes on after "Songs - ", so it is matched by that prefix, and
  // exactly one such window must be open.
  ASSERT_TRUE(test::runUntil([] { return test::windowTitles().filter("Songs - ").size() == 1; }));
  QWidget* songs = test::window(test::windowTitles().filter("Songs - ").first());
  // The frame's thread waits on the preferences meanwhile; the help does not wait for it.
  ASSERT_TRUE(test::chooseMenu(frame(), {"&File", "Pre&ferences"}));
  // Preferences stays open during the F1 checks below, so help must come up while that window is
  // open.
  ASSERT_TRUE(test::waitForWindow("Preferences"));

  // F1 on a list inside the songs window gives that window's topic, not one for the list.
  test::pressKey(test::nthList(songs, 0), Qt::Key_F1);
  ASSERT_TRUE(test::waitForWindow(kHelpTitle));
  QWidget* help = test::window(kHelpTitle);
  EXPECT_EQ(heading(help), "Songs");

  // F1 on a button of Preferences gives the Preferences topic, and the open help window changes
  // page instead of a new one opening.
  test::pressKey(test::button(test::window("Preferences"), "Cancel"), Qt::Key_F1);
  EXPECT_EQ(heading(help), "Preferences and the Setup Wizard");
  // A window with no topic of its own: the contents.
  test::pressKey(frame(), Qt::Key_F1);
  EXPECT_EQ(heading(help), "Cantorix Pro 98 Help");
  // Three F1 presses have still left only one help window.
  EXPECT_EQ(test::windows(kHelpTitle).size(), 1u);

  test::click(test::button(test::window("Preferences"), "Cancel"));
  test::click(test::button(songs, "Close"));

  // A window's own "Help" button does what F1 does there.
  ASSERT_TRUE(test::chooseMenu(frame(), {"&File", "&Export"}));
  ASSERT_TRUE(test::waitForWindow("Choose Fields for Export..."));
  QWidget* exporting = test::window("Choose Fields for Export...");
  test::click(test::button(exporting, "Help"));
  // The export window's topic is shown in the help window that is already open.
  EXPECT_EQ(heading(help), "CSV import and export");
  test::click(test::button(exporting, "&Cancel"));
}

TEST_F(HelpTest, AHelpFileWithNoDocumentIsToldAndNoHelpWindowOpens) {
  // The runtime is pointed at a help file with no document. The message box is found and answered
  // by the file name it shows.
  rt::setHelpFile("missing.HLP");
  ASSERT_TRUE(test::chooseMenu(frame(), {"&Help", "&Contents"}));
  ASSERT_TRUE(test::runUntil([] { return test::messageBox("missing.HLP") != nullptr; }));
  EXPECT_FALSE(test::window(kHelpTitle));
  ASSERT_TRUE(test::answer("OK", "missing.HLP"));
  // The fixture's help file is set back, and the next helpFrom must then open the help window
  // normally.
  rt::setHelpFile(kHelpFile);
  EXPECT_TRUE(helpFrom("&Contents"));
}

// Every topic the contents names is there, and every link of every topic leads to a topic of the
// document.
TEST(HelpDocument, EveryTopicExistsAndEveryLinkResolves) {
  // load gives an empty optional when no document can be read; the first topic of topics() is
  // treated as the contents page below.
  const std::optional<rt::HelpDocument> doc = rt::HelpDocument::load(kHelpFile);
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->title(), "Cantorix Pro 98 Help");
  QStringList files;
  for (const rt::HelpTopic& topic : doc->topics())
    files << topic.file;
  // Captures each href value up to its closing quote. The part from '#' on is dropped before
  // lookup, so a target like "x.htm#part" must name the topic file "x.htm".
  const QRegularExpression link("href=\"([^\"]*)\"");
  for (const rt::HelpTopic& topic : doc->topics()) {
    QFile file(doc->folder() + topic.file);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << topic.file.toStdString();
    const QString html = QString::fromUtf8(file.readAll());
    // Each page must carry its HTML-escaped title as an h2. Only the first topic is exempt, told
    // apart by address rather than by title.
    EXPECT_TRUE(html.contains("<h2>" + topic.title.toHtmlEscaped() + "</h2>") ||
                (&topic == &doc->topics().front()))
        << topic.file.toStdString() << " is not headed by its title";
    for (auto it = link.globalMatch(html); it.hasNext();) {
      const QString target = it.next().captured(1).section('#', 0, 0);
      EXPECT_TRUE(files.contains(target)) << topic.file.toStdString() << " -> " << target.toStdString();
    }
  }
  // A window name with a topic gives a result; an unknown name gives none.
  EXPECT_TRUE(doc->topicFor("BrowseSongs"));
  EXPECT_FALSE(doc->topicFor("NoSuchWindow"));
}

}  // namespace
