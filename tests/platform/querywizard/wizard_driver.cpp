/*
 * Drives the query wizard from a test the way a user would. `start` builds a fields queue from row
 * text and runs TC_QWIZARD on a runtime thread of its own. Meanwhile the test thread pumps events
 * and finds the wizard's windows by title. The helpers press buttons, pick list rows and fill
 * whichever value control is showing, and `condition`, `finishWithoutSaving` and `query` chain
 * them into whole queries. The wizard thread sets `response` and `done` when TC_QWIZARD returns.
 * TearDown closes any windows still open and waits for every runtime thread to end before
 * abandoning them.
 */
#include "tests/platform/querywizard/wizard_driver.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

#include "platform/runtime/threads.h"
#include "tests/support/ui_driver.h"

namespace test {

void WizardTest::SetUp() {
  // The TCQW settings are shared state, so each test sets the same file name and no store access
  // before anything runs.
  TCQW::FileName = "TESTQRY";
  TCQW::setStoreAccess(nullptr, nullptr);
}

void WizardTest::TearDown() {
  // The loop repeats on each title until no window has it, settling after each close so the wizard
  // thread can react before the next lookup.
  for (const char* title : {"Query", "Queries"})
    while (QWidget* w = window(title)) {
      w->close();
      settle();
    }
  // Waits for the wizard thread to finish first, because its lambda uses this fixture's queue and
  // filter through `this`.
  runUntil([] { return rt::liveThreads() == 0; });
  rt::abandonAll();
}

void WizardTest::start(const QString& set, int reportFlag, int savedQueries, const QString& rowText) {
  queue = {};
  // Starting at -1 makes the assertion fail both when the call reports an error and when it leaves
  // the code unset.
  qint32 error = -1;
  TCQW::TC_ADDFIELDSQUEUEDATA(queue, rowText, error);
  ASSERT_EQ(error, 0);
  TCQW::TC_INITFIELDSQUEUE(queue, set);
  // These are reset before the thread starts, because the thread writes them and
  // `waitUntilFinished` polls `done`.
  done = false;
  response = -1;
  rt::start([this, set, reportFlag, savedQueries] {
    TCQW::TC_QWIZARD(queue, set, filter, reportFlag, {.savedQueries = savedQueries});
    response = TCQW::Response;
    done = true;
  });
  // The first window is either the wizard or the saved-query list; `done` also ends the wait when
  // the wizard returns without showing either.
  ASSERT_TRUE(runUntil([this] { return wizard() || savedList() || done; }));
  settle();
}

bool WizardTest::waitUntilFinished() {
  return runUntil([this] { return done; });
}

QWidget* WizardTest::wizard() const {
  return window("Query");
}

QWidget* WizardTest::savedList() const {
  return window("Queries");
}

void WizardTest::press(const QString& caption, QWidget* in) {
  // With no window given, the wizard window is searched. Both assertions end the test, so a
  // missing or greyed button is never clicked silently.
  QAbstractButton* b = button(in ? in : wizard(), caption);
  ASSERT_TRUE(b) << "no button " << caption.toStdString();
  ASSERT_TRUE(b->isEnabled()) << caption.toStdString() << " is greyed";
  click(b);
}

QStringList WizardTest::rows(QWidget* window) const {
  QStringList out;
  for (const QStringList& row : listRows(window))
    out << row.value(0);
  return out;
}

namespace {

// Returns the first visible child of the type, in `findChildren` order, or null. Visibility picks
// the control the current page actually uses.
template <typename Widget>
Widget* shown(QWidget* window) {
  for (Widget* w : window->findChildren<Widget*>())
    if (w->isVisible()) return w;
  return nullptr;
}

}  // namespace

QLineEdit* WizardTest::valueEntry() const {
  return shown<QLineEdit>(wizard());
}

QComboBox* WizardTest::valueChoice() const {
  return shown<QComboBox>(wizard());
}

bool WizardTest::pick(QWidget* window, const QString& text) {
  // `indexOf` finds the first exact match, so when texts repeat the top row is picked; -1 returns
  // false without clicking.
  const int row = int(rows(window).indexOf(text));
  if (row < 0) return false;
  clickRow(window, row);
  return true;
}

void WizardTest::condition(const QString& field, const QString& operation, const char* value) {
  ASSERT_TRUE(pick(wizard(), field)) << field.toStdString() << " not among "
                                     << rows(wizard()).join("|").toStdString();
  press("Next >");
  ASSERT_TRUE(pick(wizard(), operation)) << operation.toStdString();
  // With a null value it stops on the operation page, as operations like "is ticked" need no value
  // page.
  if (!value) return;
  press("Next >");
  const QString v = QString::fromUtf8(value);
  // The check box captioned "Live" is clicked only when its state differs from the wanted one. For
  // example, value "x" with the box clear gives one click, and "" with the box clear gives none.
  if (QAbstractButton* live = button(wizard(), "Live"); live && qobject_cast<QCheckBox*>(live)) {
    if (live->isChecked() != !v.isEmpty()) click(live);
  } else if (QComboBox* box = valueChoice()) {
    ASSERT_TRUE(chooseItem(box, v));
  } else if (QLineEdit* entry = valueEntry()) {
    enter(entry, v);
  } else {
    ADD_FAILURE() << "no value control shown";
  }
}

QString WizardTest::finishWithoutSaving() {
  press("Done");
  // Returns empty when no save question appears, or when the wizard thread does not finish within
  // runUntil's wait.
  if (!answer("No", "Keep this query for later?")) return QString();
  return waitUntilFinished() ? filter.str() : QString();
}

QString WizardTest::query(const QString& field, const QString& operation, const char* value) {
  start();
  condition(field, operation, value);
  return finishWithoutSaving();
}

}  // namespace test
