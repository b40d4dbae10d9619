/*
 * Runs an indexed file's reading, positioning and writing against an attached SQLite table
 * `<schema>.data`, whose `_pos` column is the record position and whose `_chg` column counts
 * changes to a record. Each File keeps its own State: the open flag, prepared statements cached
 * under string ids, the sequence point (key, From mode, position and key values) and a queue of
 * rows read ahead. Reads go from step() to query() and collect(), which build rows with readRow();
 * load() then copies a row into the buffer and moves the sequence point past it. Writes first pass
 * writable() and joinBatch() and then report to Database through noteWrite(). Read-ahead rows are
 * reused only while Database reports the schema unchanged since aheadGeneration.
 */
#include "platform/files/file.h"

#include <QDir>
#include <algorithm>

#include "platform/files/database.h"
#include "platform/files/file_state.h"
#include "platform/files/layout.h"

namespace files {

using detail::bind;
using detail::collect;
using detail::Database;
using detail::orderBy;
using detail::placeholders;
using detail::prepared;
using detail::readRow;
using detail::Row;
using detail::rowAt;
using detail::rowValue;
using detail::writable;

// The State is created before registerFile() receives it, so whatever registration keeps can use
// it at once.
File::File(Record& record, const char* label, const char* name, int version)
    : record_(record),
      label_(QString::fromLatin1(label)),
      name_(QString::fromLatin1(name)),
      version_(version),
      state_(std::make_unique<State>()) {
  detail::registerFile(this, *state_);
}

// Unregistering comes before close(), so the file is no longer listed while its statements are
// finalized and its schema is detached.
File::~File() {
  detail::unregisterFile(this);
  // Statements belong to the connection; a file still open at exit releases them.
  if (state_->open) close();
}

// Matches the bare name or the prefixed label, ignoring case, and returns the first hit in
// declaration order. Returns nullptr when neither matches.
Key* File::key(const QString& name) const {
  for (Key* k : keys_)
    if (k->name().compare(name, Qt::CaseInsensitive) == 0 ||
        k->label().compare(name, Qt::CaseInsensitive) == 0)
      return k;
  return nullptr;
}

std::vector<Key*> File::numberedKeys() const {
  std::vector<Key*> out;
  for (Key* k : keys_)
    if (k->isNumbered()) out.push_back(k);
  return out;
}

// Resolved against the working directory at the time of the call, so changing that directory
// changes the path.
QString File::path() const {
  return QDir::current().absoluteFilePath(name_ + ".tps");
}

QString File::layout() const {
  return detail::layoutText(*this);
}

bool File::isOpen() const {
  return state_->open;
}

// --- statements --------------------------------------------------------------------------------

namespace detail {

// The open check comes first, so a closed read-only file reports kFileNotOpen rather than
// kAccessDenied.
Status writable(const File::State& s) {
  if (!s.open) return Status::error(kFileNotOpen);
  if (s.access == Access::ReadOnly) return Status::error(kAccessDenied);
  return Status::success();
}

// Only QString values are bound as text, and SQLITE_TRANSIENT has SQLite copy the bytes before `u`
// goes out of scope. Every other type is bound through toLongLong(), so an invalid QVariant is
// bound as 0.
void bind(sqlite3_stmt* st, int index, const QVariant& v) {
  if (v.typeId() == QMetaType::QString) {
    const QByteArray u = v.toString().toUtf8();
    sqlite3_bind_text(st, index, u.constData(), u.size(), SQLITE_TRANSIENT);
  } else {
    sqlite3_bind_int64(st, index, v.toLongLong());
  }
}

// The `sql` callback runs only on the first use of `id`, so each id must stand for exactly one SQL
// text. A cached statement is reset and cleared of bindings before it is handed out again. On a
// prepare failure the function returns nullptr and the caller reads Database::lastError().
sqlite3_stmt* prepared(File::State& s, const QString& id, const std::function<QString()>& sql) {
  auto it = s.statements.find(id);
  if (it != s.statements.end()) {
    sqlite3_reset(it->second);
    sqlite3_clear_bindings(it->second);
    return it->second;
  }
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v3(Database::instance().handle(), sql().toUtf8().constData(), -1,
                         SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    return nullptr;
  }
  s.statements[id] = st;
  return st;
}

// Column 0 is the position, column 1 the change counter, and column i+2 is field i of
// Record::all(). A NULL text column comes back as an empty string.
Row readRow(sqlite3_stmt* st, const Record& rec) {
  Row r;
  r.pos = sqlite3_column_int64(st, 0);
  r.change = sqlite3_column_int64(st, 1);
  const auto& all = rec.all();
  r.values.reserve(all.size());
  for (size_t i = 0; i < all.size(); ++i) {
    const int col = int(i) + 2;
    if (all[i]->isText()) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
      r.values.emplace_back(QString::fromUtf8(text, sqlite3_column_bytes(st, col)));
    } else {
      r.values.emplace_back(qlonglong(sqlite3_column_int64(st, col)));
    }
  }
  return r;
}

// Steps `st` to the end, appending up to `limit` rows; resets it so no read lock outlives the call.
Status collect(sqlite3_stmt* st, const Record& rec, int limit, std::vector<Row>* rows) {
  // Starting at SQLITE_DONE means a limit of 0 steps nothing and counts as success.
  int rc = SQLITE_DONE;
  while (int(rows->size()) < limit && (rc = sqlite3_step(st)) == SQLITE_ROW)
    rows->push_back(readRow(st, rec));
  // Stopping because the limit was reached is not a failure, even though rc still holds
  // SQLITE_ROW. With limit 1 and one row read, size 1 is not below 1, so the result is success and
  // no further step is made.
  const bool failed = int(rows->size()) < limit && rc != SQLITE_DONE;
  const Status s = failed ? Database::instance().lastError() : Status::success();
  sqlite3_reset(st);
  return s;
}

}  // namespace detail

