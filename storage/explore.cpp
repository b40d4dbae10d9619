/*
 * Joins a browse to a ListShape, the list's saved column layout, so that the user can order and
 * reshape the list. The constructor restores the saved shape, takes the direction marks off every
 * shown header and orders the list by the column saved in BSPREVCOL. Header clicks go through
 * order(), and the properties button goes through the formatter; both end in shapeChanged(), which
 * marks the ordered header, applies the shape to the list and hands the browse one value getter
 * per shown column. order() asks orderOf() for a key whose first field is the column's sort field,
 * and the destructor saves the shape.
 */
#include "storage/explore.h"

#include "platform/files/file.h"
#include "platform/runtime/control.h"
#include "platform/runtime/list_box.h"
#include "platform/runtime/message.h"
#include "platform/runtime/window.h"
#include "storage/browse.h"
#include "storage/browse_window.h"
#include "storage/format_listbox.h"
#include "storage/settings.h"

namespace {

// Strips a single leading direction mark: ">Title" and "<Title" become "Title", and "Title" is
// returned unchanged.
QString unmarked(const QString& header) {
  return header.startsWith('>') || header.startsWith('<') ? header.mid(1) : header;
}

}  // namespace

void DeclareExploreControls(rt::Window& w, const ExploreControls& c) {
  using K = rt::ControlKind;
  w.add({.kind = K::List,
         .number = c.list,
         .rect = c.listRect,
         .tip = "Click on header to change order, or right-click for options",
         .status = "Browsing Records"});
  QRect at = c.firstButton;
  // Each button sits below the one before it, lower by its own height plus 6, or plus 16 when
  // gapAfter is set: a 24-high button at y 10 puts the next at 40, or at 50 after a gap.
  for (const ExploreControls::Button& b : c.buttons) {
    w.add({.kind = K::Button, .number = b.number, .text = b.text, .rect = at, .tip = b.tip});
    at.translate(0, at.height() + (b.gapAfter ? 16 : 6));
  }
  w.add({.kind = K::Prompt,
         .number = c.locatorPrompt,
         .text = "Locator:",
         .rect = {c.locatorAt, QSize(60, 24)}});
  // The entry starts 62 to the right of the prompt, which is 60 wide, so 2 pixels separate them.
  w.add({.kind = K::Entry,
         .number = c.locator,
         .rect = {c.locatorAt + QPoint(62, 0), QSize(140, 24)},
         .flags = rt::kReadOnly});
}

Explore::Explore(BrowseWindow& window, Browse& browse, files::File& file, Decl decl)
    : window_(window),
      browse_(browse),
      file_(file),
      decl_(std::move(decl)),
      shape_(decl_.procedure, decl_.suffix, decl_.columns, Pref::DateFormat.str()) {
  window_.list().acceptHeaderClicks();
  shape_.capture(window_.window(), decl_.list);
  shape_.restore();
  const std::vector<ColumnDefinition*> shown = shape_.shown();
  const int saved = shape_.settings().BSPREVCOL;
  // BSPREVCOL counts from 1, and 0 or anything past the shown columns falls back to the first one:
  // with 5 shown columns, a saved 3 picks shown[2] and a saved 9 picks shown[0].
  ColumnDefinition& first = *shown[saved >= 1 && saved <= int(shown.size()) ? saved - 1 : 0];
  // The direction comes back with the saved header's mark; no other header keeps one.
  const bool descending = first.HEADER.startsWith('<');
  // Every shown header loses its mark here, so that order() can put one back on the ordered column
  // only.
  for (ColumnDefinition* d : shown)
    d->HEADER = unmarked(d->HEADER);
  // A column with no SORTFIELD leaves the list unordered, but shapeChanged() still applies the
  // shape and gives the browse its values.
  if (first.SORTFIELD)
    order(first, descending);
  else
    shapeChanged();
}

