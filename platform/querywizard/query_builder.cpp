/*
 * Runs the query wizard: one dialog whose pages (the current query, a field, an operation, a
 * value, a hand-written filter) are sets of controls shown and hidden in the same window. Builder
 * keeps the query being edited in query_ and the condition being built in draft_. And, Or and
 * Change start a draft, and Next moves it through the field, operation and value pages. complete()
 * puts the draft into the query only when its filter can be written and the whole query still fits
 * kFilterLength. Finish completes the page in hand, writes the whole filter, may offer to save it
 * through the store, and BuildQuery returns it; Cancel or closing returns nullopt.
 */
#include "platform/querywizard/query_builder.h"

#include <QStringList>
#include <algorithm>

#include "platform/querywizard/description_dialog.h"
#include "platform/querywizard/display_texts.h"
#include "platform/querywizard/fields_queue.h"
#include "platform/querywizard/window_texts.h"
#include "platform/runtime/help.h"
#include "platform/runtime/list_box.h"

namespace TCQW {
namespace {

// Controls are numbered by page: 10s the current query, 20s the fields, 30s the operations, 40s and
// 50s the value, 60s the manual entry; the others stand on every page.
enum Control {
  // Control numbers also place each control on its page through pageOf, so a new control must take
  // a number in its page's range.
  kHeading = 1,
  kDescription,
  kHint,
  kSecondHint,
  kQueryList = 10,
  kAnd,
  kOr,
  kChange,
  kDelete,
  kManual,
  kFieldList = 20,
  kOperationList = 30,
  kKind = 40,
  kConstantRadio,
  kFieldRadio,
  kExpressionRadio,
  kValueEntry,
  kValueCheck,
  kValueChoice,
  kOtherField,
  kExpressionEntry,
  kAbsolute,
  kCaseSensitive,
  kManualText = 60,
  kBack = 90,
  kNext,
  kFinish,
  kCancel,
};

enum class Page { None, Current, Field, Operation, Value, Manual };

// Ranges follow the Control numbering; 1 to 9 and 90 up give None, so the heading lines and the
// foot buttons stay visible on every page.
Page pageOf(int control) {
  if (control >= 10 && control < 20) return Page::Current;
  if (control >= 20 && control < 30) return Page::Field;
  if (control >= 30 && control < 40) return Page::Operation;
  if (control >= 40 && control < 60) return Page::Value;
  if (control >= 60 && control < 70) return Page::Manual;
  return Page::None;
}

QString plain(QString text) {
  // The kind option's chosen value is compared with a radio caption that has every '&' removed.
  return text.remove('&');
}

void tooLong(int length) {
  // The length is counted by filterLength, the same measure that complete, takeManual and finish
  // check against kFilterLength.
  rt::message(QString("This query is %1 characters long, but a filter holds at most %2.\n"
                      "Shorten its values or remove a condition.")
                  .arg(length)
                  .arg(kFilterLength),
              displayText(text::kInvalidCaption), rt::Icon::Exclamation);
}

class Builder {
 public:
  // query_ is initialised from saved_.query, which is valid only because saved_ is declared before
  // query_; reordering those members would copy from an unset object.
  Builder(const FieldsQueue& queue, const QString& set, SavedQuery query, QueryStore* store)
      : queue_(queue),
        set_(set),
        saved_(std::move(query)),
        query_(saved_.query),
        store_(store),
        w_({.title = displayText(text::kWizardTitle), .size = {580, 400}, .kind = rt::WindowKind::Dialog}) {}

  std::optional<QString> run();

 private:
  void declare();
  void show(Page page);
  void showCurrent(int select);
  void showFields();
  void showOperations();
  void showValue();
  void showValueControls();
  void enableButtons();
  rt::ListBox& list(int control) const { return *w_.control(control)->list(); }
  const FIELDSQUEUE* draftField() const { return findField(queue_, draft_.field); }
  std::vector<int> draftOperations() const;

  void newCondition(Join join);
  void changeCondition();
  void deleteCondition();
  void next();
  void back();
  bool takeField();
  bool takeOperation();
  // With `check`, an expression that does not parse is refused with a message.
  bool takeValue(bool check);
  bool takeManual();
  bool complete();
  bool finish();
  bool save(const QString& filter);