namespace {}  // namespace

// --- positioning and reading -------------------------------------------------------------------

namespace {

// Maps the key's components to their indexes in Record::all() and caches the result per key. For
// example, all = {Artist, Title, Year} and key {Title, Artist} give {1, 0}. The returned reference
// lives in the State's map.
const std::vector<int>& columnsOf(File::State& s, const Record& rec, const Key& k) {
  auto it = s.componentColumns.find(&k);
  if (it != s.componentColumns.end()) return it->second;
  std::vector<int> cols;
  for (const Field* c : k.components()) {
    const auto& all = rec.all();
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i] == c) cols.push_back(int(i));
  }
  return s.componentColumns[&k] = cols;
}

// Takes the buffer's values in component order at the moment of the call, so later edits to the
// buffer do not move the start point.
std::vector<QVariant> bufferValues(const Key& k) {
  std::vector<QVariant> v;
  for (const Field* c : k.components())
    v.push_back(c->value());
  return v;
}

}  // namespace

// Dropping the read-ahead is needed because those rows belonged to the old order.
void File::set(const Key& key) {
  state_->key = &key;
  state_->from = From::Start;
  state_->ahead.clear();
}

void File::setFrom(const Key& key) {
  state_->key = &key;
  state_->from = From::Values;
  state_->values = bufferValues(key);
  state_->ahead.clear();
}

// A null key makes query() read in `_pos` order.
void File::setByPosition() {
  state_->key = nullptr;
  state_->from = From::Start;
  state_->ahead.clear();
}

Position File::position() const {
  return state_->current;
}

void File::stream() {
  state_->streaming = true;
}

// Commits only a batch this file opened itself. Streaming ends even when there was nothing to
// commit.
Status File::flush() {
  State& s = *state_;
  s.streaming = false;
  if (!s.batch) return Status::success();
  s.batch = false;
  return Database::instance().commit();
}

// Arms the watch; the next load() turns it into `watched`.
void File::watch() {
  state_->watchNext = true;
}

