/*
 * Drives the program's windows from benchmark code on the GUI thread while program procedures run
 * on threads of their own. Each action here ends in idle, so the caller sees the windows after the
 * program has reacted. The waiting helpers poll the event loop with waits of at most 10 ms until
 * something shows. startWindows must run first, since it creates the QApplication that the window
 * helpers need.
 */
#include "bench/window_driving.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTableView>
#include <QTest>

#include "bench/song_catalogue.h"
#include "platform/runtime/threads.h"
#include "shell/artwork.h"
#include "storage/settings.h"

namespace bench {

std::unique_ptr<QApplication> startWindows(int& argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  auto app = std::make_unique<QApplication>(argc, argv);
  // Benchmarks close windows and go on, so closing the last one must not end the application.
  QApplication::setQuitOnLastWindowClosed(false);
  RegisterArtwork();
  enterCatalogue();
  SettingsFileName = "KVXPro98.INI";
  LoadPreferences();
  return app;
}

void idle() {
  // Stops after two rounds in a row in which rt::threadsReady() returns false; a true result
  // starts the count again.
  for (int quiet = 0; quiet < 2;) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    quiet = rt::threadsReady() ? 0 : quiet + 1;
  }
}

QWidget* windowTitled(const QString& prefix) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle().startsWith(prefix)) return w;
  return nullptr;
}

QWidget* waitForWindow(const QString& prefix) {
  return waitFor([&prefix] { return windowTitled(prefix); });
}

void press(QWidget* window, const QString& text, const QString& tip) {
  // Clicks every visible match, not only the first; a non-empty tip matches the tooltip and
  // ignores the text.
  for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
    if (b->isVisible() && (tip.isEmpty() ? b->text() == text : b->toolTip() == tip)) b->click();
  idle();
}

QWidget* waitFor(const std::function<QWidget*()>& find) {
  QWidget* w = nullptr;
  // Never gives up: it returns only once find yields a window.
  while (!(w = find()))
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
  idle();
  return w;
}

QMessageBox* messageBox() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
  return nullptr;
}

void exitPreviewer(QWidget* preview, const bool& done) {
  for (QAction* a : preview->findChildren<QAction*>())
    if (a->text() == "E&xit") {
      a->trigger();
      break;
    }
  while (!done)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
}

void answer(const QString& button) {
  // Compares button texts with their '&' removed, so "No" matches "&No".
  auto* box = static_cast<QMessageBox*>(waitFor([] { return messageBox(); }));
  for (QAbstractButton* b : box->buttons())
    if (b->text().remove('&') == button) b->click();
  idle();
}

void clickRow(QWidget* window, const QString& text) {
  // Takes the last visible table view, and below, the last matching row; with no match, row stays
  // 0.
  QTableView* rows = nullptr;
  for (QTableView* v : window->findChildren<QTableView*>())
    if (v->isVisible()) rows = v;
  int row = 0;
  for (int r = 0; r < rows->model()->rowCount(); ++r)
    if (rows->model()->index(r, 0).data().toString() == text) row = r;
  QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier,
                    rows->visualRect(rows->model()->index(row, 0)).center());
  idle();
}

void chooseFromList(QWidget* window, const QString& button, const QString& listTitle, const QString& value) {
  press(window, button);
  QWidget* chooser = waitForWindow(listTitle);
  clickRow(chooser, value);
  press(chooser, "&Select");
}

qint64 residentBytes() {
  QFile f("/proc/self/statm");
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> parts = f.readAll().split(' ');
  // The second field of statm counts resident pages, taken here as 4096 bytes each, so 2560 pages
  // give 10,485,760 bytes; an unreadable file gives 0.
  return parts.value(1).toLongLong() * 4096;
}

}  // namespace bench