  // A reference: the queue must outlive the Builder, which holds within BuildQuery's call.
  const FieldsQueue& queue_;
  QString set_;
  SavedQuery saved_;
  Query query_;
  QueryStore* store_;
  rt::Window w_;
  Page page_ = Page::None;
  Condition draft_;
  int editing_ = -1;  // the condition the draft changes; -1: a new one
  // Set by any change to query_. When it is set, or when the query was never saved (id 0), Finish
  // offers to save.
  bool modified_ = false;
  // Filled by finish() and returned by run().
  std::optional<QString> result_;
  // The value page's bound choices.
  files::String<80> kind_;
  // Set when the value page is shown, and read by takeValue after w_.update().
  files::Byte checked_;
  files::Byte absolute_;
  files::Byte caseSensitive_;
};

void Builder::declare() {
  using K = rt::ControlKind;
  rt::Window& w = w_;
  // The window's font is applied first, and each control's own font goes over it.
  applyFont(w, text::kWizardFont);
  applyFont(w.add({.kind = K::String, .number = kHeading, .rect = {12, 8, 556, 28}}), text::kHeadingFont);
  w.add({.kind = K::String, .number = kDescription, .rect = {12, 36, 556, 20}});
  applyFont(w.add({.kind = K::String, .number = kHint, .rect = {12, 58, 556, 20}}), text::kHintsFont);
  applyFont(w.add({.kind = K::String, .number = kSecondHint, .rect = {12, 78, 556, 20}}), text::kHintsFont);

  for (const auto& [number, rect] :
       {std::pair{kQueryList, QRect(12, 104, 440, 236)}, std::pair{kFieldList, QRect(12, 104, 556, 236)},
        std::pair{kOperationList, QRect(12, 104, 556, 236)}}) {
    applyFont(w.add({.kind = K::List, .number = number, .rect = rect}), text::kListsFont);
    list(number).showWholeQueue();
    // Return and Enter on a list raise an alert, which run() treats like a double click: choosing
    // the row.
    w.alert(Qt::Key_Return, number);
    w.alert(Qt::Key_Enter, number);
  }
  list(kQueryList).setFormat(oneColumnFormat(0, 210));
  list(kFieldList).setFormat(oneColumnFormat(text::kFieldsHeading, 268));
  list(kOperationList).setFormat(oneColumnFormat(text::kOperationsHeading, 268));
  // Each button takes its texts from three consecutive numbers, starting at the one given.
  const std::pair<int, int> sideButtons[] = {
      {kAnd, text::kAndButton},       {kOr, text::kOrButton},         {kChange, text::kChangeButton},
      {kDelete, text::kDeleteButton}, {kManual, text::kManualButton},
  };
  int y = 104;
  for (const auto& [number, first] : sideButtons) {
    applyFont(addButton(w, number, first, {464, y, 104, 28}), text::kButtonsFont);
    // A wider gap after Remove sets the write-by-hand button apart.
    y += number == kDelete ? 56 : 34;
  }

  // The kind option holds the three radios; its value is the chosen radio's caption.
  w.add({.kind = K::Option,
         .number = kKind,
         .text = displayText(text::kValueKindHeading),
         .rect = {12, 104, 240, 112}})
      .use(kind_);
  const std::pair<int, int> radios[] = {{kConstantRadio, text::kConstantValue},
                                        {kFieldRadio, text::kAnotherField},
                                        {kExpressionRadio, text::kExpression}};
  y = 128;
  for (const auto& [number, caption] : radios) {
    w.add({.kind = K::Radio,
           .number = number,
           .text = displayText(caption),
           .rect = {24, y, 220, 24},
           .parent = kKind});
    y += 28;
  }
  // The five value controls share one place; showValueControls keeps exactly one of them visible.
  const QRect valueAt(268, 112, 300, 26);
  w.add({.kind = K::Entry, .number = kValueEntry, .rect = valueAt});
  w.add({.kind = K::Check, .number = kValueCheck, .rect = valueAt}).use(checked_);
  w.add({.kind = K::DropList, .number = kValueChoice, .rect = valueAt});
  w.add({.kind = K::DropList, .number = kOtherField, .rect = valueAt});
  w.add({.kind = K::Entry, .number = kExpressionEntry, .rect = valueAt});
  w.add({.kind = K::Check,
         .number = kAbsolute,
         .text = displayText(text::kAbsoluteValues),
         .rect = {12, 232, 400, 24}})
      .use(absolute_);
  w.add({.kind = K::Check,
         .number = kCaseSensitive,
         .text = displayText(text::kCaseSensitive),
         .rect = {12, 260, 400, 24}})
      .use(caseSensitive_);

  w.add({.kind = K::Text, .number = kManualText, .rect = {12, 104, 556, 236}});

  const std::pair<int, int> footButtons[] = {{kBack, text::kBackButton},
                                             {kNext, text::kNextButton},
                                             {kFinish, text::kFinishButton},
                                             {kCancel, text::kCancelButton}};
  // Foot buttons start at x 200 and are spaced 94 apart: Back 200, Next 294, Finish 388, Cancel
  // 482.
  int x = 200;
  for (const auto& [number, first] : footButtons) {
    // Only Next is marked as the default button.
    applyFont(addButton(w, number, first, {x, 356, 86, 28}, number == kNext ? rt::kDefault : 0u),
              text::kButtonsFont);
    x += 94;
  }
}

std::vector<int> Builder::draftOperations() const {
  const FIELDSQUEUE* f = draftField();
  return f ? operationsFor(*f) : std::vector<int>();
}

// Shows `page`: its controls, its heading and hints, and the buttons that act on it.
void Builder::show(Page page) {
  // Radios are skipped here and left to their parent option box kKind, which is hidden and shown
  // with the value page.
  page_ = page;
  for (const auto& c : w_.controls()) {
    const Page on = pageOf(c->number());
    if (on != Page::None && c->kind() != rt::ControlKind::Radio) c->setHidden(on != page);
  }
  const struct {
    Page page;
    int heading, hint, secondHint;
  } texts[] = {{Page::Current, text::kCurrentQuery, text::kAddHint, text::kChangeHint},
               {Page::Field, text::kFieldSelection, text::kFieldHint, 0},
               {Page::Operation, text::kOperationSelection, text::kOperationHint, 0},
               {Page::Value, text::kValueEntry, text::kValueHint, 0},
               {Page::Manual, text::kManualOverride, 0, 0}};
  // A 0 hint clears its line, so hints from the page before do not linger.
  for (const auto& t : texts) {
    if (t.page != page) continue;
    w_.control(kHeading)->setText(lines(t.heading));
    w_.control(kHint)->setText(t.hint ? lines(t.hint) : QString());
    w_.control(kSecondHint)->setText(t.secondHint ? lines(t.secondHint) : QString());
  }
  // A query not yet described shows the new-query text instead.
  w_.control(kDescription)
      ->setText(saved_.description.isEmpty() ? lines(text::kNewQuery) : saved_.description);
  switch (page) {
    case Page::Field:
      showFields();
      break;
    case Page::Operation:
      showOperations();
      break;
    case Page::Value:
      showValue();
      break;
    case Page::Manual: {
      Fault fault;
      // The manual page starts from the current query as filter text; a query that cannot be
      // written starts it empty.
      const std::optional<QString> filter = queryFilter(query_, queue_, &fault);
      w_.control(kManualText)->setText(filter.value_or(QString()));
      w_.control(kManualText)->setFocus();
      break;
    }
    default:
      break;
  }
  enableButtons();
}

// The current query's conditions (out-of-date ones marked), or the filter written by hand.
void Builder::showCurrent(int select) {
  std::vector<QStringList> rows;
  if (query_.manual) {
    rows.push_back({query_.manualFilter});
  } else {
    for (const Condition& c : query_.conditions) {
      Fault fault;
      // Only an Outdated fault marks a condition with "? "; a condition with a refused value is
      // listed as it is.
      const bool outdated = !conditionFilter(c, queue_, &fault) && fault == Fault::Outdated;
      rows.push_back({(outdated ? "? " : "") + describe(c, queue_)});
    }
  }
  list(kQueryList).setRows(rows);
  // The selection is clamped to the last row, e.g. 3 on a two-row list becomes 1; an empty list
  // selects -1.
  list(kQueryList).select(qMin(select, int(rows.size()) - 1));
  show(Page::Current);
  w_.control(kQueryList)->setFocus();
}

void Builder::showFields() {
  std::vector<QStringList> rows;
  int select = 0;
  for (const FIELDSQUEUE& f : queue_.rows) {
    // When a condition is being changed, its field is selected; a new draft, or a field no longer
    // offered, starts on the first row.
    if (f.QWFLDNAME.compare(draft_.field, Qt::CaseInsensitive) == 0) select = int(rows.size());
    rows.push_back({f.QWFLDDESC});
  }
  list(kFieldList).setRows(rows);
  list(kFieldList).select(select);
  w_.control(kFieldList)->setFocus();
}

void Builder::showOperations() {
  const std::vector<int> operations = draftOperations();
  std::vector<QStringList> rows;
  int select = 0;
  for (int op : operations) {
    // A new draft holds kIsEqualTo, so that operation is selected wherever the field offers it.
    if (op == draft_.operation) select = int(rows.size());
    rows.push_back({displayText(op)});
  }
  list(kOperationList).setRows(rows);
  list(kOperationList).select(select);
  w_.control(kOperationList)->setFocus();
}

void Builder::showValue() {
  // The draft's field is in the queue here: the value page is reached only after takeOperation
  // found operations for it.
  const FIELDSQUEUE& f = *draftField();
  const std::vector<ValueKind> kinds = valueKindsFor(queue_, f);
  const std::pair<ValueKind, int> radios[] = {{ValueKind::Constant, kConstantRadio},
                                              {ValueKind::AnotherField, kFieldRadio},
                                              {ValueKind::Expression, kExpressionRadio}};
  const bool kindOffered = std::find(kinds.begin(), kinds.end(), draft_.kind) != kinds.end();
  for (const auto& [kind, radio] : radios) {
    w_.control(radio)->setEnabled(std::find(kinds.begin(), kinds.end(), kind) != kinds.end());
    // A kind the field no longer offers falls back to a constant, e.g. another field once no field
    // of its type remains.
    if (kind == (kindOffered ? draft_.kind : ValueKind::Constant)) w_.choose(*w_.control(radio));
  }
  // The value fills only the control of its own kind, so the other kinds' controls start empty.
  const QString constant = draft_.kind == ValueKind::Constant ? draft_.value : QString();
  w_.control(kValueEntry)->setText(constant);
  checked_ = !constant.trimmed().isEmpty() && constant.trimmed() != "0";
  w_.control(kValueCheck)->setText(f.QWFLDOPTIONS);
  // A drop list's choices are the field's options, split at '|'.
  w_.control(kValueChoice)->setItems(f.QWFLDOPTIONS.split('|'));
  w_.control(kValueChoice)->setText(constant);
  QStringList others;
  QString otherShown;
  for (const FIELDSQUEUE* other : comparableFields(queue_, f)) {
    others << other->QWFLDDESC;
    if (draft_.kind == ValueKind::AnotherField &&
        other->QWFLDNAME.compare(draft_.value, Qt::CaseInsensitive) == 0)
      otherShown = other->QWFLDDESC;
  }
  w_.control(kOtherField)->setItems(others);
  w_.control(kOtherField)->setText(otherShown);
  w_.control(kExpressionEntry)->setText(draft_.kind == ValueKind::Expression ? draft_.value : QString());
  absolute_ = draft_.absolute ? 1 : 0;
  caseSensitive_ = draft_.caseSensitive ? 1 : 0;
  w_.display();
  showValueControls();
}

// The control the chosen kind of value is entered in, and the options that apply to the field.
void Builder::showValueControls() {
  const FIELDSQUEUE& f = *draftField();
  const QString kind = kind_;
  int shown = kValueEntry;
  // The kind is matched by caption. Anything else, meaning a constant, picks the control the
  // field's own control calls for.
  if (kind == plain(displayText(text::kAnotherField)))
    shown = kOtherField;
  else if (kind == plain(displayText(text::kExpression)))
    shown = kExpressionEntry;
  else if (f.QWFLDCONTROL == kCheckBox)
    shown = kValueCheck;
  else if (f.QWFLDCONTROL == kDropList)
    shown = kValueChoice;
  for (int c : {kValueEntry, kValueCheck, kValueChoice, kOtherField, kExpressionEntry})
    w_.control(c)->setHidden(c != shown);
  const bool checkBox = f.QWFLDCONTROL == kCheckBox;
  // The sign-free comparison is offered only for number fields and the letter-case option only for
  // text fields, and neither for check boxes.
  w_.control(kAbsolute)->setHidden(checkBox || f.QWFLDDATATYPE != kNumber);
  w_.control(kCaseSensitive)->setHidden(checkBox || f.QWFLDDATATYPE != kText);
  w_.control(shown)->setFocus();
}

void Builder::enableButtons() {
  const bool current = page_ == Page::Current;
  // Change and Remove need a selected row in the query list, even while that list is hidden on
  // other pages.
  const bool rowChosen = list(kQueryList).selected() >= 0;
  w_.control(kAnd)->setEnabled(!query_.manual);
  w_.control(kOr)->setEnabled(!query_.manual);
  w_.control(kChange)->setEnabled(rowChosen);
  w_.control(kDelete)->setEnabled(rowChosen);
  w_.control(kBack)->setEnabled(!current);
  w_.control(kNext)->setEnabled(!current);
  // On the current page Finish is open only when the query holds something; on the value and
  // manual pages it is always open.
  bool finish = !current || !query_.isEmpty();
  if (page_ == Page::Field) finish = false;
  if (page_ == Page::Operation) {
    const std::vector<int> operations = draftOperations();
    const int row = list(kOperationList).selected();
    // On the operation page Finish is allowed only when the selected operation takes no value, so
    // the draft can complete at once.
    finish = row >= 0 && row < int(operations.size()) && !takesValue(operations[row]);
  }
  w_.control(kFinish)->setEnabled(finish);
}

void Builder::newCondition(Join join) {
  editing_ = -1;
  draft_ = Condition{};
  // The first condition of a query always has Join::First, whatever button started it.
  draft_.join = query_.conditions.empty() ? Join::First : join;
  show(Page::Field);
}

void Builder::changeCondition() {
  const int row = list(kQueryList).selected();
  if (row < 0) return;
  // A hand-written query has a single row, and Change opens it on the manual page.
  if (query_.manual) {
    show(Page::Manual);
    return;
  }
  editing_ = row;
  // The draft is a copy, so Back or Cancel leaves the listed condition untouched.
  draft_ = query_.conditions[row];
  show(Page::Field);
}

void Builder::deleteCondition() {
  const int row = list(kQueryList).selected();
  if (row < 0) return;
  if (query_.manual) {
    // Removing a hand-written filter empties the query and leaves hand-writing mode.
    query_ = Query{};
  } else {
    query_.conditions.erase(query_.conditions.begin() + row);
    // The new first condition loses its join, so the filter never begins with AND or OR.
    if (!query_.conditions.empty()) query_.conditions.front().join = Join::First;
  }
  modified_ = true;
  // The same row number now selects the condition after the removed one, and showCurrent clamps it
  // when the last one was removed.
  showCurrent(row);
}

bool Builder::takeField() {
  const int row = list(kFieldList).selected();
  // No selection, or a row past the queue, leaves the draft and the page as they are.
  if (row < 0 || row >= int(queue_.rows.size())) return false;
  // The operation and the value chosen for another field stay offered: correcting a condition whose
  // field was renamed is choosing the field again.
  const FIELDSQUEUE& f = queue_.rows[row];
  draft_.field = f.QWFLDNAME;
  draft_.fieldDescription = f.QWFLDDESC;
  return true;
}

bool Builder::takeOperation() {
  const std::vector<int> operations = draftOperations();
  const int row = list(kOperationList).selected();
  if (row < 0 || row >= int(operations.size())) return false;
  draft_.operation = operations[row];
  return true;
}

bool Builder::takeValue(bool check) {
  // When w_.update() fails, nothing is taken and the page stays open.
  if (!w_.update()) return false;
  const FIELDSQUEUE& f = *draftField();
  const QString kind = kind_;
  if (kind == plain(displayText(text::kAnotherField))) {
    draft_.kind = ValueKind::AnotherField;
    draft_.value.clear();
    // The drop list shows descriptions, so the name is found again by matching the description. It
    // stays empty when none matches, which conditionFilter then reports as out of date.
    for (const FIELDSQUEUE* other : comparableFields(queue_, f))
      if (other->QWFLDDESC == w_.control(kOtherField)->text()) draft_.value = other->QWFLDNAME;
  } else if (kind == plain(displayText(text::kExpression))) {
    draft_.kind = ValueKind::Expression;
    draft_.value = w_.control(kExpressionEntry)->text();
    QString error;
    // Back passes check false, so an unfinished expression is kept in the draft without a message.
    if (check && !isExpressionOver(queue_, draft_.value, &error)) {
      showMessage(text::kInvalidCaption, text::kInvalid, rt::Icon::Exclamation, rt::kOk, rt::Button(0),
                  error);
      w_.control(kExpressionEntry)->setFocus();
      return false;
    }
  } else {
    draft_.kind = ValueKind::Constant;
    // A check box stores "1" or "0", a drop list the chosen text, and an entry the text as typed,
    // which is later read through the field's picture.
    draft_.value = f.QWFLDCONTROL == kCheckBox   ? QString(checked_ ? "1" : "0")
                   : f.QWFLDCONTROL == kDropList ? w_.control(kValueChoice)->text()
                                                 : w_.control(kValueEntry)->text();
  }
  // Both options are taken whatever the kind; conditionFilter ignores the one that does not fit
  // the field's type.
  draft_.absolute = absolute_ != 0;
  draft_.caseSensitive = caseSensitive_ != 0;
  return true;
}

// Puts the draft into the query, unless its value is refused or the query would no longer fit the
// filter buffer.
bool Builder::complete() {
  Fault fault;
  // A refused value sends the user back to the value hint; any other fault gets the general
  // invalid-query message.
  if (!conditionFilter(draft_, queue_, &fault)) {
    if (fault == Fault::Value)
      showMessage(text::kValueEntry, text::kValueHint);
    else
      showMessage(text::kInvalidCaption, text::kInvalid);
    return false;
  }
  // The change is tried on a copy, so a query that would be too long leaves query_ and the draft
  // as they were.
  Query next = query_;
  if (editing_ >= 0)
    next.conditions[editing_] = draft_;
  else
    next.conditions.push_back(draft_);
  if (const std::optional<QString> whole = queryFilter(next, queue_, &fault);
      whole && filterLength(*whole) > kFilterLength) {
    tooLong(filterLength(*whole));
    return false;
  }
  // The list then selects the condition just changed or added.
  const int row = editing_ >= 0 ? editing_ : int(next.conditions.size()) - 1;
  query_ = std::move(next);
  modified_ = true;
  editing_ = -1;
  showCurrent(row);
  return true;
}

bool Builder::takeManual() {
  // An empty text clears the query back to an empty list of conditions.
  const QString written = w_.control(kManualText)->text().trimmed();
  if (written.isEmpty()) {
    query_ = Query{};
  } else {
    QString error;
    if (!isExpressionOver(queue_, written, &error)) {
      showMessage(text::kInvalidCaption, text::kInvalid, rt::Icon::Exclamation, rt::kOk, rt::Button(0),
                  error);
      return false;
    }
    if (filterLength(written) > kFilterLength) {
      tooLong(filterLength(written));
      return false;
    }
    // Writing by hand replaces any conditions; the query keeps only the trimmed text.
    query_ = Query{.manual = true, .manualFilter = written};
  }
  modified_ = true;
  showCurrent(0);
  return true;
}

void Builder::next() {
  switch (page_) {
    case Page::Field:
      if (takeField()) show(Page::Operation);
      break;
    case Page::Operation:
      if (!takeOperation()) break;
      // Tick tests take no value, so they complete straight from the operation page.
      if (takesValue(draft_.operation))
        show(Page::Value);
      else
        complete();
      break;
    case Page::Value:
      if (takeValue(true)) complete();
      break;
    case Page::Manual:
      takeManual();
      break;
    default:
      break;
  }
}

void Builder::back() {
  switch (page_) {
    case Page::Field:
    case Page::Manual:
      // Back from the field or manual page abandons the draft and leaves the query unchanged.
      editing_ = -1;
      showCurrent(list(kQueryList).selected());
      break;
    case Page::Operation:
      // The chosen operation is kept in the draft, so the operation page shows it again on return.
      if (takeOperation()) show(Page::Field);
      break;
    case Page::Value:
      // The value is kept without checking, so returning to the value page shows what was typed.
      takeValue(false);
      show(Page::Operation);
      break;
    default:
      break;
  }
}

// Completes what the page holds, checks the whole query and offers to save it; true when the wizard
// is done, with the filter in result_.
bool Builder::finish() {
  switch (page_) {
    case Page::Operation:
      // A page that holds a draft must complete it first; a refused draft keeps the wizard open on
      // that page.
      if (!takeOperation() || !complete()) return false;
      break;
    case Page::Value:
      if (!takeValue(true) || !complete()) return false;
      break;
    case Page::Manual:
      if (!takeManual()) return false;
      break;
    default:
      break;
  }
  Fault fault;
  const std::optional<QString> filter = queryFilter(query_, queue_, &fault);
  // An empty filter is refused, so the wizard never returns a query without conditions.
  if (!filter || filter->isEmpty()) {
    showMessage(text::kInvalidCaption, text::kInvalid);
    return false;
  }
  if (filterLength(*filter) > kFilterLength) {
    tooLong(filterLength(*filter));
    return false;
  }
  // Without a store nothing is offered, and a saved query left unchanged is returned without
  // asking.
  if (store_ && (modified_ || saved_.id == 0)) {
    const rt::Button answer =
        showMessage(text::kSaveCaption, text::kSave, rt::Icon::Question, rt::kYesNoCancel, rt::kYes);
    // Cancel stays in the wizard, No returns the filter unsaved, and Yes returns it only when
    // saving worked.
    if (answer == rt::kCancel || (answer == rt::kYes && !save(*filter))) return false;
  }
  result_ = *filter;
  return true;
}

bool Builder::save(const QString& filter) {
  QString description = saved_.description;
  const bool changing = saved_.id != 0;
  if (!AskDescription(changing ? DescriptionPurpose::Changing : DescriptionPurpose::Adding, &description))
    return false;
  SavedQuery q = saved_;
  q.description = description;
  q.query = query_;
  if (changing) {
    // No keeps the saved query as it was and saves this one beside it.
    const rt::Button answer = showMessage(text::kOverwriteCaption, text::kOverwrite, rt::Icon::Question,
                                          rt::kYesNoCancel, rt::kYes);
    if (answer == rt::kCancel) return false;
    if (answer == rt::kNo) q.id = 0;
  }
  if (const files::Status s = store_->save(set_, &q, filter); !s) {
    rt::message("The query could not be saved.\n\n" + storeErrorText(s), displayText(text::kSaveCaption),
                rt::Icon::Exclamation);
    return false;
  }
  // saved_ takes the new description and query only once the store has accepted them.
  saved_ = q;
  return true;
}

std::optional<QString> Builder::run() {
  declare();
  w_.open();
  rt::setHelpContext(w_, kHelpContext);
  // A new, empty query starts on the field page, unless display text 170 is set to "1", which
  // opens it on the current query.
  const bool startOnFields =
      saved_.id == 0 && query_.isEmpty() && displayText(text::kFirstPage).trimmed() != "1";
  if (startOnFields)
    newCondition(Join::First);
  else
    showCurrent(0);

  while (w_.accept()) {
    const rt::Event& e = w_.event();
    // A new selection changes only which buttons apply.
    if (e.kind == rt::EventKind::NewSelection) {
      enableButtons();
      continue;
    }
    // A double click or Enter on a list.
    const bool listChoice = e.kind == rt::EventKind::AlertKey && e.key != rt::kMouseRight;
    if (listChoice && e.control == kQueryList) {
      changeCondition();
      continue;
    }
    if (listChoice && (e.control == kFieldList || e.control == kOperationList)) {
      next();
      continue;
    }
    // Any other event that is not a control's accept is ignored.
    if (e.kind != rt::EventKind::Accepted) continue;
    switch (e.control) {
      case kAnd:
        newCondition(Join::And);
        break;
      case kOr:
        newCondition(Join::Or);
        break;
      case kChange:
        changeCondition();
        break;
      case kDelete:
        deleteCondition();
        break;
      case kManual:
        show(Page::Manual);
        break;
      case kKind:
        // Choosing another radio swaps which value control is shown.
        showValueControls();
        break;
      case kNext:
        next();
        break;
      case kBack:
        back();
        break;
      case kFinish:
        // A finish that fails keeps the wizard open.
        if (finish()) return result_;
        break;
      case kCancel:
        return std::nullopt;
      default:
        break;
    }
  }
  // The window closed some other way, which counts as Cancel.
  return std::nullopt;
}

}  // namespace

std::optional<QString> BuildQuery(const FieldsQueue& queue, const QString& set, SavedQuery query,
                                  QueryStore* store) {
  // The Builder and its window exist only for this call.
  Builder builder(queue, set, std::move(query), store);
  return builder.run();
}

}  // namespace TCQW