namespace {

// Fills the buffer from a row and makes it the current record and the sequence's new point.
void load(File& f, File::State& s, const Row& r) {
  // Relies on `r.values` holding one value per field, in Record::all() order.
  const auto& all = f.record().all();
  for (size_t i = 0; i < all.size(); ++i)
    all[i]->setValue(r.values[i]);
  s.current = r.pos;
  s.change = r.change;
  ++s.activity;
  if (s.watchNext) {
    s.watched = true;
    s.watchNext = false;
  }
  // From::After makes the next query exclude this record, so next() moves on instead of reading it
  // again.
  s.from = From::After;
  s.pos = r.pos;
  s.values.clear();
  // Keeps the record's key values so the next query can seek past them without reading the buffer,
  // which the caller may have edited.
  if (s.key)
    for (int c : columnsOf(s, f.record(), *s.key))
      s.values.push_back(r.values[c]);
}

// Reads up to `limit` rows from the sequence point in one direction, in key order.
Status query(File& f, File::State& s, bool forward, int limit, std::vector<Row>* rows) {
  const QString base = "SELECT " + detail::selectColumns(f) + " FROM " + s.schema + ".data WHERE ";
  const Key* k = s.key;
  const QString member = k ? detail::membership(*k) : QString();
  const QString keyId = k ? k->name() : QString("#");
  // Joins the key's membership condition with `cond`; when both are empty it yields "1", which
  // matches every row.
  const auto where = [&](const QString& cond) {
    QStringList parts;
    if (!member.isEmpty()) parts << member;
    if (!cond.isEmpty()) parts << cond;
    return parts.isEmpty() ? QString("1") : parts.join(" AND ");
  };
  const int n = k ? int(k->components().size()) : 0;
  const char* dir = forward ? "f" : "b";
  // After hitting an end, the opposite direction starts over: previous() after PastEnd uses
  // From::Start with a backward order and so reads the last record. The same direction returns no
  // rows, and step() turns that into kNoRecord again.
  From from = s.from;
  if (from == From::PastEnd) from = forward ? From::PastEnd : From::Start;
  if (from == From::BeforeStart) from = forward ? From::Start : From::BeforeStart;
  if (from == From::PastEnd || from == From::BeforeStart) return Status::success();
  if (!k && from == From::Values) from = From::Start;

  // The statement id carries the key and the direction, so every combination gets its own cached
  // statement.
  if (from == From::Start) {
    sqlite3_stmt* st = prepared(s, QString("start:%1:%2").arg(keyId, dir), [&] {
      return base + where("") + " ORDER BY " + orderBy(k, forward) + " LIMIT ?";
    });
    if (!st) return Database::instance().lastError();
    sqlite3_bind_int(st, 1, limit);
    return collect(st, f.record(), limit, rows);
  }
  // From::At comes from resetTo() and includes the record itself, which is why the comparison
  // becomes >= or <=.
  if (!k) {  // file order from a record
    const bool inclusive = from == From::At;
    const QString cmp = forward ? (inclusive ? ">=" : ">") : (inclusive ? "<=" : "<");
    sqlite3_stmt* st = prepared(s, QString("pos:%1:%2").arg(cmp, dir), [&] {
      return base + "_pos " + cmp + " ?" + " ORDER BY " + orderBy(nullptr, forward) + " LIMIT ?";
    });
    if (!st) return Database::instance().lastError();
    sqlite3_bind_int64(st, 1, s.pos);
    sqlite3_bind_int(st, 2, limit);
    return collect(st, f.record(), limit, rows);
  }
  // The row-value comparison finds the first record at or beyond the buffer's values in key order.
  if (from == From::Values) {
    const QString cmp = forward ? ">=" : "<=";
    sqlite3_stmt* st = prepared(s, QString("values:%1:%2").arg(keyId, dir), [&] {
      return base + where(rowValue(*k) + " " + cmp + " " + placeholders(n)) + " ORDER BY " +
             orderBy(k, forward) + " LIMIT ?";
    });
    if (!st) return Database::instance().lastError();
    for (int i = 0; i < n; ++i)
      bind(st, i + 1, s.values[i]);
    sqlite3_bind_int(st, n + 1, limit);
    return collect(st, f.record(), limit, rows);
  }
  // From a record: first the records with equal key values on the far side of its position (they
  // follow one another by position), then those strictly beyond its key values. Two index seeks.
  const bool inclusive = from == From::At;
  // This step is skipped only for a unique key read from After, since a unique key leaves no other
  // record with the same values. For example, reading forward from values (A, x) at position 7
  // first takes the (A, x) records with `_pos` > 7, then records beyond (A, x).
  if (!k->isUnique() || inclusive) {
    const QString cmp = forward ? (inclusive ? ">=" : ">") : (inclusive ? "<=" : "<");
    sqlite3_stmt* st = prepared(s, QString("ties:%1:%2:%3").arg(keyId, dir, cmp), [&] {
      QStringList eq;
      for (const Field* c : k->components())
        eq << detail::columnName(*c) + " = ?";
      return base + where(eq.join(" AND ") + " AND _pos " + cmp + " ?") + " ORDER BY " +
             (forward ? "_pos" : "_pos DESC") + " LIMIT ?";
    });
    if (!st) return Database::instance().lastError();
    for (int i = 0; i < n; ++i)
      bind(st, i + 1, s.values[i]);
    sqlite3_bind_int64(st, n + 1, s.pos);
    sqlite3_bind_int(st, n + 2, limit);
    const Status ties = collect(st, f.record(), limit, rows);
    // Stops here on an error or once the ties alone have filled the limit.
    if (!ties || int(rows->size()) >= limit) return ties;
  }
  const QString cmp = forward ? ">" : "<";
  sqlite3_stmt* st = prepared(s, QString("beyond:%1:%2").arg(keyId, dir), [&] {
    return base + where(rowValue(*k) + " " + cmp + " " + placeholders(n)) + " ORDER BY " +
           orderBy(k, forward) + " LIMIT ?";
  });
  if (!st) return Database::instance().lastError();
  for (int i = 0; i < n; ++i)
    bind(st, i + 1, s.values[i]);
  // Only the rows still missing are asked for: with a limit of 20 and 3 ties the query uses LIMIT
  // 17. collect() receives the full limit because it counts the rows already in the vector.
  sqlite3_bind_int(st, n + 1, limit - int(rows->size()));
  return collect(st, f.record(), limit, rows);
}

Status step(File& f, File::State& s, bool forward) {
  if (!s.open) return Status::error(kFileNotOpen);
  Database& db = Database::instance();
  // Rows read ahead are used only for the direction they were read in and only while nothing has
  // written to the schema since they were read.
  if (s.quickScan && !s.ahead.empty() && s.aheadForward == forward &&
      db.unchangedSince(s.schema, s.aheadGeneration)) {
    const Row r = std::move(s.ahead.front());
    s.ahead.pop_front();
    load(f, s, r);
    return Status::success();
  }
  s.ahead.clear();
  std::vector<Row> rows;
  // Without quick scan each step runs one query for one row.
  const Status st = query(f, s, forward, s.quickScan ? detail::kReadAhead : 1, &rows);
  if (!st) return st;
  if (rows.empty()) {
    // Records the end, so further calls in that direction return kNoRecord without seeking.
    s.from = forward ? From::PastEnd : From::BeforeStart;
    return Status::error(kNoRecord);
  }
  load(f, s, rows.front());
  s.ahead.assign(std::make_move_iterator(rows.begin() + 1), std::make_move_iterator(rows.end()));
  s.aheadForward = forward;
  s.aheadGeneration = db.generation();
  return Status::success();
}

}  // namespace

