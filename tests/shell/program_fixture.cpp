/*
 * Implements the ProgramTest fixture. SetUp registers the artwork, records halts instead of acting
 * on them, and marks the wizard done. start() runs ProgramMain on a program thread and waits for
 * the frame. TearDown exits the program if it is still running and resets the runtime hooks. The
 * frame and the splash are found by scanning Qt's top-level widgets, and settings go straight
 * through the settings library.
 */
#include "tests/shell/program_fixture.h"

#include <QApplication>
#include <QMainWindow>

#include "platform/runtime/message.h"
#include "platform/runtime/program.h"
#include "platform/runtime/threads.h"
#include "platform/settings/settings_file.h"
#include "shell/artwork.h"
#include "shell/shell.h"
#include "tests/support/ui_driver.h"

namespace test {

void ProgramTest::SetUp() {
  RegisterArtwork();
  // A halt only records its text, so a test can check it, as the foreign-file test does with "Disk
  // Error".
  rt::setHaltHandler([this](const QString& text, int) { haltText = text; });
  // The program of a test has been set up before, unless the test says otherwise.
  setSetting("KVXPro98.INI", "Settings", "SetupWizardComplete", "1");
}

void ProgramTest::TearDown() {
  // The program is exited through its menu first, and any threads still registered are abandoned
  // after.
  if (!ended()) exit();
  rt::abandonAll();
  rt::setHaltHandler(nullptr);
  // Automatic answers to messages are switched off again, so a test that switched them on doesn't
  // pass them on.
  rt::answerEveryMessage(false);
}

bool ProgramTest::start() {
  programThread = rt::start(ProgramMain);
  // If the frame never shows, the open windows and messages are listed, so a question that blocked
  // the start can be seen.
  if (runUntil([this] { return frame() != nullptr; })) return true;
  ADD_FAILURE() << "no frame; windows " << windowTitles().join(", ").toStdString() << "; messages "
                << messageTexts().join(", ").toStdString();
  return false;
}

namespace {

// The splash is the frameless window showing the version; it closes on its first timer tick.
bool splashUp() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowFlags().testFlag(Qt::FramelessWindowHint)) return true;
  return false;
}

}  // namespace

bool ProgramTest::waitForSplash() {
  return runUntil(splashUp);
}

bool ProgramTest::waitForSplashToClose() {
  // It first waits for the splash to show; waiting only for it to be gone would pass before it had
  // ever appeared.
  return runUntil(splashUp) && runUntil([] { return !splashUp(); });
}

bool ProgramTest::exit() {
  if (!frame() || !chooseMenu(frame(), {"&File", "E&xit"})) return false;
  return runUntil([this] { return ended(); });
}

bool ProgramTest::ended() const {
  // programThread is 0 when the program was never started, which also counts as ended.
  return programThread == 0 || !rt::isAlive(programThread);
}

QMainWindow* ProgramTest::frame() const {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* main = qobject_cast<QMainWindow*>(w);
        main && main->isVisible() && main->windowTitle() == kProgramTitle)
      return main;
  return nullptr;
}

QString ProgramTest::setting(const QString& file, const QString& section, const QString& entry) const {
  // "<missing>" is what tests compare against to tell that an entry is absent.
  return settings::read(file, section, entry, "<missing>");
}

void ProgramTest::setSetting(const QString& file, const QString& section, const QString& entry,
                             const QString& value) {
  settings::write(file, section, entry, value);
}

}  // namespace test
