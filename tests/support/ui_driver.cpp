/*
 * Every action that can change the program ends with settle(), which pumps the event loop until
 * rt::threadsReady() has been false for two rounds running. Waiting helpers poll through runUntil
 * until their deadline. Lookups walk QApplication's top-level widgets and the MDI sub-windows
 * inside them. List helpers go through listOf, and mouse actions on rows go through rowCentre, so
 * a click lands on whatever widget lies on top at that point. The WhileBusy variants skip settle.
 */
#include "tests/support/ui_driver.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPixmap>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <memory>

#include "platform/runtime/control.h"
#include "platform/runtime/threads.h"

namespace test {
namespace {

// This removes every '&', so "&Save" and "Save" compare equal.
QString plain(QString text) {
  return text.remove('&');
}

// Types `text` as key presses; characters beyond ASCII, which have no key of their own, arrive as a
// key press carrying the character, as an input method delivers them.
void keyClicks(QWidget* target, const QString& text) {
  for (const QChar c : text) {
    // ASCII goes through QTest's key mapping; other characters are sent directly as Key_unknown
    // events carrying the text.
    if (c.unicode() < 0x80) {
      QTest::keyClicks(target, QString(c));
      continue;
    }
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(target, &press);
    QCoreApplication::sendEvent(target, &release);
  }
}

}  // namespace

// The condition is checked before any wait, so one that already holds returns at once without
// running the loop. Each wait lasts up to 10 ms, so the deadline can be overshot by about one wait
// plus one check.
bool runUntil(const std::function<bool()>& condition, int deadlineMs) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > deadlineMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
  }
  return true;
}

// `*done` must outlive the thread, which writes it when the body ends. A true result may mean only
// that a message box appeared, so the caller still checks `*done`.
bool runOnThread(std::function<void()> body, bool* done) {
  *done = false;
  rt::start([body = std::move(body), done] {
    body();
    *done = true;
  });
  return runUntil([done] { return *done || messageBox(); });
}

void settle() {
  // Two quiet rounds in a row: a round can wake a thread whose turn queues more work.
  for (int quiet = 0; quiet < 2;) {
    // Posted events are delivered first, then the loop runs without blocking, so a round never
    // waits for new events.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    quiet = rt::threadsReady() ? 0 : quiet + 1;
  }
}

// The box returned is the first visible match in top-level order, and the text is matched as a
// substring.
QMessageBox* messageBox(const QString& text) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* box = qobject_cast<QMessageBox*>(w);
    if (box && box->isVisible() && (text.isEmpty() || box->text().contains(text))) return box;
  }
  return nullptr;
}

QStringList messageTexts() {
  QStringList out;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) out << box->text();
  return out;
}

bool answer(const QString& buttonText, const QString& text) {
  // runUntil reports only a bool, so the box is looked up again. When no button matches, the
  // result is false and the box stays open.
  if (!runUntil([&] { return messageBox(text) != nullptr; })) return false;
  QMessageBox* box = messageBox(text);
  for (QAbstractButton* b : box->buttons()) {
    if (plain(b->text()) == plain(buttonText)) {
      click(b);
      settle();
      return true;
    }
  }
  return false;
}

// Hidden windows are skipped. Sub-windows come in creation order after the top-level widget that
// holds them.
std::vector<QWidget*> windows(const QString& title) {
  std::vector<QWidget*> out;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->windowTitle() == title) out.push_back(w);
    for (QMdiArea* area : w->findChildren<QMdiArea*>())
      for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder))
        if (sub->isVisible() && sub->windowTitle() == title) out.push_back(sub);
  }
  return out;
}

QWidget* window(const QString& title) {
  const std::vector<QWidget*> all = windows(title);
  return all.empty() ? nullptr : all.front();
}

bool waitForWindow(const QString& title) {
  return runUntil([&] { return window(title) != nullptr; });
}

