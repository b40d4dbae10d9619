// The store of saved queries: one data file of the indexed-file driver, named by TCQW::FileName and
// kept beside the program's own files (internal to the pack, except its declaration, which the
// repair utility uses to know the file).
//
// A saved query is a row for the query itself (element 0: its query set, number, description and
// filter text, and whether it was written by hand) and one row for each of its conditions (elements
// 1, 2, ... in order), all under the query set's name and the query's number.
//
//   KeyQuery        SetName, QueryID, Element     unique: a query's rows in order
//   KeyDescription  SetName, Element, Description a set's queries (element 0) by description
#pragma once

#include <QString>
#include <vector>

#include "platform/files/file.h"
#include "platform/querywizard/query.h"

namespace TCQW {

struct SavedQueryRecord : files::Record {
  SavedQueryRecord() : Record("QRY") {}
  files::String<30> SetName{this, "SetName"};
  files::Long QueryID{this, "QueryID"};
  files::Long Element{this, "Element"};
  files::String<80> Description{this, "Description"};  // element 0
  files::Byte Manual{this, "Manual"};                  // element 0: the filter was written by hand
  files::Byte Join{this, "Join"};                      // a condition's Join
  files::String<60> Field{this, "Field"};
  files::String<40> FieldDescription{this, "FieldDescription"};
  files::Byte Operation{this, "Operation"};
  files::Byte ValueKind{this, "ValueKind"};
  files::Byte AbsoluteValue{this, "AbsoluteValue"};
  files::Byte CaseSensitive{this, "CaseSensitive"};
  files::Memo<1024> Value{this, "Value"};
  files::Memo<1024> Filter{this, "Filter"};  // element 0: the filter as last saved
};

namespace detail {
struct SavedQueryBuffer {
  SavedQueryRecord buf;
};
}  // namespace detail

// The store's declaration under the base name `name`; its buffer is its own.
class SavedQueriesFile : private detail::SavedQueryBuffer, public files::File {
 public:
  explicit SavedQueriesFile(const QString& name);
  SavedQueryRecord& rec() { return buf; }
  files::Key KeyQuery{this, "KeyQuery", {&buf.SetName, &buf.QueryID, &buf.Element}, files::kUnique};
  files::Key KeyDescription{
      this, "KeyDescription", {&buf.SetName, &buf.Element, &buf.Description}, files::kDuplicates};
};

struct SavedQuery {
  qint32 id = 0;  // 0: not saved
  QString description;
  Query query;
};

struct SavedQueryEntry {
  qint32 id = 0;
  QString description;
};

// The store for one run of the wizard: opened through the program's access when made, closed when
// it goes. Not copyable.
class QueryStore {
 public:
  QueryStore();
  ~QueryStore();
  QueryStore(const QueryStore&) = delete;
  QueryStore& operator=(const QueryStore&) = delete;

  bool isOpen() const { return open_; }

  // The set's saved queries by description.
  files::Status list(const QString& set, std::vector<SavedQueryEntry>* out);
  // kRecordNotFound when the query is gone.
  files::Status load(const QString& set, qint32 id, SavedQuery* out);
  // A query with id 0 is numbered and added (its id set); another replaces the saved one of its id.
  // `filter` is kept with it. One transaction: all or nothing.
  files::Status save(const QString& set, SavedQuery* query, const QString& filter);
  files::Status remove(const QString& set, qint32 id);

 private:
  bool open_ = false;
};

// The wording of a store error for the user: the driver's text and its code.
QString storeErrorText(const files::Status& s);

}  // namespace TCQW
