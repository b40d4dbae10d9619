/*
 * Reads a file's records in key order through SQL queries the view builds and keeps as prepared
 * statements. forward() and backward() mirror the anchor for a descending view and call read().
 * read() pages through fetch() in batches, loads each row into the record's fields and the file
 * state, applies the test filter, and re-anchors after the last row of each batch. fetch() turns
 * an anchor into one query from an edge or from key values, or into two queries from a record: its
 * ties by position, then the rows beyond its values. Cached statements are dropped whenever the
 * range length or the condition text changes, because both alter the SQL.
 */
#include "platform/files/view.h"

#include <sqlite3.h>

#include "platform/files/database.h"
#include "platform/files/file_state.h"
#include "platform/files/layout.h"

namespace files {

struct ViewRow : detail::Row {};

namespace {

using detail::Database;

// Finds each key component's index in the record's field list by pointer identity. A component
// that is not among the fields adds no index.
std::vector<int> componentColumns(const File& f, const Key& k) {
  std::vector<int> cols;
  const auto& all = f.record().all();
  for (const Field* c : k.components())
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i] == c) cols.push_back(int(i));
  return cols;
}

}  // namespace

View::View(File& file, const Key& key) : file_(file), key_(key) {}

View::~View() {
  dropStatements();
}

// Finalizes every cached statement. It is called whenever the SQL that a cached id stands for
// would change, and on destruction.
void View::dropStatements() {
  for (auto& [id, st] : statements_)
    sqlite3_finalize(st);
  statements_.clear();
}

void View::setRange(std::vector<QVariant> values) {
  // Values beyond the key's component count are dropped, so the range never fixes more columns
  // than the key has.
  if (values.size() > key_.components().size()) values.resize(key_.components().size());
  // The range length decides how many "= ?" terms and free columns the SQL holds. A new range of
  // the same length reuses the statements, because the values are bound afresh on each fetch.
  if (values.size() != range_.size()) dropStatements();
  range_ = std::move(values);
}

void View::setCondition(const QString& sql, std::vector<QVariant> parameters) {
  // Only a different condition text invalidates the cache; new parameters are simply bound on the
  // next fetch.
  if (sql != condition_) dropStatements();
  condition_ = sql;
  parameters_ = std::move(parameters);
}

void View::setTest(std::function<bool()> keep) {
  test_ = std::move(keep);
}

void View::clearFilter() {
  setCondition(QString(), {});
  test_ = nullptr;
}

View::Anchor View::anchorOfBuffer(Anchor::Kind kind) const {
  Anchor a;
  a.kind = kind;
  for (const Field* c : key_.components())
    a.values.push_back(c->value());
  a.pos = file_.position();
  return a;
}

// Statements are cached by `id` alone, and the `sql` passed for a cached id is not looked at, so
// every id must encode whatever changes the SQL. A reused statement is reset and its bindings
// cleared, so the caller binds every parameter anew. A failed prepare returns null and leaves the
// error on the connection for lastError().
sqlite3_stmt* View::statement(const QString& id, const QString& sql) {
  auto it = statements_.find(id);
  if (it != statements_.end()) {
    sqlite3_reset(it->second);
    sqlite3_clear_bindings(it->second);
    return it->second;
  }
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v3(Database::instance().handle(), sql.toUtf8().constData(), -1,
                         SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    return nullptr;
  }
  statements_[id] = st;
  return st;
}

