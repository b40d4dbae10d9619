// Driving the program's real windows from a benchmark the way a user does: running the event loop
// until every program thread waits again, finding a window by the start of its title, pressing a
// button, choosing a row of a selection list.
#pragma once

#include <QApplication>
#include <QString>
#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

namespace bench {

// What a benchmark of the windows starts with: Qt (on the offscreen platform unless another is
// chosen), the program's artwork, the catalogue entered, and its settings file loaded.
std::unique_ptr<QApplication> startWindows(int& argc, char** argv);

// Runs the event loop until every program thread waits again and nothing is left to deliver.
void idle();
// The visible top-level window whose title begins with `prefix`, or null; waiting for one.
QWidget* windowTitled(const QString& prefix);
QWidget* waitForWindow(const QString& prefix);
// Runs the event loop until `find` finds something, then until idle.
QWidget* waitFor(const std::function<QWidget*()>& find);
// Clicks the visible button of `window` with exactly this text (or, when `tip` is given, this tip).
void press(QWidget* window, const QString& text, const QString& tip = QString());
// The visible message box, or null; waiting for one and pressing its button with this text.
QMessageBox* messageBox();
void answer(const QString& button);
// Clicks the row of the window's list whose first column shows `text` (the first row when none does).
void clickRow(QWidget* window, const QString& text);
// In the selection list `listTitle` that `button` of `window` opens, chooses the row that shows
// `value` (the first row when `value` is empty).
void chooseFromList(QWidget* window, const QString& button, const QString& listTitle, const QString& value);
// Chooses "E&xit" in the previewer `preview`, then runs the event loop until `done` (the thread that
// showed it has ended).
void exitPreviewer(QWidget* preview, const bool& done);
// The memory the process holds.
qint64 residentBytes();

}  // namespace bench
