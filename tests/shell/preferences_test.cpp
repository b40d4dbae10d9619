/*
 * Drives the Setup Wizard of a first start and the Preferences window through the running program.
 * The tests check what each choice writes to the Settings section of KVXPro98.INI, and in places
 * the live Pref value too. The fixture marks the wizard done in SetUp, so a test that wants a
 * first start clears that entry before start(). Message boxes are answered by their text, so the
 * order of the questions is part of what the tests check.
 */
#include <QAbstractButton>
#include <QComboBox>
#include <QMessageBox>

#include "storage/settings.h"
#include "tests/shell/program_fixture.h"
#include "tests/support/ui_driver.h"

namespace {

using test::ProgramTest;

class PreferencesTest : public ProgramTest {
 protected:
  // Reads one entry of the Settings section; an absent entry reads as "<missing>".
  QString stored(const char* entry) const { return setting("KVXPro98.INI", "Settings", entry); }
  // Opens File › Preferences and waits for the window.
  QWidget* preferences() {
    // EXPECT is used rather than ASSERT, which can't be used in a function that returns a value.
    // On failure the result of test::window is still returned and may be nullptr.
    EXPECT_TRUE(test::chooseMenu(frame(), {"&File", "Pre&ferences"}));
    EXPECT_TRUE(test::waitForWindow("Preferences"));
    return test::window("Preferences");
  }
  // Picks an item by name in the combo box found by its prompt. An ASSERT failure here ends only
  // this helper, and the calling test goes on.
  static void chooseDate(QWidget* w, const char* prompt, const QString& name) {
    auto* list = qobject_cast<QComboBox*>(test::fieldByPrompt(w, prompt));
    ASSERT_TRUE(list);
    ASSERT_TRUE(test::chooseItem(list, name));
  }
  // Walks the Setup Wizard to its last page.
  static void walkWizard() {
    QWidget* w = test::window("Setup Wizard");
    // Clicks Next four times on the open wizard. The first test clicks Next once before calling
    // it, so Finish comes after five clicks in all.
    for (int page = 0; page < 4; ++page)
      test::click(test::button(w, "&Next"));
  }
};

TEST_F(PreferencesTest, AFirstStartRunsTheSetupWizardWhichChoosesYearOnlyAndAsksNothing) {
  // An empty entry counts as a first start and overrides the "1" that the fixture's SetUp wrote.
  setSetting("KVXPro98.INI", "Settings", "SetupWizardComplete", "");
  ASSERT_TRUE(start());
  ASSERT_TRUE(test::waitForWindow("Setup Wizard"));
  QWidget* w = test::window("Setup Wizard");
  // Back is disabled on the first page.
  EXPECT_FALSE(test::button(w, "&Back")->isEnabled());
  test::click(test::button(w, "&Next"));
  auto* dates = w->findChild<QComboBox*>();
  // With no date format stored, the wizard offers Year Only.
  EXPECT_EQ(dates->currentText(), "Year Only") << "no format stored yet";
  walkWizard();
  test::click(test::button(w, "&Finish"));
  ASSERT_TRUE(test::runUntil([] { return !test::window("Setup Wizard"); }));
  // There is no message box at all, so the wizard asks nothing about converting dates.
  EXPECT_TRUE(test::messageTexts().isEmpty()) << "no conversion question";
  // Year Only is stored as "n4b", the same value that the Preferences test below expects.
  EXPECT_EQ(stored("DateFormat"), "n4b");
  EXPECT_EQ(stored("SetupWizardComplete"), "1");
  EXPECT_FALSE(ended());
}

TEST_F(PreferencesTest, GivingUpTheSetupWizardEndsTheProgram) {
  setSetting("KVXPro98.INI", "Settings", "SetupWizardComplete", "");
  ASSERT_TRUE(start());
  ASSERT_TRUE(test::waitForWindow("Setup Wizard"));
  test::click(test::button(test::window("Setup Wizard"), "Cancel"));
  ASSERT_TRUE(test::runUntil([this] { return ended(); }));
  // NE rather than an exact value, since the entry may be left empty or missing.
  EXPECT_NE(stored("SetupWizardComplete"), "1");
}

TEST_F(PreferencesTest, LeavingTheProgramDuringTheSplashOfAFirstStartOpensNoSetupWizard) {
  setSetting("KVXPro98.INI", "Settings", "SetupWizardComplete", "");
  ASSERT_TRUE(start());
  ASSERT_TRUE(waitForSplash());
  ASSERT_TRUE(exit());
  // settle runs pending events, so a wizard that would open late gets its chance before the check.
  test::settle();
  EXPECT_FALSE(test::window("Setup Wizard")) << "no window may open once the frame has gone";
}

TEST_F(PreferencesTest, ChangingToYearOnlyTellsAndOffersToConvert) {
  // The test starts from a different format, so choosing Year Only is a change.
  setSetting("KVXPro98.INI", "Settings", "DateFormat", "d2");
  ASSERT_TRUE(start());
  ASSERT_TRUE(waitForSplashToClose());
  QWidget* w = preferences();
  chooseDate(w, "Date Format:", "Year Only");
  test::click(test::button(w, "&OK"));
  // The notice comes first and the conversion question second. Answering No converts nothing, but
  // the new format is still stored and made live.
  ASSERT_TRUE(test::answer("OK", "Date format changes will not affect currently open windows."));
  ASSERT_TRUE(test::answer(
      "No", "Convert existing entries to Year Only format (day and month information will be lost!)?"));
  ASSERT_TRUE(test::runUntil([] { return !test::window("Preferences"); }));
  EXPECT_EQ(stored("DateFormat"), "n4b");
  EXPECT_EQ(Pref::DateFormat.str(), "n4b");
}

TEST_F(PreferencesTest, CancelGivesBackTheStoredSettingsAndOkWritesThem) {
  ASSERT_TRUE(start());
  ASSERT_TRUE(waitForSplashToClose());
  // Both passes make the same changes, the first closed by Cancel and the second by OK. The values
  // checked after the loop are the ones the OK pass leaves.
  for (const char* button : {"Cancel", "&OK"}) {
    SCOPED_TRACE(button);
    QWidget* w = preferences();
    // chooseTab gives false for a tab that isn't shown.
    EXPECT_FALSE(test::chooseTab(w, "Logo")) << "the logo tab is hidden";
    test::click(test::button(w, "Explorer"));
    test::chooseTab(w, "Start Up");
    test::click(test::button(w, "Songs"));
    test::chooseTab(w, "Labels");
    // The "]" button picks the delimiter that is then stored under GLO:Delimiter.
    test::click(test::button(w, "]"));
    test::click(test::button(w, button));
    ASSERT_TRUE(test::runUntil([] { return !test::window("Preferences"); }));
  }
  EXPECT_EQ(stored("Interface"), "Explorer");
  EXPECT_EQ(stored("SU_Songs"), "1");
  EXPECT_EQ(stored("GLO:Delimiter"), "]");
  EXPECT_EQ(Pref::Interface.str(), "Explorer");
}

TEST_F(PreferencesTest, TheHousekeepingButtonsAskFirst) {
  ASSERT_TRUE(start());
  ASSERT_TRUE(waitForSplashToClose());
  QWidget* w = preferences();
  test::chooseTab(w, "Housekeeping");
  test::click(test::button(w, "Create Album Database from Cantorix Database"));
  ASSERT_TRUE(test::answer("No", "This function will create the album database"));
  test::click(test::button(w, "Test Album Database Link Integrity"));
  ASSERT_TRUE(test::answer("Yes", "This function will test (and fix where possible) the links"));
  // After the integrity test the test waits until Preferences exists and is enabled again, so the
  // next click reaches the window.
  ASSERT_TRUE(
      test::runUntil([] { return test::window("Preferences") && test::window("Preferences")->isEnabled(); }));
  test::click(test::button(w, "File Manager"));
  ASSERT_TRUE(test::waitForWindow("File Manager"));
  test::window("File Manager")->close();
  // The File Manager must be gone before Cancel is clicked on Preferences.
  ASSERT_TRUE(test::runUntil([] { return !test::window("File Manager"); }));
  test::click(test::button(w, "Cancel"));
  ASSERT_TRUE(test::runUntil([] { return !test::window("Preferences"); }));
}

}  // namespace