QStringList windowTitles() {
  QStringList out;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible()) continue;
    // The main frame's own title is left out, but the document windows inside it are listed.
    if (!qobject_cast<QMainWindow*>(w)) out << w->windowTitle();
    for (QMdiArea* area : w->findChildren<QMdiArea*>())
      for (QMdiSubWindow* sub : area->subWindowList())
        if (sub->isVisible()) out << sub->windowTitle();
  }
  return out;
}

// The first visible match in findChildren order is returned; texts are compared with '&' removed
// on both sides.
QAbstractButton* button(QWidget* window, const QString& text) {
  if (!window) return nullptr;
  for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
    if (b->isVisible() && plain(b->text()) == plain(text)) return b;
  return nullptr;
}

void clickWhileBusy(QAbstractButton* b) {
  if (!b) return;
  // A check box or radio answers only on its box and its text, which may not reach the middle of a
  // wide one: it is clicked on its box.
  if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b))
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(qMin(8, b->width() / 2), b->height() / 2));
  else
    QTest::mouseClick(b, Qt::LeftButton);
}

void click(QAbstractButton* b) {
  if (!b) return;
  clickWhileBusy(b);
  settle();
}

// Texts are compared exactly, '&' included. When several actions share a text, the last one wins.
// A disabled item at any level, or an inner item with no submenu, gives false.
bool chooseMenu(QMainWindow* frame, const QStringList& path) {
  if (!frame || path.isEmpty()) return false;
  QList<QAction*> actions = frame->menuBar()->actions();
  for (int i = 0; i < path.size(); ++i) {
    QAction* found = nullptr;
    for (QAction* a : actions)
      if (a->text() == path[i]) found = a;
    if (!found || !found->isEnabled()) return false;
    if (i + 1 == path.size()) {
      found->trigger();
      settle();
      return true;
    }
    if (!found->menu()) return false;
    actions = found->menu()->actions();
  }
  return false;
}

namespace {

// The window's list: the first one shown, when a window shows one of several lists at a time.
QTableView* listOf(QWidget* window) {
  // When no table view is visible, the first one found is used even though it is hidden.
  if (!window) return nullptr;
  for (QTableView* view : window->findChildren<QTableView*>())
    if (view->isVisible()) return view;
  return window->findChild<QTableView*>();
}

// Where a user's mouse meets the row: the widget on top at the row's centre (the list's viewport
// unless another control covers it) and the point in that widget.
struct Spot {
  QWidget* widget;
  QPoint point;
};

Spot rowCentre(QTableView* view, int row) {
  // A row out of sight is scrolled to first, as a user does.
  const QModelIndex index = view->model()->index(row, 0);
  // The view scrolls only when the row's centre lies outside the viewport.
  if (!view->viewport()->rect().contains(view->visualRect(index).center())) view->scrollTo(index);
  const QPoint centre = view->visualRect(index).center();
  const QPoint global = view->viewport()->mapToGlobal(centre);
  QWidget* top = view->viewport()->window();
  // When an editor or another control covers the cell, that control receives the click. When
  // nothing is found there, the click goes to the viewport.
  QWidget* hit = top->childAt(top->mapFromGlobal(global));
  if (!hit) return {view->viewport(), centre};
  return {hit, hit->mapFromGlobal(global)};
}

}  // namespace

// Data is read from the view's model in DisplayRole, so rows scrolled out of sight are included.
std::vector<QStringList> listRows(QWidget* window) {
  std::vector<QStringList> rows;
  QTableView* view = listOf(window);
  if (!view) return rows;
  QAbstractItemModel* m = view->model();
  for (int r = 0; r < m->rowCount(); ++r) {
    QStringList row;
    for (int c = 0; c < m->columnCount(); ++c)
      row << m->index(r, c).data().toString();
    rows.push_back(row);
  }
  return rows;
}

