// A list control that shows one page of rows at a time, in columns laid out by a list-format string.
//
// The procedure that owns the list reads its rows page by page from wherever they live and hands
// them over as texts; the list never holds more than the rows on screen. Moving beyond the page is
// the procedure's business: arrow keys at the first or last row, page keys, Home and End, the mouse
// wheel and the scroll thumb (100 steps) arrive at the window as scroll events (see event.h), and a
// click on a row as NewSelection. Column widths the user drags are kept in the format the list
// reports back.
//
// A list over an in-memory queue (showWholeQueue) is the other kind: it is given every row at once
// and scrolls through them itself, with a scroll bar of its own instead of the 100-step thumb; its
// keys and the wheel move within the rows (Home and End to the first and the last) and send no
// scroll events.
//
// A list may let the user mark rows, several at a time, apart from the one highlighted (allowMarking).
//
// Widths in a format string are list units; one unit is two pixels.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <vector>

#include "platform/runtime/font_dialog.h"
#include "platform/runtime/list_format.h"

class QKeyEvent;
class QScrollBar;
class QWidget;

namespace rt {

class Window;

class ListBox {
 public:
  ListBox(Window& window, int control, QWidget* parent);
  ListBox(const ListBox&) = delete;
  ListBox& operator=(const ListBox&) = delete;
  ~ListBox();

  QWidget* widget() const;
  QTableView* view() const { return view_.data(); }

  // The columns; false (and nothing changed) for a format that does not parse.
  bool setFormat(const QString& format);
  QString format() const;
  const std::vector<ListColumn>& columns() const { return columns_; }
  int columnCount() const;  // leaf columns

  // The page: one text per leaf column for each row.
  void setRows(std::vector<QStringList> rows);
  int rowCount() const;
  QStringList row(int index) const;
  // How many rows fit in the list as it now stands.
  int visibleRows() const;

  int selected() const;  // -1: none
  void select(int row);

  void setThumb(int step);
  int thumb() const;

  // The pictures of the icon columns (flag "I"), by name (pictures.h): a row's text in such a
  // column is the number of the picture it shows, counted from 1 (0 or blank: none), and the column
  // shows the picture alone.
  void setIcons(const QStringList& pictures);

  // Every left click on a row arrives as an Accepted event of the list, after the NewSelection of a
  // click that moved the highlight; the second click of a double click is no click of its own.
  void acceptClicks();

  // Every left click on a column header arrives as a HeaderClicked event of the list.
  void acceptHeaderClicks();

  // The list's own look, which the user may shape: the height of a row in pixels, the font of its
  // rows (an empty typeface or a size of 0 keeps the window's), and whether the horizontal scroll
  // bar and the vertical thumb are shown.
  void setLineHeight(int pixels);
  int lineHeight() const;
  void setFont(const FontChoice& font);
  FontChoice font() const;
  void setScrollBars(bool horizontal, bool vertical);
  bool hasHorizontalScrollBar() const;
  bool hasVerticalScrollBar() const;

  // Rows may be dragged to windows that accept `kind`; `data` gives what a row offers.
  void setDragSource(const QString& kind, std::function<QString(int row)> data);

  // Makes this a list over an in-memory queue (see above); for good, from the time it is called.
  void showWholeQueue();

  // Lets the user mark rows of a queue list: a click marks the row alone; Ctrl with a click, or
  // Space, marks or unmarks the highlighted row; Shift with a click or with Up, Down, Page Up, Page
  // Down, Home or End (Ctrl+Shift+Home and End too) marks the rows from the one clicked or marked
  // last to the highlighted one, and nothing else. Moving without Shift marks the row moved to alone;
  // with Ctrl alone it only moves. Marked rows show highlighted; the highlighted one has the focus
  // frame. The highlight still moves with NewSelection events; marking sends none: the procedure
  // asks marked() when it needs them. For good, from the time it is called.
  void allowMarking();
  // The marked rows, in order. setRows() drops the marks; setMarked() puts them back.
  std::vector<int> marked() const;
  void setMarked(const std::vector<int>& rows);

 private:
  class Model;
  class Filter;
  class Header;
  void applyWidths();
  void remember(int section, int pixels);
  // Marking: the highlight moved to `row` by a click or a key, with these modifiers; the
  // highlighted row's mark changed; a key that marks, taken (false: not such a key).
  void markTo(int row, Qt::KeyboardModifiers modifiers);
  void toggleMark(int row);
  bool markByKey(const QKeyEvent& key);

  Window& window_;
  int control_;
  QWidget* frame_ = nullptr;
  QPointer<QTableView> view_;  // goes with the window's widgets, possibly before this object
  QScrollBar* thumb_ = nullptr;
  Model* model_ = nullptr;
  Header* header_ = nullptr;
  Filter* filter_ = nullptr;
  std::vector<ListColumn> columns_;
  QString dragKind_;
  std::function<QString(int)> dragData_;
  bool settingWidths_ = false;
  bool wholeQueue_ = false;
  bool acceptClicks_ = false;
  bool marking_ = false;
  int markedLast_ = -1;  // where a range marked with Shift starts
};

}  // namespace rt
