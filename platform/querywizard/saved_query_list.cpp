/*
 * Shows a dialog listing a query set's saved queries and returns the filter the user picks or
 * builds, or nullopt when the list is closed. ChooseSavedQuery makes one SavedQueryList and calls
 * run. run declares the controls, opens the window, fills the list through reload and then handles
 * events until a filter comes back or the window closes. Each button acts on the id of the
 * highlighted row, read by chosen. select turns a stored query into a filter, change and Insert
 * hand off to BuildQuery, and remove deletes the query and refills the list.
 */
#include "platform/querywizard/saved_query_list.h"

#include <QStringList>

#include "platform/querywizard/description_dialog.h"
#include "platform/querywizard/display_texts.h"
#include "platform/querywizard/query_builder.h"
#include "platform/querywizard/window_texts.h"
#include "platform/runtime/help.h"
#include "platform/runtime/list_box.h"

namespace TCQW {
namespace {

// Numbers start at 1 so that 0 stays free: run maps every event that is not an accepted control to
// 0, which falls to the default case.
enum Control { kList = 1, kInsert, kChange, kDelete, kSelect, kClose };

// The fixed entries of a report's list stand before the saved queries, with these ids.
constexpr qint32 kAllRecordsEntry = -1;
// Fixed entries have negative ids, which isFixed tests. 0 is chosen's answer when no row is
// highlighted, and run treats it as nothing to act on.
constexpr qint32 kCustomQueryEntry = -2;

// Holds references to the caller's queue and store, so it must not outlive them. The set name is
// copied.
class SavedQueryList {
 public:
  SavedQueryList(const FieldsQueue& queue, const QString& set, QueryStore& store, bool report)
      : queue_(queue),
        set_(set),
        store_(store),
        report_(report),
        w_({.title = displayText(text::kSavedQueriesTitle),
            .size = {460, 300},
            .kind = rt::WindowKind::Dialog}) {}

  std::optional<QString> run();

 private:
  void declare();
  // Refills the list from the store and highlights the entry with id `select`. An id that is not
  // listed leaves the first row highlighted.
  void reload(qint32 select);
  qint32 chosen() const;
  bool isFixed(qint32 id) const { return id < 0; }
  std::optional<SavedQuery> load(qint32 id);
  std::optional<QString> select(qint32 id);
  std::optional<QString> change(qint32 id);
  void remove(qint32 id);