// Appends at most `limit` rows to `rows`, starting from `from`, in key order or its reverse.
Status View::fetch(bool forward, const Anchor& from, int limit, std::vector<ViewRow>* rows) {
  File::State& s = *file_.state_;
  if (!s.open) return Status::error(kFileNotOpen);
  const auto& comps = key_.components();
  const int n = int(comps.size());
  // The parts every query of this view shares: membership of an optional key, the range, the filter.
  QStringList shared;
  if (const QString m = detail::membership(key_); !m.isEmpty()) shared << m;
  for (size_t i = 0; i < range_.size(); ++i)
    shared << detail::columnName(*comps[i]) + " = ?";
  if (!condition_.isEmpty()) shared << "(" + condition_ + ")";
  // Parameters are numbered in the order their terms appear in WHERE: range values first, then the
  // condition's parameters, then anchor values, then the limit.
  const auto bindShared = [&](sqlite3_stmt* st, int* at) {
    for (const QVariant& v : range_)
      detail::bind(st, (*at)++, v);
    for (const QVariant& v : parameters_)
      detail::bind(st, (*at)++, v);
  };
  const QString base = "SELECT " + detail::selectColumns(file_) + " FROM " + s.schema + ".data WHERE ";
  const QString order = " ORDER BY " + detail::orderBy(&key_, forward) + " LIMIT ?";
  const auto where = [&](const QString& anchor) {
    QStringList parts = shared;
    if (!anchor.isEmpty()) parts << anchor;
    // With no terms at all the WHERE clause becomes "1", which keeps every row.
    return parts.isEmpty() ? QString("1") : parts.join(" AND ");
  };
  // The direction goes into every statement id, because the comparison operators and ORDER BY
  // differ per direction.
  const char* dir = forward ? "f" : "b";
  // The range fixes the first components; anchors compare the rest, so that the engine seeks within
  // the range instead of walking it from its start.
  const int fixed = int(range_.size());
  QStringList freeColumns;
  for (int i = fixed; i < n; ++i)
    freeColumns << detail::columnName(*comps[i]);
  // Comparing the free columns as one row value orders them lexicographically, as the key does.
  // Example: key (media, track) with range [3] gives the free row (track), and a forward Values
  // anchor {3, 5} asks for media = 3 AND (track) >= (?) with 5 bound.
  const QString freeRow = "(" + freeColumns.join(", ") + ")";
  const QString freeMarks = detail::placeholders(n - fixed);
  // Indexes the anchor's values by component position, so an anchor that compares free columns
  // must carry a value for every component of the key.
  const auto bindFree = [&](sqlite3_stmt* st, int* at) {
    for (int i = fixed; i < n; ++i)
      detail::bind(st, (*at)++, from.values.at(i));
  };

  Anchor::Kind kind = from.kind;
  // Outside its own direction, Before or After includes the anchor record itself and is read as
  // At.
  if (kind == Anchor::Before && forward) kind = Anchor::At;
  if (kind == Anchor::After && !forward) kind = Anchor::At;
  // Reading backward from the start, or forward from the end, finds nothing and succeeds with no
  // rows.
  if ((kind == Anchor::Start && !forward) || (kind == Anchor::End && forward)) return Status::success();

  if (kind == Anchor::Start || kind == Anchor::End || kind == Anchor::Values) {
    // When the range fixes every component, no column is left to compare, so a Values anchor reads
    // like an edge query over the range. The two keep separate ids because their SQL differs.
    const bool values = kind == Anchor::Values && fixed < n;
    const QString cmp = forward ? ">=" : "<=";
    sqlite3_stmt* st =
        statement(QString("%1:%2").arg(values ? "values" : "edge", dir),
                  base + where(values ? freeRow + " " + cmp + " " + freeMarks : QString()) + order);
    if (!st) return Database::instance().lastError();
    int at = 1;
    bindShared(st, &at);
    if (values) bindFree(st, &at);
    sqlite3_bind_int(st, at, limit);
    std::vector<detail::Row> got;
    const Status r = detail::collect(st, file_.record(), limit, &got);
    for (auto& g : got)
      rows->push_back(ViewRow{std::move(g)});
    return r;
  }
  // From a record: its equals on the far side of its position, then the records beyond its values.
  const bool inclusive = kind == Anchor::At;
  // Ties share the anchor's free values and differ only by position. At includes the anchor's own
  // position; After and Before exclude it. The operator is part of the id because it changes the
  // SQL.
  const QString tieCmp = forward ? (inclusive ? ">=" : ">") : (inclusive ? "<=" : "<");
  QStringList eq;
  for (const QString& c : freeColumns)
    eq << c + " = ?";
  eq << "_pos " + tieCmp + " ?";
  sqlite3_stmt* ties =
      statement(QString("ties:%1:%2").arg(dir, tieCmp), base + where(eq.join(" AND ")) + " ORDER BY " +
                                                            (forward ? "_pos" : "_pos DESC") + " LIMIT ?");
  if (!ties) return Database::instance().lastError();
  int at = 1;
  bindShared(ties, &at);
  bindFree(ties, &at);
  sqlite3_bind_int64(ties, at++, from.pos);
  sqlite3_bind_int(ties, at, limit);
  std::vector<detail::Row> got;
  Status r = detail::collect(ties, file_.record(), limit, &got);
  // The second query runs only when the ties left room and some column is free. Example: with
  // limit 10 and 3 ties found, "beyond" is bound with a limit of 7.
  if (r && int(got.size()) < limit && fixed < n) {
    const QString cmp = forward ? ">" : "<";
    sqlite3_stmt* beyond =
        statement(QString("beyond:%1").arg(dir), base + where(freeRow + " " + cmp + " " + freeMarks) + order);
    if (!beyond) return Database::instance().lastError();
    at = 1;
    bindShared(beyond, &at);
    bindFree(beyond, &at);
    sqlite3_bind_int(beyond, at, limit - int(got.size()));
    r = detail::collect(beyond, file_.record(), limit, &got);  // up to `limit` rows in all
  }
  for (auto& g : got)
    rows->push_back(ViewRow{std::move(g)});
  return r;
}