std::vector<bool> listIcons(QWidget* window) {
  std::vector<bool> icons;
  QTableView* view = listOf(window);
  if (!view) return icons;
  QAbstractItemModel* m = view->model();
  for (int r = 0; r < m->rowCount(); ++r) {
    bool shown = false;
    for (int c = 0; c < m->columnCount(); ++c)
      shown = shown || !m->index(r, c).data(Qt::DecorationRole).value<QPixmap>().isNull();
    icons.push_back(shown);
  }
  return icons;
}

int listSelection(QWidget* window) {
  QTableView* view = listOf(window);
  // The current index is used, not the selection; the result is -1 when there is no list or no
  // current index.
  const QModelIndex i = view ? view->selectionModel()->currentIndex() : QModelIndex();
  return i.isValid() ? i.row() : -1;
}

QStringList listHeaders(QWidget* window) {
  QStringList out;
  QTableView* view = listOf(window);
  if (!view) return out;
  for (int c = 0; c < view->model()->columnCount(); ++c)
    out << view->model()->headerData(c, Qt::Horizontal).toString();
  return out;
}

bool clickHeader(QWidget* window, const QString& header) {
  QTableView* view = listOf(window);
  if (!view) return false;
  QHeaderView* bar = view->horizontalHeader();
  for (int c = 0; c < view->model()->columnCount(); ++c) {
    QString text = view->model()->headerData(c, Qt::Horizontal).toString();
    // Only one leading mark is stripped, so ">Name" matches "Name".
    if (text.startsWith('>') || text.startsWith('<')) text = text.mid(1);
    if (text != header) continue;
    // Where a user clicks: the middle of the section, away from the edges that resize it.
    view->scrollTo(view->model()->index(0, c));
    // The click goes to the section's middle: a section at 120 that is 80 wide is clicked at x
    // 160.
    const QPoint at(bar->sectionViewportPosition(c) + bar->sectionSize(c) / 2, bar->height() / 2);
    QTest::mouseClick(bar->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    settle();
    return true;
  }
  return false;
}

// The modifiers, such as Ctrl or Shift, are held down during the click.
void clickRow(QWidget* window, int row, Qt::KeyboardModifiers modifiers) {
  QTableView* view = listOf(window);
  if (!view) return;
  const Spot at = rowCentre(view, row);
  QTest::mouseClick(at.widget, Qt::LeftButton, modifiers, at.point);
  settle();
}

std::vector<int> listMarks(QWidget* window) {
  std::vector<int> rows;
  if (QTableView* view = listOf(window))
    for (const QModelIndex& i : view->selectionModel()->selectedRows())
      rows.push_back(i.row());
  // selectedRows() returns rows in the order they were selected, so they are sorted here.
  std::sort(rows.begin(), rows.end());
  return rows;
}

// Only visible table views are counted. The view's parent is returned so that listOf, called on
// it, finds this view when the parent holds no earlier visible one.
QWidget* nthList(QWidget* window, int index) {
  if (!window) return nullptr;
  int n = 0;
  for (QTableView* view : window->findChildren<QTableView*>())
    if (view->isVisible() && n++ == index) return view->parentWidget();
  return nullptr;
}

void doubleClickRow(QWidget* window, int row) {
  QTableView* view = listOf(window);
  if (!view) return;
  const Spot at = rowCentre(view, row);
  // The single click makes the row current before the double click arrives.
  QTest::mouseClick(at.widget, Qt::LeftButton, Qt::NoModifier, at.point);
  QTest::mouseDClick(at.widget, Qt::LeftButton, Qt::NoModifier, at.point);
  settle();
}

void rightClickRow(QWidget* window, int row) {
  QTableView* view = listOf(window);
  if (!view) return;
  const Spot at = rowCentre(view, row);
  // A right press only, with no release.
  QTest::mousePress(at.widget, Qt::RightButton, Qt::NoModifier, at.point);
  settle();
}

void dragRow(QWidget* from, int row, QWidget* to) {
  QTableView* source = listOf(from);
  QTableView* target = listOf(to);
  if (!source || !target) return;
  // The data comes from the source model for the row's first column. The unique_ptr owns it, since
  // no real drag takes it over; a null result does nothing.
  std::unique_ptr<QMimeData> mime(source->model()->mimeData({source->model()->index(row, 0)}));
  if (!mime) return;
  QWidget* at = target->viewport();
  const QPoint point = at->rect().center();
  // An enter event and then a drop are sent to the centre of the target viewport, both as a copy,
  // with no move events between them.
  QDragEnterEvent enter(point, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(at, &enter);
  QDropEvent drop(QPointF(point), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(at, &drop);
  settle();
}

bool chooseFile(const QString& path) {
  QFileDialog* dialog = nullptr;
  // When several file dialogs are visible, the last one found is used.
  if (!runUntil([&dialog] {
        for (QWidget* w : QApplication::topLevelWidgets())
          if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) dialog = d;
        return dialog != nullptr;
      }))
    return false;
  if (path.isEmpty()) {
    dialog->reject();
  } else {
    // As a user types the name and presses Enter.
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    if (!name) return false;
    name->setText(path);
    // The dialog's accept slot is called by name through the meta-object system.
    QMetaObject::invokeMethod(dialog, "accept");
  }
  settle();
  return true;
}

bool trigger(QWidget* window, const QString& text) {
  if (!window) return false;
  // The first enabled action whose text matches exactly, '&' included, is triggered.
  for (QAction* a : window->findChildren<QAction*>())
    if (a->text() == text && a->isEnabled()) {
      a->trigger();
      settle();
      return true;
    }
  return false;
}

QAction* action(QWidget* window, const QString& text) {
  if (!window) return nullptr;
  for (QAction* a : window->findChildren<QAction*>())
    if (a->text() == text) return a;
  return nullptr;
}

QAbstractButton* buttonWithTip(QWidget* window, const QString& tip) {
  if (!window) return nullptr;
  for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
    if (b->toolTip() == tip && b->isVisible()) return b;
  return nullptr;
}

void dragThumb(QWidget* window, int step) {
  QScrollBar* bar = nullptr;
  for (QScrollBar* b : window->findChildren<QScrollBar*>())
    if (b->orientation() == Qt::Vertical && b->maximum() == 100 && b->isVisible()) bar = b;
  if (!bar) return;
  // Holding the slider down while setting its position makes the change arrive as a drag,
  // sliderMoved then sliderReleased, rather than a plain value set.
  bar->setSliderDown(true);
  bar->setSliderPosition(step);
  bar->setSliderDown(false);
  settle();
}

void typeInList(QWidget* window, const QString& text) {
  if (QTableView* view = listOf(window)) {
    // The list takes the focus so that the keys reach it.
    view->setFocus();
    QTest::keyClicks(view, text);
  }
  settle();
}

void keyInListWhileBusy(QWidget* window, int key, Qt::KeyboardModifiers modifiers) {
  if (QTableView* view = listOf(window)) {
    view->setFocus();
    QTest::keyClick(view, Qt::Key(key), modifiers);
  }
}

void keyInList(QWidget* window, int key, Qt::KeyboardModifiers modifiers) {
  keyInListWhileBusy(window, key, modifiers);
  settle();
}

QStringList popupItems() {
  QStringList items;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* menu = qobject_cast<QMenu*>(w);
    if (!menu || !menu->isVisible()) continue;
    for (QAction* a : menu->actions())
      if (!a->isSeparator()) items << (a->isEnabled() ? QString() : QString("~")) + a->text();
  }
  return items;
}

bool choosePopupItem(const QString& text) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* menu = qobject_cast<QMenu*>(w);
    if (!menu || !menu->isVisible()) continue;
    for (QAction* a : menu->actions()) {
      if (a->text() != text || !a->isEnabled()) continue;
      a->trigger();
      // Triggering the action directly leaves the menu open, so it is hidden by hand.
      menu->hide();
      settle();
      return true;
    }
  }
  return false;
}

