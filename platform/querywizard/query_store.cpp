/*
 * Keeps saved queries in one indexed data file, as a header row (element 0) and one row per
 * condition. Every QueryStore shares one file declaration and a user count: the first store made
 * opens the file and the last one destroyed closes it, through the program's open and close when
 * setStoreAccess gave them. save and remove run in one transaction, committed only when every step
 * succeeded and rolled back otherwise.
 */
#include "platform/querywizard/query_store.h"

#include <QFile>
#include <functional>
#include <memory>

#include "platform/files/transaction.h"
#include "platform/files/view.h"

namespace TCQW {
namespace {

using Anchor = files::View::Anchor;

constexpr int kWaitMs = 2000;      // for other programs' locks while saving
constexpr int kAllRows = 1000000;  // more rows than a query set or a query ever has

std::function<bool(files::File&)> storeOpen;
std::function<void(files::File&)> storeClose;
// Wizards running at once on several threads share the store: the first opens it, the last closes it.
int storeUsers = 0;

// A missing file is created first; a failed create or open leaves the store unopened.
bool openPlainly(files::File& f) {
  if (!QFile::exists(f.path()) && !f.create()) return false;
  return f.open().ok();
}

// The pack's one declaration of the store, under the name FileName gives it when the first wizard
// runs (declared again when the name changed and nobody has the file open); the pack's own name
// while FileName is blank.
SavedQueriesFile& storeFile() {
  static std::unique_ptr<SavedQueriesFile> file;
  const QString name = FileName.isBlank() ? QString("QWIZARD") : FileName.str();
  // The declaration is replaced only when the name changed and the old file is closed, so an open
  // file is never swapped under a running wizard.
  if (!file || (file->name() != name && !file->isOpen())) file = std::make_unique<SavedQueriesFile>(name);
  return *file;
}

// Deletes every row of the query; part of the caller's transaction.
files::Status removeRows(SavedQueriesFile& f, const QString& set, qint32 id) {
  files::View rows(f, f.KeyQuery);
  rows.setRange({set, qlonglong(id)});
  std::vector<files::Position> found;
  // Positions are gathered during the walk and rows deleted only after it; a failed walk or delete
  // stops the rest.
  files::Status s = rows.forward({Anchor::Start}, kAllRows, [&] { found.push_back(f.position()); });
  for (files::Position pos : found) {
    if (!s) break;
    s = f.get(pos);
    if (s) s = f.remove();
  }
  return s;
}

files::Status nextId(SavedQueriesFile& f, const QString& set, qint32* id) {
  files::View queries(f, f.KeyQuery);
  queries.setRange({set});
  *id = 1;
  // Reads only the set's last row in key order, which carries the highest QueryID, and adds 1. A
  // highest id of 7 gives 8; an empty set keeps 1.
  return queries.backward({Anchor::End}, 1, [&] { *id = f.rec().QueryID + 1; });
}

files::Status addRows(SavedQueriesFile& f, const QString& set, const SavedQuery& q, const QString& filter) {
  SavedQueryRecord& r = f.rec();
  r.clear();
  r.SetName = set;
  r.QueryID = q.id;
  r.Element = 0;
  r.Description = q.description;
  r.Manual = q.query.manual ? 1 : 0;
  r.Filter = filter;
  files::Status s = f.add();
  // Conditions take elements 1, 2, ... in their order, so load rebuilds them in the same order;
  // three conditions give elements 0 to 3.
  int element = 0;
  for (const Condition& c : q.query.conditions) {
    if (!s) break;
    r.clear();
    r.SetName = set;
    r.QueryID = q.id;
    r.Element = ++element;
    r.Join = int(c.join);
    r.Field = c.field;
    r.FieldDescription = c.fieldDescription;
    r.Operation = c.operation;
    r.ValueKind = int(c.kind);
    r.Value = c.value;
    r.AbsoluteValue = c.absolute ? 1 : 0;
    r.CaseSensitive = c.caseSensitive ? 1 : 0;
    s = f.add();
  }
  return s;
}

}  // namespace

SavedQueriesFile::SavedQueriesFile(const QString& name)
    : File(buf, "SavedQueries", name.toLatin1().constData(), 1) {}

void setStoreAccess(std::function<bool(files::File&)> open, std::function<void(files::File&)> close) {
  storeOpen = std::move(open);
  storeClose = std::move(close);
}

QueryStore::QueryStore() {
  if (storeUsers == 0) {
    files::File& f = storeFile();
    // On a failed open the count stays and open_ stays false, so isOpen reports the failure and
    // the destructor does nothing.
    if (!(storeOpen ? storeOpen(f) : openPlainly(f))) return;
  }
  ++storeUsers;
  open_ = true;
}

QueryStore::~QueryStore() {
  // Only a store that opened counts down, and the file is closed when the count reaches 0.
  if (!open_ || --storeUsers > 0) return;
  if (storeClose)
    storeClose(storeFile());
  else
    storeFile().close();
}

files::Status QueryStore::list(const QString& set, std::vector<SavedQueryEntry>* out) {
  SavedQueriesFile& f = storeFile();
  files::View queries(f, f.KeyDescription);
  queries.setRange({set, qlonglong(0)});
  out->clear();
  return queries.forward({Anchor::Start}, kAllRows, [&] {
    out->push_back({f.rec().QueryID, f.rec().Description.str()});
  });
}

files::Status QueryStore::load(const QString& set, qint32 id, SavedQuery* out) {
  SavedQueriesFile& f = storeFile();
  const SavedQueryRecord& r = f.rec();
  files::View rows(f, f.KeyQuery);
  rows.setRange({set, qlonglong(id)});
  SavedQuery q;
  bool found = false;
  const files::Status s = rows.forward({Anchor::Start}, kAllRows, [&] {
    // Without a header row the query is reported as not found, even when condition rows exist.
    if (r.Element == 0) {
      found = true;
      q.id = id;
      q.description = r.Description;
      q.query.manual = r.Manual != 0;
      if (q.query.manual) q.query.manualFilter = r.Filter;
      return;
    }
    Condition c;
    c.join = Join(int(r.Join));
    c.field = r.Field;
    c.fieldDescription = r.FieldDescription;
    c.operation = r.Operation;
    c.kind = ValueKind(int(r.ValueKind));
    c.value = r.Value;
    c.absolute = r.AbsoluteValue != 0;
    c.caseSensitive = r.CaseSensitive != 0;
    q.query.conditions.push_back(c);
  });
  if (!s) return s;
  if (!found) return files::Status::error(files::kRecordNotFound);
  *out = std::move(q);
  return s;
}

files::Status QueryStore::save(const QString& set, SavedQuery* query, const QString& filter) {
  SavedQueriesFile& f = storeFile();
  if (files::Status s = files::beginTransaction(kWaitMs, {&f}); !s) return s;
  SavedQuery q = *query;
  // An existing query's rows are removed first so addRows writes them anew under the same id.
  files::Status s = q.id == 0 ? nextId(f, set, &q.id) : removeRows(f, set, q.id);
  if (s) s = addRows(f, set, q, filter);
  if (s)
    s = files::commit();  // a failed commit rolls back
  else
    files::rollback();
  // The caller's query takes its new id only after a successful commit.
  if (s) *query = q;
  return s;
}

files::Status QueryStore::remove(const QString& set, qint32 id) {
  SavedQueriesFile& f = storeFile();
  if (files::Status s = files::beginTransaction(kWaitMs, {&f}); !s) return s;
  files::Status s = removeRows(f, set, id);
  if (s)
    s = files::commit();
  else
    files::rollback();
  return s;
}

QString storeErrorText(const files::Status& s) {
  // Driver errors show the driver's own text and code; others show the status text, or the code's
  // standard text when that is empty.
  if (s.code == files::kDriverError) return QString("%1 (%2)").arg(s.driverText).arg(s.driverCode);
  return QString("%1 (%2)").arg(s.text.isEmpty() ? files::errorText(s.code) : s.text).arg(s.code);
}

}  // namespace TCQW