namespace detail {

// Every path sets `*status`. The single "at" statement is shared by get(), put(), remove(),
// stored() and resetTo().
std::optional<Row> rowAt(File& f, File::State& s, Position pos, Status* status) {
  sqlite3_stmt* st = prepared(s, "at", [&] {
    return "SELECT " + detail::selectColumns(f) + " FROM " + s.schema + ".data WHERE _pos = ?";
  });
  if (!st) {
    *status = Database::instance().lastError();
    return std::nullopt;
  }
  sqlite3_bind_int64(st, 1, pos);
  std::vector<Row> rows;
  *status = collect(st, f.record(), 1, &rows);
  if (!*status) return std::nullopt;
  if (rows.empty()) {
    *status = Status::error(kRecordNotFound);
    return std::nullopt;
  }
  return rows.front();
}

}  // namespace detail

Status File::next() {
  return step(*this, *state_, true);
}
Status File::previous() {
  return step(*this, *state_, false);
}

// When the file is closed or no record is at `pos`, the sequence falls back to the start of `key`.
// Otherwise From::At makes the next next() read that record itself. The lookup's status is
// dropped.
void File::resetTo(const Key& key, Position pos) {
  State& s = *state_;
  s.key = &key;
  s.ahead.clear();
  s.from = From::Start;
  if (!s.open) return;
  Status st;
  if (auto r = rowAt(*this, s, pos, &st)) {
    s.from = From::At;
    s.pos = pos;
    s.values.clear();
    for (int c : columnsOf(s, record_, key))
      s.values.push_back(r->values[c]);
  }
}

