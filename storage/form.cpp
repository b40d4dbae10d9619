/*
 * Runs the steps every record form shares around a procedure's own code. The constructor moves the
 * program-wide request into request_ and clears the globals; remember() snapshots the incoming
 * record, number() adds a provisional record for an insert, and complete() writes the record.
 * finish(), called by the destructor, removes a provisional record that was never completed, saves
 * the window position and publishes the response. lastSavedRecords() holds one snapshot per
 * procedure for the run and feeds the ditto key.
 */
#include "storage/form.h"

#include <algorithm>

#include "platform/runtime/control.h"
#include "storage/auto_number.h"
#include "storage/integrity.h"
#include "storage/messages.h"
#include "storage/requests.h"
#include "storage/window_layout.h"

namespace {

// By the procedure of the form that saved it: each form recalls its own last record.
std::map<QString, files::Record::Snapshot>& lastSavedRecords() {
  // A function-local static: it lives for the whole run and is shared by every Form opened with
  // the same procedure.
  static std::map<QString, files::Record::Snapshot> saved;
  return saved;
}

const int kDittoKey = QKeyCombination(Qt::ControlModifier, Qt::Key_Apostrophe).toCombined();

}  // namespace

Form::Form(files::File& file, const QString& procedure, const std::vector<files::File*>& files,
           bool numberOnInsert)
    : file_(file), procedure_(procedure), numberOnInsert_(numberOnInsert) {
  // The globals are reset at once: GlobalRequest reads NoRequest until something sets it again,
  // and GlobalResponse holds only what finish() later writes.
  request_ = GlobalRequest;
  GlobalRequest = NoRequest;
  GlobalResponse = NoResponse;
  // SelectRecord becomes an insert with copy_ set; the record buffer is not cleared here, so the
  // caller's values stay in it.
  if (request_ == SelectRecord) {
    request_ = InsertRecord;
    copy_ = true;
  }
  files_.emplace(files);
}

Form::~Form() {
  finish();
  if (window_) window_->close();
  files_.reset();
}

void Form::remember() {
  original_ = file_.record().snapshot();
  const files::Position pos = file_.position();
  // Only a change with a nonzero position is watched and reread; every other request just keeps
  // the snapshot.
  if (!isChange() || pos == 0) return;
  // Watched from here, a change another station makes while the form is open is not overwritten:
  // the update routine reports it and shows the other station's record instead. The caller's
  // buffer stays as it was handed over.
  file_.watch();
  // get() reloads the stored record into the buffer, and restoring the snapshot puts back what the
  // caller handed over.
  if (file_.get(pos)) file_.record().restore(original_);
}

bool Form::changed() const {
  return !file_.record().equals(original_);
}

bool Form::number() {
  // Without numbering, no record is added and provisional_ stays 0, so complete() will use add().
  if (!numberOnInsert_) return true;
  if (!NumberAndAdd(file_)) {
    response_ = RequestCancelled;
    return false;
  }
  // A nonzero provisional_ makes finish() remove this record unless the response becomes
  // RequestCompleted.
  provisional_ = file_.position();
  return true;
}

void Form::erase() {
  // The response is cancelled first, so declining the confirmation or giving up on a retry leaves
  // it cancelled.
  response_ = RequestCancelled;
  if (StandardMessage(msg::kConfirmDelete) != rt::kOk) return;
  for (;;) {
    if (RIDelete(file_)) {
      response_ = RequestCompleted;
      return;
    }
    if (StandardMessage(msg::kDeleteRetry) != rt::kYes) return;
  }
}

rt::Window& Form::window(const rt::WindowDecl& decl) {
  if (!window_) window_ = std::make_unique<rt::Window>(decl);
  return *window_;
}

void Form::show() {
  rt::Window& w = *window_;
  w.open();
  RestoreWindowPosition(w, procedure_);
  ApplyDateFormat(w);
  w.alert(kDittoKey);
}

