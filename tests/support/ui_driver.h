// Drives the program's real windows from a test the way a user does: it runs the event loop until
// something appears or the program is idle, finds windows, buttons, menu items and message boxes by
// their texts, clicks, types and answers. Tests never reach into a window's internals.
//
// Everything here runs outside the program's threads (on the test's own stack), like the event loop.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "tests/support/qt_printers.h"

class QAbstractButton;
class QAction;
class QMessageBox;
class QWidget;
class QMainWindow;

namespace test {

inline constexpr int kDeadlineMs = 5000;

// Runs the event loop until `condition` holds; false when the deadline passed first.
bool runUntil(const std::function<bool()>& condition, int deadlineMs = kDeadlineMs);
// Runs the event loop until no program thread is waiting for its turn and no event is pending.
void settle();
// Runs `body` on a new program thread, as a window's procedure would run; `*done` is false until the
// body has ended. Returns once it has ended or shows a message box; false when neither happened in time.
bool runOnThread(std::function<void()> body, bool* done);

// The visible message box whose text contains `text` (any box when empty), or null.
QMessageBox* messageBox(const QString& text = QString());
// Waits for such a box and presses its button whose text (without "&") is `button`; false if either
// never shows up.
bool answer(const QString& button, const QString& text = QString());
// Texts of the boxes on screen.
QStringList messageTexts();

// A visible window (top-level, or a document inside the frame) with exactly this title, or null.
QWidget* window(const QString& title);
// Every such window.
std::vector<QWidget*> windows(const QString& title);
bool waitForWindow(const QString& title);
// Titles of the visible document windows inside the frame and of top-level windows.
QStringList windowTitles();

// The visible button of `window` whose text, without "&", is `text`.
QAbstractButton* button(QWidget* window, const QString& text);
void click(QAbstractButton* b);
// Clicks without waiting for the program to settle, which it never does while a process runs (its
// slices outlast its timer's tick); run the loop until what the click does is seen.
void clickWhileBusy(QAbstractButton* b);
// Chooses the frame's menu item at `path` (texts with their "&"), as a user would.
bool chooseMenu(QMainWindow* frame, const QStringList& path);

// The texts of the rows a window's list shows (the first list the window shows), one row per entry.
std::vector<QStringList> listRows(QWidget* window);
// For each row of the window's list, whether it shows a picture (an icon column's).
std::vector<bool> listIcons(QWidget* window);
// The row the window's list highlights, or -1.
int listSelection(QWidget* window);
// The headers of the window's list in display order; clicks the header whose text is `header` (a
// leading order mark ">" or "<" aside), false when there is none.
QStringList listHeaders(QWidget* window);
bool clickHeader(QWidget* window, const QString& header);
// The rows the window's list marks (a list that lets the user mark several), in order.
std::vector<int> listMarks(QWidget* window);
// For a window with several lists: the one at `index` among those it shows (0 the first), to pass
// as the window to the list functions here.
QWidget* nthList(QWidget* window, int index);
// Clicks a row of the window's list (with keys held down), right-clicks it (the popup menu), drags its
// thumb to `step`. A row of a list over a queue is scrolled into sight first.
void clickRow(QWidget* window, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void doubleClickRow(QWidget* window, int row);
void rightClickRow(QWidget* window, int row);
void dragThumb(QWidget* window, int step);
// The key (or typed text) to the window's list.
void typeInList(QWidget* window, const QString& text);
void keyInList(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The key to the window's list without waiting for the program to settle (see clickWhileBusy).
void keyInListWhileBusy(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Drags a row of one window's list and drops it on another window's list, as a user does with the
// mouse: the target gets what the row offers.
void dragRow(QWidget* from, int row, QWidget* to);
// Waits for a file dialog and chooses `path` in it (an empty path cancels it); false when none shows.
bool chooseFile(const QString& path);
// Triggers the window's menu or toolbar action with this text (with its "&"); false when it has no
// such action enabled. `action` finds one.
bool trigger(QWidget* window, const QString& text);
QAction* action(QWidget* window, const QString& text);
// The visible button of `window` whose tip is `tip`.
QAbstractButton* buttonWithTip(QWidget* window, const QString& tip);

// The items of the popup menu on screen: texts, greyed ones with a leading "~"; empty when none.
QStringList popupItems();
// Chooses the popup item with this text; false when there is no such enabled item.
bool choosePopupItem(const QString& text);

// The field a prompt labels: the control right of the label whose text is `prompt` (with its "&"),
// on the same line. Null when there is none.
QWidget* fieldByPrompt(QWidget* window, const QString& prompt);
// Replaces an entry's text as a user does: selects it, types, and leaves the field with Tab.
void enter(QWidget* field, const QString& text);
// Chooses an item of a drop list with the keyboard, as a user does; false when it has no such item.
bool chooseItem(QWidget* dropList, const QString& item);
// Shows the tab with this caption (with its "&"; trailing spaces aside) of the window's sheet; a hidden tab
// cannot be chosen.
bool chooseTab(QWidget* window, const QString& caption);
// The captions of the window's sheet in order, as they are drawn: one drawn bold has a leading "*".
QStringList tabCaptions(QWidget* window);

// Keys to the widget that has the focus in `window`.
void type(QWidget* target, const QString& text);
void pressKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

}  // namespace test
