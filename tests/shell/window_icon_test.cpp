// The program's pictures on its windows: its own icon on the frame and on every window, whichever
// thread opened it, and a picture on every toolbar button.
#include <QAction>
#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QMessageBox>
#include <QToolBar>

#include "platform/runtime/message.h"
#include "shell/artwork.h"
#include "tests/shell/program_fixture.h"
#include "tests/support/ui_driver.h"

namespace {

using test::ProgramTest;

QImage shownIcon(const QIcon& icon) {
  return icon.pixmap(32).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST_F(ProgramTest, TheFrameAndEveryWindowShowTheProgramsIcon) {
  ASSERT_TRUE(start());
  ASSERT_TRUE(waitForSplashToClose());
  const QImage programIcon = shownIcon(ProgramIcon());
  ASSERT_FALSE(programIcon.isNull());
  EXPECT_EQ(shownIcon(frame()->windowIcon()), programIcon);

  // A document window on a thread of its own, a dialog on the frame's, the help window and a message.
  ASSERT_TRUE(test::chooseMenu(frame(), {"&Browse", "&Songs"}));
  ASSERT_TRUE(test::runUntil([] { return test::windowTitles().filter("Songs - ").size() == 1; }));
  QWidget* songs = test::window(test::windowTitles().filter("Songs - ").first());
  ASSERT_TRUE(songs);
  EXPECT_EQ(shownIcon(songs->windowIcon()), programIcon);
  ASSERT_TRUE(test::chooseMenu(frame(), {"&Help", "&About"}));
  ASSERT_TRUE(test::waitForWindow("About Cantorix Pro 98"));
  QWidget* about = test::window("About Cantorix Pro 98");
  EXPECT_EQ(shownIcon(about->windowIcon()), programIcon);
  test::click(test::button(about, "OK"));
  ASSERT_TRUE(test::chooseMenu(frame(), {"&Help", "&Contents"}));  // a window of no program thread
  ASSERT_TRUE(test::waitForWindow("Cantorix Pro 98 Help"));
  EXPECT_EQ(shownIcon(test::window("Cantorix Pro 98 Help")->windowIcon()), programIcon);
  bool told = false;
  ASSERT_TRUE(test::runOnThread([] { rt::message("A message.", "Message"); }, &told));
  ASSERT_TRUE(test::messageBox("A message."));
  EXPECT_EQ(shownIcon(test::messageBox("A message.")->windowIcon()), programIcon);
  ASSERT_TRUE(test::answer("OK"));
  ASSERT_TRUE(test::runUntil([&] { return told; }));
  test::click(test::button(songs, "Close"));
  ASSERT_TRUE(test::runUntil([] { return test::windowTitles().filter("Songs - ").isEmpty(); }));
  EXPECT_TRUE(exit());
}

TEST_F(ProgramTest, EveryToolbarButtonHasAPictureOfItsOwn) {
  ASSERT_TRUE(start());
  QList<QImage> pictures;
  for (QAction* a : frame()->findChild<QToolBar*>()->actions()) {
    if (a->text().isEmpty()) continue;  // the logo and the spacer
    const QImage picture = shownIcon(a->icon());
    EXPECT_FALSE(picture.isNull()) << a->text().toStdString();
    EXPECT_FALSE(pictures.contains(picture)) << a->text().toStdString() << " looks like another button";
    pictures << picture;
  }
  EXPECT_EQ(pictures.size(), 5);
  EXPECT_TRUE(exit());
}

}  // namespace
