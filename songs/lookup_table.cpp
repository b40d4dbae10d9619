/*
 * Runs small name tables described by a LookupBrowse or LookupForm. The list with its button
 * column either maintains the table or picks one record from it. The one-entry form adds, changes
 * or deletes a record. RunLookupBrowse chooses the list's role from GlobalRequest, and the list's
 * buttons call table.form through the browse with the matching request. RunLookupForm gives a
 * table's form its window and editing loop over table.file.
 */
#include "songs/lookup_table.h"

#include "platform/runtime/control.h"
#include "platform/runtime/list_box.h"
#include "platform/runtime/window.h"
#include "storage/browse_window.h"
#include "storage/form.h"
#include "storage/requests.h"
#include "storage/window_layout.h"

namespace {

// --- the browse -----------------------------------------------------------------------------------

enum BrowseControl { kList = 1, kSelect, kAdd, kChange, kDelete, kClose };

const char* const kListName = "Browse:1";

// Zero for a role outside the five, which matches no declared control.
int controlOf(LookupBrowse::Role role) {
  switch (role) {
    case LookupBrowse::Select:
      return kSelect;
    case LookupBrowse::Add:
      return kAdd;
    case LookupBrowse::Change:
      return kChange;
    case LookupBrowse::Delete:
      return kDelete;
    case LookupBrowse::Close:
      return kClose;
  }
  return 0;
}

// Empty when the table has no button of that role, which leaves that popup item without a caption.
QString textOf(const LookupBrowse& table, int control) {
  for (const LookupBrowse::Button& b : table.buttons)
    if (controlOf(b.role) == control) return b.text;
  return QString();
}

// Buttons stack 32 apart in the order of table.buttons. The select button shows, as the default,
// only while selecting; otherwise it is hidden and disabled.
void declareBrowse(rt::Window& w, const LookupBrowse& table, bool selecting) {
  using K = rt::ControlKind;
  w.add({.kind = K::List, .number = kList, .rect = {8, 8, 190, 214}, .tip = "Browsing Records"});
  int y = 8;
  for (const LookupBrowse::Button& b : table.buttons) {
    const int n = controlOf(b.role);
    unsigned flags = 0;
    if (n == kSelect) flags = selecting ? rt::kDefault : rt::kHidden | rt::kDisabled;
    // The closing button stands apart, at the foot of the column.
    const int at = n == kClose ? 196 : y;
    w.add({.kind = K::Button, .number = n, .text = b.text, .rect = {206, at, 86, 26}, .flags = flags});
    if (n != kClose) y += 32;
  }
}

// --- the form -------------------------------------------------------------------------------------

enum FormControl { kEntry = 1, kPrompt, kOk, kCancel };

void declareForm(rt::Window& w, const LookupForm& table) {
  using K = rt::ControlKind;
  w.add({.kind = K::Prompt, .number = kPrompt, .text = table.prompt, .rect = {10, 14, 70, 22}});
  w.add({.kind = K::Entry, .number = kEntry, .rect = {84, 12, 236, 24}, .picture = table.picture})
      .use(*table.field);
  w.add({.kind = K::Button, .number = kOk, .text = "&Ok", .rect = {160, 58, 76, 26}, .flags = rt::kDefault});
  w.add({.kind = K::Button, .number = kCancel, .text = "Cancel", .rect = {244, 58, 76, 26}});
}

// A delete needs no window, and an insert ends at once when form.number() fails.
void edit(Form& form, const LookupForm& table) {
  if (form.isDelete()) {
    form.erase();  // without the window
    return;
  }
  if (form.isInsert() && !form.number()) return;
  form.remember();

  rt::Window& w =
      form.window({.title = table.title, .size = {330, 94}, .strategy = rt::ResizeStrategy::Form});
  declareForm(w, table);
  form.show();
  w.setTitle(form.isInsert() ? table.insertTitle : table.changeTitle);
  w.control(kEntry)->setFocus();

  while (w.accept()) {
    const rt::Event& e = w.event();
    if (form.handle(e)) continue;
    if (e.kind != rt::EventKind::Accepted) continue;
    if (e.control == kCancel) break;
    // OK counts only after the window's fields update. complete() then decides whether the form
    // ends or keeps the cursor in the entry for another try.
    if (e.control != kOk || !w.update()) continue;
    if (form.complete(kEntry) != Form::Outcome::Stay) break;
  }
}

}  // namespace

namespace {

// The list, until a record is chosen (true) or the window closes.
bool browseUntilChosen(const LookupBrowse& table, bool selecting) {
  BrowseWindow bw({.procedure = table.procedure,
                   .window = {.title = table.title, .size = {300, 230}, .strategy = rt::ResizeStrategy::Form},
                   .files = {table.file},
                   .list = kList,
                   .listName = kListName,
                   .format = table.format});
  if (!bw) return false;
  rt::Window& w = bw.window();
  declareBrowse(w, table, selecting);
  bw.open();
  Browse& browse =
      bw.browse(*table.file, {{0, table.key}},
                {.add = kAdd, .change = kChange, .remove = kDelete, .select = selecting ? kSelect : 0});
  browse.setColumns({table.column});
  browse.setPopup({{textOf(table, kAdd), kAdd},
                   {textOf(table, kChange), kChange, true},
                   {textOf(table, kDelete), kDelete, true},
                   {"-"},
                   {textOf(table, kSelect), kSelect}});
  browse.start();
  // Add clears the record so the form starts blank. Change and Delete act only when the
  // highlighted row could be read.
  return browse.chooseUntilClosed(kClose, [&table, &browse](int control) {
    if (control == kAdd) {
      table.file->record().clear();
      browse.callForm(table.form, InsertRecord);
    } else if ((control == kChange || control == kDelete) && browse.readSelected()) {
      browse.callForm(table.form, control == kChange ? ChangeRecord : DeleteRecord);
    }
  });
}

}  // namespace

void RunLookupBrowse(const LookupBrowse& table) {
  // When a caller asks for a record, RunSelectionList wraps the list.
  if (GlobalRequest == SelectRecord) {
    RunSelectionList(*table.file, [&table] { return browseUntilChosen(table, true); });
    return;
  }
  // As maintenance, the request is cleared for the forms it calls, and the caller always gets
  // cancelled because no record is chosen.
  GlobalRequest = NoRequest;
  GlobalResponse = NoResponse;
  browseUntilChosen(table, false);
  GlobalResponse = RequestCancelled;
}

void RunLookupForm(const LookupForm& table) {
  Form form(*table.file, table.procedure, {table.file}, table.numberOnInsert);
  if (form) edit(form, table);
}