bool Form::handle(const rt::Event& e) {
  if (e.kind != rt::EventKind::AlertKey || e.key != kDittoKey || !window_) return false;
  // operator[] makes an empty snapshot for a procedure with none; the key is then consumed but
  // fills nothing.
  const files::Record::Snapshot& last = lastSavedRecords()[procedure_];
  rt::Control* c = window_->control(e.control);
  if (!c || !c->variable() || last.empty()) return true;
  // Once setDittoFields has been called, a control whose variable is not in the list is ignored.
  if (!dittoFields_.empty() &&
      std::find(dittoFields_.begin(), dittoFields_.end(), c->variable()) == dittoFields_.end())
    return true;
  const auto& all = file_.record().all();
  // Fields are matched by position: entry i of the snapshot belongs to all()[i], and positions
  // beyond the shorter of the two are skipped.
  for (size_t i = 0; i < all.size() && i < last.size(); ++i) {
    if (all[i] != c->variable()) continue;
    all[i]->setValue(last[i]);
    c->display();
  }
  return true;
}

bool Form::checkRanges(const std::vector<Range>& ranges) const {
  for (const Range& r : ranges) {
    // Bounds are inclusive and compared as 64-bit integers: with low 1 and high 12, a value of 0
    // shows the range "1 and 12" and moves the cursor. The check stops at the first failure.
    const qint64 v = r.field->value().toLongLong();
    if (v >= r.low && v <= r.high) continue;
    StandardMessage(msg::kRangeError,
                    {.field = r.name, .range = QString("%1 and %2").arg(r.low).arg(r.high)});
    if (window_)
      if (rt::Control* c = window_->control(r.control)) c->setFocus();
    return false;
  }
  return true;
}

Form::Outcome Form::complete(int firstField) {
  if (isInsert()) {
    // A provisional record is rewritten with put(); otherwise add() writes a new one. Success
    // clears provisional_, so finish() leaves the record alone.
    const files::Status s = provisional_ ? file_.put() : file_.add();
    if (s) provisional_ = 0;  // written: the record is the user's now
    if (!s) {
      if (s.code == files::kDuplicateKey) {
        const files::Key* k = file_.key(s.key);
        // Falls back to the raw key name when the file has no key by that name.
        StandardMessage(msg::kDuplicateKeyError, {.file = k ? k->description() : s.key});
      } else {
        StandardMessage(msg::kRecordInsertError, {.error = s});
      }
      if (window_)
        if (rt::Control* c = window_->control(firstField)) c->setFocus();
      return Outcome::Stay;
    }
  } else if (isChange() && changed()) {
    for (;;) {
      // The typed values are snapshotted before each try, because a Reread replaces the buffer
      // with the other station's record.
      const files::Record::Snapshot typed = file_.record().snapshot();
      const UpdateResult u = RIUpdate(file_, true);
      if (u == UpdateResult::Done) break;
      if (u == UpdateResult::Reread) {
        // The other station's record is shown; the ditto key brings back what the user typed.
        lastSavedRecords()[procedure_] = typed;
        // The reread record becomes the new original and is watched again, so the next save
        // compares against it.
        remember();
        if (window_) window_->display();
        return Outcome::Stay;
      }
      // Yes tries again, No cancels the form, and any other answer returns to it.
      const rt::Button answer = StandardMessage(msg::kUpdateRetry);
      if (answer == rt::kYes) continue;
      if (answer == rt::kNo) {
        response_ = RequestCancelled;
        return Outcome::Cancelled;
      }
      return Outcome::Stay;
    }
  }
  lastSavedRecords()[procedure_] = file_.record().snapshot();
  response_ = RequestCompleted;
  return Outcome::Completed;
}

void Form::finish() {
  // Not-found is the only failure not reported; the user's typing is put back into the buffer
  // whether or not the removal worked.
  if (provisional_ && response_ != RequestCompleted) {
    // The provisional record goes again; the buffer keeps what the user typed.
    const files::Record::Snapshot typed = file_.record().snapshot();
    files::Status s = file_.get(provisional_);
    if (s) s = file_.remove();
    if (!s && s.code != files::kRecordNotFound)
      StandardMessage(msg::kDeleteOperationError, {.file = file_.label(), .error = s});
    file_.record().restore(typed);
  }
  if (window_ && window_->isOpen()) SaveWindowPosition(*window_, procedure_);
  // A response that was never set (0) becomes RequestCancelled.
  GlobalResponse = response_ ? response_ : RequestCancelled;
}