Explore::~Explore() {
  // The sorted column's place as it stands now, after any moves in the formatter.
  for (const ColumnDefinition* d : shape_.shown())
    if (d->QNOS == sorted_) shape_.settings().BSPREVCOL = d->COL;
  shape_.save(window_.window(), decl_.list);
}

bool Explore::handle(const rt::Event& e) {
  if (e.kind == rt::EventKind::HeaderClicked && e.control == decl_.list) {
    headerClicked(e.key);
    return true;
  }
  // A Decl whose properties number is 0 has no such button, and the check keeps an event on
  // control 0 from matching it.
  if (e.kind == rt::EventKind::Accepted && e.control == decl_.properties && decl_.properties) {
    shape_.readFormat(window_.list().format());  // widths the user dragged
    // The formatter calls shapeChanged() after each change it makes, so the list follows every
    // edit while the dialog is open.
    FormatListbox(shape_, [this] { shapeChanged(); });
    return true;
  }
  return false;
}

void Explore::shapeChanged() {
  // The ordered column keeps its mark, whatever the formatter did to its header.
  if (sorted_ >= 0) {
    ColumnDefinition& c = shape_.column(sorted_);
    // Descending gives "<" and ASCDESC 1, ascending ">" and 0: "Title" ordered descending becomes
    // "<Title".
    c.HEADER = (descending_ ? "<" : ">") + unmarked(c.HEADER);
    c.ASCDESC = descending_ ? 1 : 0;
  }
  shape_.apply(window_.window(), decl_.list);
  std::vector<std::function<QVariant()>> values;
  for (const ColumnDefinition* d : shape_.shown())
    values.push_back(decl_.columns[d->QNOS].value);
  browse_.reformat(std::move(values));
}

void Explore::headerClicked(int column) {
  // The dragged widths are read before anything else, because shapeChanged() applies the shape
  // again and would otherwise lose them.
  shape_.readFormat(window_.list().format());  // widths the user dragged
  const std::vector<ColumnDefinition*> shown = shape_.shown();
  if (column < 0 || column >= int(shown.size())) return;
  ColumnDefinition& clicked = *shown[column];
  if (!clicked.SORTFIELD) {
    rt::message(
        "Data cannot be ordered on column: " + unmarked(clicked.HEADER).trimmed() + "(" + clicked.FIELD + ")",
        "Xplore Template - Re-Order Option", rt::Icon::Exclamation);
    return;
  }
  // Clicking the column already ordered ascending turns it descending; clicking it when it is
  // descending, or clicking any other column, orders ascending.
  order(clicked, clicked.QNOS == sorted_ && !descending_);
}

void Explore::order(ColumnDefinition& column, bool descending) {
  // The column ordered before loses its mark and its ASCDESC before sorted_ moves, so only one
  // header ever carries a mark.
  if (sorted_ >= 0 && sorted_ != column.QNOS) {
    ColumnDefinition& before = shape_.column(sorted_);
    before.HEADER = unmarked(before.HEADER);
    before.ASCDESC = 0;
  }
  sorted_ = column.QNOS;
  descending_ = descending;
  shape_.settings().BSPREVCOL = column.COL;
  shapeChanged();
  // The browse is reordered only after the list has its new shape and marked header.
  browse_.setOrder(orderOf(sorted_), descending);
}

// Prefers the first non-optional key of the file whose leading component is the column's sortBy
// field. Failing that, it builds a one-field key on that field, keeps it in orders_ under the
// column number and reuses it on later clicks. Such a key is owned by the Explore.
files::Key& Explore::orderOf(int qnos) {
  files::Field* field = decl_.columns[qnos].sortBy;
  for (files::Key* k : file_.keys())
    if (!k->isOptional() && k->components().front() == field) return *k;
  std::unique_ptr<files::Key>& own = orders_[qnos];
  if (!own) own = std::make_unique<files::Key>(file_, std::vector<files::Field*>{field});
  return *own;
}
