#include "bench/window_driving.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include "platform/runtime/threads.h"

namespace bench {

void idle() {
  for (int quiet = 0; quiet < 2;) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    quiet = rt::threadsReady() ? 0 : quiet + 1;
  }
}

QWidget* waitFor(const std::function<QWidget*()>& find) {
  QWidget* w = nullptr;
  while (!(w = find()))
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
  idle();
  return w;
}

QWidget* windowTitled(const QString& prefix) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle().startsWith(prefix)) return w;
  return nullptr;
}

QWidget* waitForWindow(const QString& prefix) {
  return waitFor([&prefix] { return windowTitled(prefix); });
}

QMessageBox* messageBox() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
  return nullptr;
}

void press(QWidget* window, const QString& text, const QString& tip) {
  for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
    if (b->isVisible() && (tip.isEmpty() ? b->text() == text : b->toolTip() == tip)) b->click();
  idle();
}

void answer(const QString& button) {
  auto* box = static_cast<QMessageBox*>(waitFor([] { return messageBox(); }));
  for (QAbstractButton* b : box->buttons())
    if (b->text().remove('&') == button) b->click();
  idle();
}

}  // namespace bench
