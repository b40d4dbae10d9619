/*
 * Builds a menu from item texts, pops it up at the mouse pointer and keeps the calling thread in
 * waitUntil until the menu has closed. Items are numbered from 1, skipping separators, and the
 * number of the triggered item is returned. One leading marker is stripped from each text: "~"
 * disables the item and "*" checks it.
 */
#include "platform/runtime/popup.h"

#include <QCursor>
#include <QMenu>
#include <QTimer>

#include "platform/runtime/frame.h"
#include "platform/runtime/threads.h"
#include "platform/runtime/window_stack.h"

namespace rt {

int popup(const QStringList& items) {
  Frame* frame = Frame::instance();
  auto* menu = new QMenu(frame ? frame->widget() : nullptr);
  int number = 0;
  for (const QString& item : items) {
    // Separators take no number, so "A", "-", "B" numbers B as 2.
    if (item == "-") {
      menu->addSeparator();
      continue;
    }
    // Only the first character is tested, so "~*x" is a greyed item whose text is "*x".
    const bool grey = item.startsWith('~'), checked = item.startsWith('*');
    QAction* a = menu->addAction(grey || checked ? item.mid(1) : item);
    a->setData(++number);
    a->setEnabled(!grey);
    a->setCheckable(checked);
    a->setChecked(checked);
  }
  const int caller = thread();
  // Stays 0 when the menu closes without a triggered item.
  int chosen = 0;
  bool closed = false;
  QObject::connect(menu, &QMenu::triggered, menu, [&chosen](QAction* a) { chosen = a->data().toInt(); });
  // The menu hides before it reports the chosen item, so the answer is taken a moment later.
  QObject::connect(menu, &QMenu::aboutToHide, menu, [&closed, caller] {
    QTimer::singleShot(0, [&closed, caller] {
      closed = true;
      wake(caller);
    });
  });
  detail::pushWindow(caller, menu, nullptr, [](bool) {});
  menu->popup(QCursor::pos());
  waitUntil([&closed] { return closed; });
  // Taken off the caller's window stack before the menu is deleted.
  detail::removeWindow(caller, menu);
  delete menu;
  return chosen;
}

}  // namespace rt