QWidget* fieldByPrompt(QWidget* window, const QString& prompt) {
  if (!window) return nullptr;
  QLabel* label = nullptr;
  for (QLabel* l : window->findChildren<QLabel*>())
    if (l->text() == prompt && l->isVisible()) label = l;
  if (!label) return nullptr;
  const QRect at = label->geometry();
  QWidget* best = nullptr;
  for (QWidget* w : label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (w == label || !w->isVisible() || qobject_cast<QLabel*>(w)) continue;
    const QRect g = w->geometry();
    // A candidate is a sibling that starts at or beyond the label's right edge and overlaps it
    // vertically. Next to a label spanning x 10..80 and y 20..40, a field at x 90, y 18..42
    // counts, but one at x 60 does not; the leftmost candidate wins.
    if (g.left() < at.right() || g.bottom() < at.top() || g.top() > at.bottom()) continue;
    if (!best || g.left() < best->geometry().left()) best = w;
  }
  return best;
}

void enter(QWidget* field, const QString& text) {
  if (!field) return;
  QWidget* target = field;
  // In an editable combo box, typing goes into its line edit.
  if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit()) target = combo->lineEdit();
  // A user clicks into the field first, which makes its window the one typed in.
  QApplication::setActiveWindow(target->window());
  // A window activated just now takes the focus only once the activation has gone round the loop.
  runUntil(
      [target] {
        target->setFocus();
        return target->hasFocus();
      },
      1000);
  // Selecting everything first makes the typed text replace the old text.
  if (auto* line = qobject_cast<QLineEdit*>(target)) line->selectAll();
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(target)) spin->selectAll();
  if (text.isEmpty()) QTest::keyClick(target, Qt::Key_Delete);  // the selected text goes
  keyClicks(target, text);
  QTest::keyClick(target, Qt::Key_Tab);
  // Leaving the field is what finishes the entry, even when the system has not yet moved the cursor on.
  if (target->hasFocus()) target->clearFocus();
  settle();
}