// The sequence point changes only on success; a failed get leaves the earlier position in place.
Status File::get(const Key& key) {
  State& s = *state_;
  if (!s.open) return Status::error(kFileNotOpen);
  // A key that does not hold the buffer yields kRecordNotFound without running a query.
  if (!key.holdsBuffer()) return Status::error(kRecordNotFound);
  sqlite3_stmt* st = prepared(s, "get:" + key.name(), [&] {
    QStringList eq;
    for (const Field* c : key.components())
      eq << detail::columnName(*c) + " = ?";
    const QString member = detail::membership(key);
    return "SELECT " + detail::selectColumns(*this) + " FROM " + s.schema + ".data WHERE " +
           (member.isEmpty() ? "" : member + " AND ") + eq.join(" AND ") + " ORDER BY " +
           orderBy(&key, true) + " LIMIT 1";
  });
  if (!st) return Database::instance().lastError();
  int i = 1;
  for (const Field* c : key.components())
    bind(st, i++, c->value());
  std::vector<Row> rows;
  const Status r = collect(st, record_, 1, &rows);
  if (!r) return r;
  if (rows.empty()) return Status::error(kRecordNotFound);
  s.key = &key;
  s.ahead.clear();
  load(*this, s, rows.front());
  return Status::success();
}

// Keeps the current key, so next() then continues along that key from the record read.
Status File::get(Position pos) {
  State& s = *state_;
  if (!s.open) return Status::error(kFileNotOpen);
  Status st;
  auto r = rowAt(*this, s, pos, &st);
  if (!r) return st;
  s.ahead.clear();
  load(*this, s, *r);
  return Status::success();
}

// --- writing -----------------------------------------------------------------------------------

namespace {

// After a constraint failure: the unique key whose value another record holds already.
Status duplicateOf(File& f, File::State& s, Position self) {
  for (const Key* k : f.keys()) {
    if (!k->isUnique() || !k->holdsBuffer()) continue;
    sqlite3_stmt* st = prepared(s, "dup:" + k->name(), [&] {
      QStringList eq;
      for (const Field* c : k->components())
        eq << detail::columnName(*c) + " = ?";
      const QString member = detail::membership(*k);
      return "SELECT _pos FROM " + s.schema + ".data WHERE " + (member.isEmpty() ? "" : member + " AND ") +
             eq.join(" AND ") + " AND _pos <> ? LIMIT 1";
    });
    // A key whose check cannot be prepared is skipped; if no key turns up a holder, the status has
    // no key label.
    if (!st) continue;
    int i = 1;
    for (const Field* c : k->components())
      bind(st, i++, c->value());
    sqlite3_bind_int64(st, i, self);
    const bool found = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_reset(st);
    if (found) {
      Status d = Status::error(kDuplicateKey);
      d.key = k->label();
      return d;
    }
  }
  return Status::error(kDuplicateKey);
}

Status writeFailure(File& f, File::State& s, Position self) {
  sqlite3* db = Database::instance().handle();
  // Masking with 0xff reduces an extended result code to its primary code, so every kind of
  // constraint error counts.
  if ((sqlite3_errcode(db) & 0xff) == SQLITE_CONSTRAINT) return duplicateOf(f, s, self);
  return Database::instance().lastError();
}

}  // namespace

