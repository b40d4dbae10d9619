/*
 * Drives a window's item view and text browser from a test as a user would. itemViewOf and pageOf
 * find the widget, and collectItems walks the view's model depth first into two lists kept in
 * step: indented texts and their indexes. itemTexts returns those texts; doubleClickItem and
 * clickLink click through QTest at the centre of the matching item's or link's rectangle on the
 * viewport. After a click, settle() from the UI driver lets the window react before the function
 * returns.
 */
#include "tests/support/ui_pages.h"

#include <QAbstractItemView>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include "tests/support/ui_driver.h"

namespace test {
namespace {

// The first visible item view of the window that is not a table list.
QAbstractItemView* itemViewOf(QWidget* window) {
  if (!window) return nullptr;
  for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>())
    if (view->isVisible() && !qobject_cast<QTableView*>(view)) return view;
  return nullptr;
}

// Reads only column 0 of each row and appends to out and at in step, so texts[i] names at[i],
// which doubleClickItem relies on; for a top item A with one child B the texts are "A" then "  B".
void collectItems(const QAbstractItemModel& model, const QModelIndex& parent, int depth, QStringList* out,
                  std::vector<QModelIndex>* at) {
  for (int r = 0; r < model.rowCount(parent); ++r) {
    const QModelIndex index = model.index(r, 0, parent);
    *out << QString(depth * 2, ' ') + index.data().toString();
    at->push_back(index);
    collectItems(model, index, depth + 1, out, at);
  }
}

QTextBrowser* pageOf(QWidget* window) {
  return window ? window->findChild<QTextBrowser*>() : nullptr;
}

}  // namespace

QStringList itemTexts(QWidget* window) {
  QStringList texts;
  std::vector<QModelIndex> at;
  if (QAbstractItemView* view = itemViewOf(window))
    collectItems(*view->model(), QModelIndex(), 0, &texts, &at);
  return texts;
}

bool doubleClickItem(QWidget* window, const QString& text) {
  QAbstractItemView* view = itemViewOf(window);
  if (!view) return false;
  QStringList texts;
  std::vector<QModelIndex> at;
  collectItems(*view->model(), QModelIndex(), 0, &texts, &at);
  for (size_t i = 0; i < at.size(); ++i) {
    // The text is compared after trimming so a nested item's indentation does not count; the first
    // match in depth-first order is the one clicked.
    if (texts[i].trimmed() != text) continue;
    // Scrolling first makes visualRect give a point inside the viewport, where the click can land.
    view->scrollTo(at[i]);
    const QPoint centre = view->visualRect(at[i]).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    settle();
    return true;
  }
  return false;
}

QString pageText(QWidget* window) {
  QTextBrowser* page = pageOf(window);
  return page ? page->toPlainText() : QString();
}

bool clickLink(QWidget* window, const QString& text) {
  QTextBrowser* page = pageOf(window);
  if (!page) return false;
  for (QTextBlock block = page->document()->begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.charFormat().isAnchor() || fragment.text() != text) continue;
      QTextCursor cursor(page->document());
      // The cursor goes to the middle of the fragment, so the click point lies inside the link and
      // not on its boundary with the neighbouring text.
      cursor.setPosition(fragment.position() + fragment.length() / 2);
      page->setTextCursor(cursor);
      // Scrolls the link into view, so cursorRect returns viewport coordinates that are on screen
      // for the click.
      page->ensureCursorVisible();
      const QPoint spot = page->cursorRect(cursor).center();
      QTest::mouseClick(page->viewport(), Qt::LeftButton, Qt::NoModifier, spot);
      settle();
      return true;
    }
  return false;
}

}  // namespace test
