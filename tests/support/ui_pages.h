// More of the UI driver (ui_driver.h) for windows that are not the runtime's own: trees and lists of
// items, and rich text pages with links, driven as a user does.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace test {

// A window's tree or list of items (not a table list): the texts of the items it shows (of the first one
// visible), depth first, a nested item indented by two spaces a level; double-clicks the item with this
// text, as a user opens one (false when there is none).
QStringList itemTexts(QWidget* window);
bool doubleClickItem(QWidget* window, const QString& text);
// A window's rich text page (a text browser): the text it shows, and a click on its link with this text
// (false when there is none).
QString pageText(QWidget* window);
bool clickLink(QWidget* window, const QString& text);

}  // namespace test