namespace {

// A streaming file's first write opens the batch its writes share until the flush.
void joinBatch(File::State& s) {
  // A failed begin leaves `batch` false, and the writes are then committed one by one.
  Database& db = Database::instance();
  if (s.streaming && !s.batch && !db.inTransaction()) s.batch = db.begin(Database::kDefaultWaitMs).ok();
}

}  // namespace

// The position comes from SQLite's row id. The sequence point and the read-ahead are left as they
// were.
Status File::add() {
  State& s = *state_;
  if (Status w = writable(s); !w) return w;
  joinBatch(s);
  sqlite3_stmt* st = prepared(s, "add", [&] {
    QStringList cols;
    for (const Field* x : record_.all())
      cols << detail::columnName(*x);
    return "INSERT INTO " + s.schema + ".data(" + cols.join(", ") + ") VALUES" +
           placeholders(int(cols.size()));
  });
  if (!st) return Database::instance().lastError();
  int i = 1;
  for (const Field* x : record_.all())
    bind(st, i++, x->value());
  const int rc = sqlite3_step(st);
  sqlite3_reset(st);
  if (rc != SQLITE_DONE) return writeFailure(*this, s, 0);
  Database::instance().noteWrite(s.schema);
  ++s.activity;
  s.current = sqlite3_last_insert_rowid(Database::instance().handle());
  s.change = 0;
  return Status::success();
}

namespace {

// Writes the buffer's fields `columns` (indexes into Record::all()) to the current record, counting
// its change; `change` >= 0 also requires the stored change counter to be that. False when no row
// matched; the failure of the statement itself comes back in `failure`.
bool update(File& f, File::State& s, const std::vector<int>& columns, qint64 change, Status* failure) {
  // The id encodes the check and the column list, so each distinct set of changed columns gets its
  // own cached statement. With no columns, only `_chg` is raised.
  QString id = change >= 0 ? "put:checked" : "put";
  for (int c : columns)
    id += ":" + QString::number(c);
  const auto& all = f.record().all();
  sqlite3_stmt* st = prepared(s, id, [&] {
    QStringList sets;
    for (int c : columns)
      sets << detail::columnName(*all[c]) + " = ?";
    sets << "_chg = _chg + 1";
    return "UPDATE " + s.schema + ".data SET " + sets.join(", ") + " WHERE _pos = ?" +
           (change >= 0 ? " AND _chg = ?" : "");
  });
  if (!st) {
    *failure = Database::instance().lastError();
    return false;
  }
  int i = 1;
  for (int c : columns)
    bind(st, i++, all[c]->value());
  sqlite3_bind_int64(st, i++, s.current);
  if (change >= 0) sqlite3_bind_int64(st, i, change);
  const int rc = sqlite3_step(st);
  sqlite3_reset(st);
  if (rc != SQLITE_DONE) {
    *failure = writeFailure(f, s, s.current);
    return false;
  }
  return sqlite3_changes(Database::instance().handle()) != 0;
}

// Texts compare as strings and every other field as a 64-bit integer, matching how bind() stores
// them.
bool sameValue(const Field& f, const QVariant& stored) {
  return f.isText() ? f.value().toString() == stored.toString()
                    : f.value().toLongLong() == stored.toLongLong();
}

}  // namespace

