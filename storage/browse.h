// The browse machinery: what every browse window of the program does with its list.
//
// A browse shows one page of a file's records at a time, read through a view in the order of the
// current tab's key, limited by the tab's range and the search filter, and it moves through the file
// as the user scrolls, types to locate, drags the 100-step thumb or presses the list's keys. The
// window's procedure declares the tabs, the buttons and the column values, passes every event to
// handle() and acts on its buttons as usual: the list's keys, double clicks and popup menu press
// those buttons (they arrive as Accepted events of the buttons).
//
//   tabs       each tab a key, optionally a range: a condition and the variable that fixes the key's
//              first component (a range tab's selection button sets it, or the variable follows a
//              field of a shared buffer); an optional key leaves out the records whose range value
//              is blank, so a tab may name a second key, in the same order after the range
//              component, that the condition picks those records from
//   filter     the range condition and the search filter joined as "(range) AND (filter)"; a filter
//              that cannot be used is reported (message 36) and the page is read without either
//   locator    letters typed on the list go into the first key component the range does not fix:
//              appended to the tab's text and the page read from the first record at or after it,
//              or, as a step locator, each letter moving the highlight to the next record that
//              begins with it (each digit, on a number); scrolling clears the text
//   thumb      the key's values between the first and the last record in 100 steps
//   popup      "&Add", "&Change", "&Delete", then "&Print", "&Search", "&Import" with "&Export", each
//              group after a separator, greyed as their buttons are ("&Change"/"&Delete" on an empty list)
//   selecting  in a selection list (a "select" button) Enter, a double click and Ctrl+Enter press it
//
// The view's records are read into the file's buffer; handle() and the reloads leave the buffer
// holding the last record read. readSelected() puts the highlighted record back in it.
#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/expr/bindings.h"
#include "platform/expr/expression.h"
#include "platform/files/view.h"
#include "platform/runtime/window.h"

namespace rt {
class ListBox;
}

struct BrowseTab {
  int tab = 0;  // the tab's control number (0 for a browse without tabs)
  files::Key* key = nullptr;
  QString range;                          // the range condition; empty: none
  files::Field* rangeVariable = nullptr;  // the value the range fixes the key's first component to
  // The field of a shared buffer the range variable follows: whenever the tab is shown and the
  // field holds another value than the page was read for, the page is read again from its start.
  const files::Field* rangeSource = nullptr;
  // The order of the records whose range value is blank, which an optional `key` leaves out: a key
  // in the same order as `key` after its range component; the range's condition picks the records.
  files::Key* blankKey = nullptr;
};

struct BrowseButtons {
  int add = 0, change = 0, remove = 0, select = 0, print = 0, search = 0, import = 0, exportButton = 0;
};

// An item of a browse's popup menu: its text and the button it presses ("-" alone: a separator).
// An item is greyed when its button is disabled or hidden, and, when `needsRows`, on an empty list.
// A number that is no control's is a command of the window's own: it arrives as an Accepted event
// all the same (0: no command, always greyed).
struct BrowsePopupItem {
  QString text;
  int button = 0;
  bool needsRows = false;
};

enum class LocatorMode { Incremental, Step };

class Browse {
 public:
  Browse(rt::Window& window, int list, int sheet, files::File& file, std::vector<BrowseTab> tabs,
         BrowseButtons buttons);
  ~Browse();
  Browse(const Browse&) = delete;
  Browse& operator=(const Browse&) = delete;

  // The names filters may use; bind the browsed files' records and the range variables here.
  expr::Bindings& names() { return names_; }
  // One value per leaf column of the list's format, read from the buffer, shown through the
  // column's picture.
  void setColumns(std::vector<std::function<QVariant()>> values);
  // Run for each record read, before its columns or a record-by-record filter look at it (to read
  // the records it joins).
  void setRowPreparation(std::function<void()> prepare) { prepare_ = std::move(prepare); }
  // The entry that shows the typed locator.
  void setLocatorEntry(int control) { locatorEntry_ = control; }
  void setLocatorMode(LocatorMode mode) { locatorMode_ = mode; }
  // Buttons that act on the highlighted row: disabled while the list is empty.
  void setRowButtons(std::vector<int> buttons) { rowButtons_ = std::move(buttons); }
  // The window's title, set again after every fill of the page.
  void setTitle(std::function<QString()> title) { title_ = std::move(title); }
  // Reads the file in quick-scan mode: the driver gets "QUICKSCAN=on" before and "QUICKSCAN=off"
  // after each read of the list.
  void setQuickScan(bool on) { quickScan_ = on; }
  // Rows may be dragged as `kind`, each offering `offer()` of its record.
  void setDragSource(const QString& kind, std::function<QString()> offer);
  // The popup menu; the songs browse's ("&Add", "&Change", "&Delete", "&Print", "&Search", "&Import",
  // "&Export" in groups) unless set.
  void setPopup(std::vector<BrowsePopupItem> items) { popup_ = std::move(items); }

