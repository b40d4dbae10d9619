// What the window benchmarks do as a user: wait for a window, press a button, run the event loop
// until the program waits again. Outside every program thread, like the event loop.
#pragma once

#include <QApplication>
#include <QString>
#include <memory>

class QWidget;

namespace bench {

// Qt on the offscreen platform (unless another is named), the program's artwork, the catalogue as
// the working directory and its preferences loaded: what a window benchmark runs in.
std::unique_ptr<QApplication> openCatalogueForWindows(int& argc, char** argv);

// Runs the event loop until every program thread waits again and nothing is left to deliver.
void idle();
// Waits for the visible top-level window whose title begins with `prefix`.
QWidget* waitForWindow(const QString& prefix);
// Clicks the visible buttons of `window` with this text, then idles.
void press(QWidget* window, const QString& text);
// Clicks the row of the window's list whose first column shows `text` (the first row when none does).
void clickRow(QWidget* window, const QString& text);

}  // namespace bench