// A rewrite stores exactly the buffer, but writes only the fields that differ from the stored
// record: a key none of whose fields changed is left alone, which is what makes a run that rewrites
// every record of a large file affordable. Should another station change the record between the
// look and the write, the whole buffer is written after all.
Status File::put() {
  State& s = *state_;
  if (Status w = writable(s); !w) return w;
  joinBatch(s);
  // Position 0 means the buffer holds no record: none was read, or the last one was removed.
  if (s.current == 0) return Status::error(kNoRecord);
  Status status;
  const std::optional<Row> stored = rowAt(*this, s, s.current, &status);
  if (!stored) return status;
  // The watch check comes before any write, so a record changed elsewhere is left untouched.
  if (s.watched && stored->change != s.change) return Status::error(kChangedByOther);
  const auto& all = record_.all();
  std::vector<int> changed;
  for (size_t i = 0; i < all.size(); ++i)
    if (!sameValue(*all[i], stored->values[i])) changed.push_back(int(i));
  Database& db = Database::instance();
  // Sampled before this write, so the write itself does not count as a foreign change.
  const bool aheadFresh = db.unchangedSince(s.schema, s.aheadGeneration);
  // The update raises `_chg` by one, so this is the counter the record carries afterwards.
  qint64 change = stored->change + 1;
  // The first attempt matches only while `_chg` still equals what rowAt() just read. If another
  // writer slipped in between, no row matches and every field is written instead, checked against
  // the watched counter only when watching.
  if (!update(*this, s, changed, stored->change, &status)) {
    if (!status) return status;
    std::vector<int> every(all.size());
    for (size_t i = 0; i < all.size(); ++i)
      every[i] = int(i);
    if (!update(*this, s, every, s.watched ? s.change : -1, &status)) {
      if (!status) return status;
      Status gone;
      // Tells a record that is still there but changed apart from one that was deleted.
      const bool exists = rowAt(*this, s, s.current, &gone).has_value();
      return Status::error(exists ? kChangedByOther : kRecordNotFound);
    }
    changed = every;
    change = s.change + 1;
  }
  db.noteWrite(s.schema);
  ++s.activity;
  s.change = change;
  // The records read ahead lie beyond this one in the sequence's order; they stay valid as long as
  // this record kept its place in that order.
  bool keptPlace = true;
  // A changed key column may move the record within the order, so the rows already read ahead
  // could then be out of sequence.
  if (s.key)
    for (int c : columnsOf(s, record_, *s.key))
      keptPlace = keptPlace && std::find(changed.begin(), changed.end(), c) == changed.end();
  // Re-stamping the generation keeps this file's own write from discarding its read-ahead.
  if (aheadFresh && keptPlace) s.aheadGeneration = db.generation();
  return Status::success();
}

Status File::remove() {
  State& s = *state_;
  if (Status w = writable(s); !w) return w;
  joinBatch(s);
  if (s.current == 0) return Status::error(kNoRecord);
  // Without a watch the delete is unconditional.
  const bool checked = s.watched;
  sqlite3_stmt* st = prepared(s, checked ? "delete:watched" : "delete", [&] {
    return "DELETE FROM " + s.schema + ".data WHERE _pos = ?" + (checked ? " AND _chg = ?" : "");
  });
  if (!st) return Database::instance().lastError();
  sqlite3_bind_int64(st, 1, s.current);
  if (checked) sqlite3_bind_int64(st, 2, s.change);
  const int rc = sqlite3_step(st);
  sqlite3_reset(st);
  if (rc != SQLITE_DONE) return Database::instance().lastError();
  Database::instance().noteWrite(s.schema);
  ++s.activity;
  // The write and the activity are counted before it is known whether a row went.
  if (sqlite3_changes(Database::instance().handle()) == 0) {
    Status gone;
    const bool exists = rowAt(*this, s, s.current, &gone).has_value();
    return Status::error(exists ? kChangedByOther : kRecordNotFound);
  }
  // The sequence point keeps the deleted record's values, so next() continues from where it stood.
  s.current = 0;
  s.watched = false;
  return Status::success();
}

// --- keys --------------------------------------------------------------------------------------

Key::Key(File* file, const char* name, std::initializer_list<Field*> components, unsigned attributes,
         const char* description)
    : file_(file),
      name_(QString::fromLatin1(name)),
      label_(file->prefix() + ":" + QString::fromLatin1(name)),
      description_(description ? QString::fromUtf8(description) : QString()),
      components_(components),
      attributes_(attributes) {
  // Keys are listed in declaration order, which is the order key(), numberedKeys() and
  // duplicateOf() search in.
  file->addKey(this);
}

// This constructor does not call addKey(), so the key stays out of keys() and out of the duplicate
// search.
Key::Key(File& file, std::vector<Field*> components)
    : file_(&file),
      name_("order"),
      label_(file.prefix() + ":order"),
      components_(std::move(components)),
      attributes_(kDuplicates) {}

// Only an optional key can fail to hold the buffer: it does so when its first component is blank.
// An optional key with no components still holds it.
bool Key::holdsBuffer() const {
  return !isOptional() || components_.empty() || !components_.front()->isBlank();
}

}  // namespace files