  const FieldsQueue& queue_;
  QString set_;
  QueryStore& store_;
  bool report_;
  rt::Window w_;
  // Row i of the list box shows entries_[i]; chosen depends on this one-to-one order.
  std::vector<SavedQueryEntry> entries_;
};

void SavedQueryList::declare() {
  applyFont(w_, text::kListFont);
  w_.add({.kind = rt::ControlKind::List, .number = kList, .rect = {10, 10, 330, 280}});
  rt::ListBox& list = *w_.control(kList)->list();
  list.showWholeQueue();
  list.setFormat(oneColumnFormat(text::kDescriptionColumn, 160));
  // Return and Enter on the list raise alert events, which run treats as Select.
  w_.alert(Qt::Key_Return, kList);
  w_.alert(Qt::Key_Enter, kList);
  const std::pair<int, int> buttons[] = {{kSelect, text::kListSelect},
                                         {kInsert, text::kListInsert},
                                         {kChange, text::kListChange},
                                         {kDelete, text::kListDelete},
                                         {kClose, text::kListClose}};
  // Buttons stack down the right side. Select sits at 10, then Insert at 56 (46 below), Change at
  // 90 and Delete at 124 (34 apart), while Close is pinned at 262.
  int y = 10;
  for (const auto& [number, first] : buttons) {
    addButton(w_, number, first, {350, number == kClose ? 262 : y, 100, 28},
              number == kSelect ? rt::kDefault : 0u);
    y += number == kSelect ? 46 : 34;
  }
}

void SavedQueryList::reload(qint32 select) {
  entries_.clear();
  if (report_) {
    entries_.push_back({kAllRecordsEntry, lines(text::kAllRecords)});
    entries_.push_back({kCustomQueryEntry, lines(text::kCustomQuery)});
  }
  std::vector<SavedQueryEntry> saved;
  // A failed listing is reported but does not stop the refill, so a report's fixed entries still
  // appear.
  if (const files::Status s = store_.list(set_, &saved); !s)
    showMessage(text::kErrorLoadingCaption, text::kErrorLoading, rt::Icon::Exclamation, rt::kOk,
                rt::Button(0), storeErrorText(s));
  entries_.insert(entries_.end(), saved.begin(), saved.end());
  std::vector<QStringList> rows;
  int row = 0;
  for (const SavedQueryEntry& e : entries_) {
    // Records the row of the entry to highlight; row stays 0 when no id matches.
    if (e.id == select) row = int(rows.size());
    rows.push_back({e.description});
  }
  rt::ListBox& list = *w_.control(kList)->list();
  list.setRows(rows);
  // -1 clears the highlight of an empty list.
  list.select(rows.empty() ? -1 : row);
  // The buttons that need a highlighted row are disabled while the list is empty.
  for (int c : {kChange, kDelete, kSelect})
    w_.control(c)->setEnabled(!rows.empty());
}

qint32 SavedQueryList::chosen() const {
  const int row = w_.control(kList)->list()->selected();
  // A selection of -1 or past the entries gives 0, the "no row" id.
  return row >= 0 && row < int(entries_.size()) ? entries_[row].id : 0;
}

std::optional<SavedQuery> SavedQueryList::load(qint32 id) {
  SavedQuery q;
  if (const files::Status s = store_.load(set_, id, &q); !s) {
    showMessage(text::kErrorLoadingCaption, text::kErrorLoading, rt::Icon::Exclamation, rt::kOk,
                rt::Button(0), storeErrorText(s));
    // Refills the list after a failed load so it shows the store as it now is.
    reload(0);
    return std::nullopt;
  }
  return q;
}

std::optional<QString> SavedQueryList::select(qint32 id) {
  // All records is the blank filter.
  if (id == kAllRecordsEntry) return QString();
  // No store is passed, so the report's own query is not saved.
  if (id == kCustomQueryEntry) return BuildQuery(queue_, set_, SavedQuery{}, nullptr);
  const std::optional<SavedQuery> q = load(id);
  if (!q) return std::nullopt;
  Fault fault;
  const std::optional<QString> filter = queryFilter(q->query, queue_, &fault);
  // A query whose filter can no longer be made from the fields, or is longer than kFilterLength,
  // is refused and the list stays open.
  if (!filter || filterLength(*filter) > kFilterLength) {
    showMessage(text::kListOutdatedCaption, text::kListOutdated);
    return std::nullopt;
  }
  return filter;
}

std::optional<QString> SavedQueryList::change(qint32 id) {
  if (isFixed(id)) {
    showMessage(text::kRestrictedCaption, text::kRestricted);
    return std::nullopt;
  }
  const std::optional<SavedQuery> q = load(id);
  if (!q) return std::nullopt;
  Fault fault;
  // An outdated query still opens in the builder after the warning, so the user can repair it
  // there.
  if (!queryFilter(q->query, queue_, &fault)) showMessage(text::kOutdatedCaption, text::kOutdated);
  return BuildQuery(queue_, set_, *q, &store_);
}

void SavedQueryList::remove(qint32 id) {
  if (isFixed(id)) {
    showMessage(text::kRestrictedCaption, text::kRestricted);
    return;
  }
  // The highlighted row's first column is shown for confirmation. Cancelling leaves the store
  // untouched.
  QString description = w_.control(kList)->list()->row(w_.control(kList)->list()->selected()).value(0);
  if (!AskDescription(DescriptionPurpose::Deleting, &description)) return;
  if (const files::Status s = store_.remove(set_, id); !s)
    rt::message("The query could not be removed.\n\n" + storeErrorText(s), displayText(text::kDeletingTitle),
                rt::Icon::Exclamation);
  // Highlights the first row, since the deleted id is gone.
  reload(0);
}

std::optional<QString> SavedQueryList::run() {
  declare();
  w_.open();
  rt::setHelpContext(w_, kHelpContext);
  reload(0);
  w_.control(kList)->setFocus();
  // Ends with nullopt when the window closes without a choice.
  while (w_.accept()) {
    const rt::Event& e = w_.event();
    int pressed = e.kind == rt::EventKind::Accepted ? e.control : 0;
    // A right click on the list is not taken as Select.
    if (e.kind == rt::EventKind::AlertKey && e.control == kList && e.key != rt::kMouseRight)
      pressed = kSelect;
    const qint32 id = chosen();
    switch (pressed) {
      case kSelect:
        if (id == 0) break;
        if (std::optional<QString> filter = select(id)) return filter;
        break;
      case kInsert:
        if (std::optional<QString> filter = BuildQuery(queue_, set_, SavedQuery{}, &store_)) return filter;
        // The builder had the store and may have saved queries, so the list is refilled, keeping
        // the earlier highlight.
        reload(id);
        break;
      case kChange:
        if (id == 0) break;
        if (std::optional<QString> filter = change(id)) return filter;
        reload(id);
        break;
      case kDelete:
        if (id != 0) remove(id);
        break;
      case kClose:
        return std::nullopt;
      default:
        break;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<QString> ChooseSavedQuery(const FieldsQueue& queue, const QString& set, QueryStore& store,
                                        bool report) {
  SavedQueryList list(queue, set, store, report);
  return list.run();
}

}  // namespace TCQW