  // Fills the first page (after the window has opened and its tab is chosen).
  void start();
  // Handles the list's and the sheet's events; true when the event was the browse's.
  bool handle(const rt::Event& e);

  // Orders the current tab by `key`, either way, and reads the page again around the highlighted
  // record (a list the user orders by its columns; the key outlives the browse).
  void setOrder(files::Key& key, bool descending);
  // The columns' values again after the list's format changed, and the page read with them.
  void reformat(std::vector<std::function<QVariant()>> values);

  void setSearch(const QString& filter);
  // Reads the first page again, after the current tab's range variable (or its source) took a new
  // value.
  void rangeChanged();
  const QString& search() const { return search_; }
  int currentTab() const;
  const BrowseTab& tab() const;

  // Reads the page again from its first row, the highlighted record highlighted (or, when it is
  // gone, the one that took its row); or around `pos`, with it highlighted.
  void reload();
  void reloadOn(files::Position pos);
  // A selection list's loop, after start(): the window's events until the select button ends it
  // with the highlighted record in the buffer (true) or `close` closes the window (false); every
  // other Accepted event the browse does not handle itself goes to `other`.
  bool chooseUntilClosed(int close, const std::function<void(int control)>& other = {});
  // Calls `form` with the request `request` on the record in the buffer and shows the page as the
  // form left the file: on the form's record after a completed insert or change, without the row
  // after a completed delete, around the highlighted row otherwise.
  void callForm(void (*form)(), int request);
  // Reads the highlighted record into the buffer by its position; false when the list is empty.
  bool readSelected();
  files::Position selectedPosition() const;
  bool isEmpty() const { return page_.empty(); }
  const BrowseButtons& buttons() const { return buttons_; }
  int rowCount() const { return int(page_.size()); }
  // The locator of the current tab.
  QString locator() const;

 private:
  struct Row {
    files::Position pos = 0;
    std::vector<QVariant> keyValues;
    QString offer;
  };
  rt::ListBox& list() const;
  int pageSize() const;
  void applyFilter();
  void fill(const files::View::Anchor& from, files::Position select);
  // The record in the buffer as a row of the page.
  void capture(std::vector<Row>* rows, std::vector<QStringList>* texts);
  void show(int selectRow);
  int selectedRow() const;  // -1: none
  Row current() const;
  int rowOf(files::Position pos) const;  // -1: not on the page
  // The current tab's range variable takes its source's value; true when that was another.
  bool followRange();
  void showTab();
  void scroll(rt::EventKind kind, int step);
  void setLocatorText(const QString& text);
  void locate(const QString& typed, bool backspace);
  void step(const QString& typed);
  std::optional<Row> nextBeginningWith(const QString& letter);
  std::optional<Row> nextNumberBeginningWith(const QString& typed);
  // The first record whose locating field is at or after `value` (in the range's stretch).
  std::optional<Row> firstAtOrAfter(const QVariant& value);
  // The first record forward from `from`, as a row without texts; none at the end of the view.
  std::optional<Row> firstFrom(const files::View::Anchor& from);
  void updateThumb();
  std::optional<std::vector<QVariant>> thumbValues(int step);
  bool readEnds();
  void popupMenu();
  void press(int button);
  // The driver's quick-scan mode for as long as it lives, when the browse reads that way.
  class Scan;

  rt::Window& window_;
  int list_;
  int sheet_;
  files::File& file_;
  std::vector<BrowseTab> tabs_;
  BrowseButtons buttons_;
  expr::Bindings names_;
  std::vector<std::function<QVariant()>> columns_;
  std::function<void()> prepare_;
  std::function<QString()> offer_;
  std::vector<BrowsePopupItem> popup_;
  int locatorEntry_ = 0;
  LocatorMode locatorMode_ = LocatorMode::Incremental;
  std::vector<int> rowButtons_;
  std::function<QString()> title_;
  bool quickScan_ = false;
  int scanning_ = 0;  // reads under way in quick-scan mode
  size_t fixed_ = 0;  // key components the range fixes in the view
  QString search_;
  std::map<int, QString> locators_;  // by tab
  std::unique_ptr<files::View> view_;
  std::optional<expr::Expression> filter_;
  std::vector<Row> page_;
  std::vector<QStringList> texts_;
  int tabShown_ = -1;
  bool descending_ = false;
  // The key values of the view's first and last records (readEnds).
  std::optional<std::pair<std::vector<QVariant>, std::vector<QVariant>>> ends_;
};

// Runs a selection list called with the request 4 (select): the request and the response are
// cleared and `choose` runs the list's window until the user chose a record, left in `file`'s
// buffer (true), or closed it. The response is then completed, or cancelled with the caller's
// buffer given back as it was.
void RunSelectionList(files::File& file, const std::function<bool()>& choose);