bool chooseItem(QWidget* dropList, const QString& item) {
  auto* box = qobject_cast<QComboBox*>(dropList);
  // findText matches exactly and with case by default; -1 also covers a widget that is not a combo
  // box.
  const int at = box ? box->findText(item) : -1;
  if (at < 0) return false;
  box->setFocus();
  // The arrow keys step one item at a time. The final comparison reports whether the target item
  // was actually reached.
  while (box->currentIndex() > at)
    QTest::keyClick(box, Qt::Key_Up);
  while (box->currentIndex() < at)
    QTest::keyClick(box, Qt::Key_Down);
  settle();
  return box->currentIndex() == at;
}

bool chooseTab(QWidget* window, const QString& caption) {
  // Only trailing spaces are stripped, so "Notes  " matches "Notes".
  const auto clipped = [](const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == ' ')
      --end;
    return text.left(end);
  };
  // The first visible matching tab is chosen, searching every tab widget in findChildren order,
  // nested ones included.
  for (QTabWidget* sheet : window->findChildren<QTabWidget*>())
    for (int i = 0; i < sheet->count(); ++i)
      if (sheet->isTabVisible(i) && clipped(sheet->tabText(i)) == clipped(caption)) {
        sheet->setCurrentIndex(i);
        settle();
        return true;
      }
  return false;
}

QStringList tabCaptions(QWidget* window) {
  QStringList out;
  // Only the first tab widget found is read. A tab gets "*" when rt::tabCaptionWeight reports at
  // least QFont::Bold for it.
  if (QTabWidget* sheet = window ? window->findChild<QTabWidget*>() : nullptr)
    for (int i = 0; i < sheet->count(); ++i)
      out << (rt::tabCaptionWeight(*sheet->tabBar(), i) >= QFont::Bold ? "*" : "") + sheet->tabText(i);
  return out;
}

void type(QWidget* target, const QString& text) {
  keyClicks(target, text);
  settle();
}

// The key goes straight to `target` whether or not it has the focus.
void pressKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(target, Qt::Key(key), modifiers);
  settle();
}

}  // namespace test
