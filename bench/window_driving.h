// Driving the program's windows from a benchmark as a user does, and waiting until the program has
// done what was asked: the event loop runs until every program thread waits again.
#pragma once

#include <QString>
#include <functional>

class QMessageBox;
class QWidget;

namespace bench {

// Runs the event loop until every program thread waits again and nothing is left to deliver.
void idle();
// Runs the event loop until `find` finds something, then until idle.
QWidget* waitFor(const std::function<QWidget*()>& find);
// The visible top-level window whose title begins with `prefix`, or null.
QWidget* windowTitled(const QString& prefix);
QWidget* waitForWindow(const QString& prefix);
QMessageBox* messageBox();
// Presses the visible button of `window` with this text (or, when `tip` is given, with this tip).
void press(QWidget* window, const QString& text, const QString& tip = QString());
// Waits for a message box and presses its button with this text (without "&").
void answer(const QString& button);

}  // namespace bench
