/*
 * Checks the tip-of-the-day window. The tests cover which tip it shows at start and on Back and
 * Next, what closing it stores in Tip and ShowTips, that an empty tips file shows nothing, and
 * that in DbgMode the tips browse adds a tip while a second tip window reads the file. Tips are
 * written into KVXTips before start(), each with the ID given and the text "Tip <number>", so the
 * text shown names the record.
 */
#include <QCheckBox>
#include <QPlainTextEdit>

#include "storage/records.h"
#include "tests/shell/program_fixture.h"
#include "tests/support/add_records.h"
#include "tests/support/ui_driver.h"

namespace {

using test::ProgramTest;

// The tip of the day and the tip form share this title; the last test tells them apart by pointer.
const char* const kTipWindow = "Cantorix Pro Tip of the Day...";

class TipsTest : public ProgramTest {
 protected:
  QString stored(const char* entry) const { return setting("KVXPro98.INI", "Settings", entry); }
  // Tips numbered as given, their text "Tip <number>".
  static void writeTips(const std::vector<int>& numbers) {
    ASSERT_TRUE(KVXTips.create().ok());
    // addRecords passes an index and each number; only the number is used, for both the ID and the
    // text.
    test::addRecords(KVXTips, numbers, [](int, int number) {
      TIP.ID = number;
      TIP.Tip = QString("Tip %1").arg(number);
    });
  }
  static QWidget* tipWindow() { return test::window(kTipWindow); }
  // The window must already be open; every caller waits for it first.
  static QString shownTip() { return tipWindow()->findChild<QPlainTextEdit*>()->toPlainText(); }
  void startWithTips(const std::vector<int>& numbers, const char* lastShown, const char* showTips) {
    writeTips(numbers);
    setSetting("KVXPro98.INI", "Settings", "Tip", lastShown);
    setSetting("KVXPro98.INI", "Settings", "ShowTips", showTips);
    ASSERT_TRUE(start());
  }
};

TEST_F(TipsTest, StartUpGoesOnAfterTheLastTipShownAndWrapsRound) {
  // Tip 5 was the last shown of tips 1 to 5, so start-up wraps round to Tip 1.
  startWithTips({1, 2, 3, 4, 5}, "5", "1");
  ASSERT_TRUE(test::waitForWindow(kTipWindow));
  EXPECT_EQ(shownTip(), "Tip 1");
  EXPECT_TRUE(tipWindow()->findChild<QPlainTextEdit*>()->isReadOnly());
  // Unticking the box and closing stops the tip at the next start, and keeps the tip shown.
  test::click(tipWindow()->findChild<QCheckBox*>());
  test::click(test::button(tipWindow(), "Cl&ose"));
  ASSERT_TRUE(test::runUntil([] { return !tipWindow(); }));
  EXPECT_EQ(stored("ShowTips"), "0");
  // Tip stays at 1, the tip that was on screen at closing.
  EXPECT_EQ(stored("Tip"), "1");
}

TEST_F(TipsTest, BackAndNextStepOverAGapAndRoundBothEnds) {
  // With 0 as the last tip and ShowTips at 0, nothing shows at start, and the menu opens on Tip 1,
  // the first after 0.
  startWithTips({1, 2, 4, 5}, "0", "0");
  ASSERT_TRUE(waitForSplashToClose());
  ASSERT_TRUE(test::chooseMenu(frame(), {"&Help", "&Tips"}));
  ASSERT_TRUE(test::waitForWindow(kTipWindow));
  EXPECT_EQ(shownTip(), "Tip 1");
  // Tip 3 is missing, so Next from 2 goes to 4 and Back from 4 goes to 2. Back from 1 wraps to 5,
  // and Next from 5 wraps to 1.
  const std::pair<const char*, const char*> steps[] = {
      {"&Back", "Tip 5"}, {"&Next", "Tip 1"}, {"&Next", "Tip 2"}, {"&Next", "Tip 4"},
      {"&Next", "Tip 5"}, {"&Back", "Tip 4"}, {"&Back", "Tip 2"}};
  for (const auto& [button, tip] : steps) {
    test::click(test::button(tipWindow(), button));
    // The test waits, because the new tip need not show at once after the click.
    ASSERT_TRUE(test::runUntil([&] { return shownTip() == tip; })) << button << " should show " << tip;
  }
  // Closing by the window's own box keeps nothing: the next showing starts where this one did.
  test::click(tipWindow()->findChild<QCheckBox*>());
  tipWindow()->close();
  ASSERT_TRUE(test::runUntil([] { return !tipWindow(); }));
  // Both entries keep the values written before start.
  EXPECT_EQ(stored("Tip"), "0");
  EXPECT_EQ(stored("ShowTips"), "0");
}

TEST_F(TipsTest, AnEmptyTipsFileShowsNothing) {
  // No tips, and ShowTips is off, so nothing opens at start either.
  startWithTips({}, "1", "0");
  ASSERT_TRUE(waitForSplashToClose());
  ASSERT_TRUE(test::chooseMenu(frame(), {"&Help", "&Tips"}));
  test::settle();
  EXPECT_FALSE(tipWindow());
  EXPECT_TRUE(test::messageTexts().isEmpty());
}

TEST_F(TipsTest, TheMaintenanceModeAddsTipsThroughTheBrowseWhileAnotherWindowReads) {
  writeTips({1});
  // DbgMode 1 makes start-up ask "Add Tips" and then open the Tips browse.
  setSetting("KVXPro98.INI", "Settings", "DbgMode", "1");
  ASSERT_TRUE(start());
  ASSERT_TRUE(test::answer("OK", "Add Tips"));
  ASSERT_TRUE(test::waitForWindow("Tips"));
  QWidget* browse = test::window("Tips");
  test::click(test::button(browse, "&Add"));
  ASSERT_TRUE(test::waitForWindow(kTipWindow));
  QWidget* form = tipWindow();
  // The form has no Next button.
  EXPECT_FALSE(test::button(form, "&Next")) << "no stepping while editing";
  test::type(form->findChild<QPlainTextEdit*>(), "Clean the stylus");
  // Another window reads the tips file while the form waits.
  ASSERT_TRUE(test::chooseMenu(frame(), {"&Help", "&Tips"}));
  ASSERT_TRUE(test::runUntil([] { return test::windows(kTipWindow).size() == 2; }));
  // The list order isn't relied on: whichever of the two windows is not the form is the tip of the
  // day.
  QWidget* tipOfTheDay = test::windows(kTipWindow).back() == form ? test::windows(kTipWindow).front()
                                                                  : test::windows(kTipWindow).back();
  test::click(test::button(tipOfTheDay, "Cl&ose"));
  ASSERT_TRUE(test::runUntil([] { return test::windows(kTipWindow).size() == 1; }));
  test::click(test::button(form, "&Ok"));
  // Two rows: the tip written before start and the new one.
  ASSERT_TRUE(test::runUntil([browse] { return test::listRows(browse).size() == 2; }));
  EXPECT_EQ(test::listRows(browse)[1], QStringList{"Clean the stylus"});
  test::click(test::button(browse, "Cl&ose"));
  ASSERT_TRUE(test::runUntil([] { return !test::window("Tips"); }));
  ASSERT_TRUE(KVXTips.open().ok());
  // The new tip is read back by ID 2, the next after the single tip written, once the browse has
  // closed the file.
  TIP.ID = 2;
  ASSERT_TRUE(KVXTips.get(KVXTips.KeyID).ok());
  EXPECT_EQ(TIP.Tip.str(), "Clean the stylus");
  KVXTips.close();
}

}  // namespace