// Succeeds even when fewer than `count` rows exist. `read` receives the number of rows handed to
// `row`, also on failure.
Status View::read(bool forward, const Anchor& from, int count, const std::function<void()>& row, int* read) {
  File::State& s = *file_.state_;
  const std::vector<int> keyColumns = componentColumns(file_, key_);
  const auto& all = file_.record().all();
  int done = 0;
  Anchor a = from;
  while (done < count) {
    // A test filter may pass over many records for each one it keeps: read ahead in batches.
    const int batch = test_ ? qMax(count - done, detail::kReadAhead) : count - done;
    std::vector<ViewRow> rows;
    const Status st = fetch(forward, a, batch, &rows);
    if (!st) {
      if (read) *read = done;
      return st;
    }
    for (const ViewRow& r : rows) {
      for (size_t i = 0; i < all.size(); ++i)
        all[i]->setValue(r.values[i]);
      s.current = r.pos;
      s.change = r.change;
      ++s.activity;
      if (test_ && !test_()) continue;
      row();
      if (++done == count) break;
    }
    // A batch shorter than asked for means the view is exhausted. Otherwise the next query starts
    // just past the last row fetched, by its key values and position, whether or not the test kept
    // that row.
    if (int(rows.size()) < batch || done == count) break;
    const ViewRow& last = rows.back();
    a.kind = forward ? Anchor::After : Anchor::Before;
    a.values.clear();
    for (int c : keyColumns)
      a.values.push_back(last.values[c]);
    a.pos = last.pos;
  }
  if (read) *read = done;
  return Status::success();
}

// Reading a descending view forward is reading its key backward from the mirrored anchor.
View::Anchor View::inKeyOrder(const Anchor& from) const {
  // Values and At keep their kind, because a locator or a record includes itself in either
  // direction.
  if (!descending_) return from;
  Anchor a = from;
  switch (from.kind) {
    case Anchor::Start:
      a.kind = Anchor::End;
      break;
    case Anchor::End:
      a.kind = Anchor::Start;
      break;
    case Anchor::After:
      a.kind = Anchor::Before;
      break;
    case Anchor::Before:
      a.kind = Anchor::After;
      break;
    default:
      break;
  }
  return a;
}

Status View::forward(const Anchor& from, int count, const std::function<void()>& row, int* read) {
  return this->read(!descending_, inKeyOrder(from), count, row, read);
}

Status View::backward(const Anchor& from, int count, const std::function<void()>& row, int* read) {
  return this->read(descending_, inKeyOrder(from), count, row, read);
}

}  // namespace files
