// The query wizard as the program's windows use it: the song fields each query set offers, a
// window's fields queue and filter buffer, and its two ways of calling the wizard.
//
//   WindowQuery query(kSongsQuerySet, SongQueryRows(SongQueryFields::WithCategoryAndMedia));
//   ...
//   if (query.search()) browse.setSearch(query.filter());   // "&Search"
//   query.clear();                                          // "Reset Search"
//
// The names the rows offer must be bound for the window's filters: the song record's fields and
// memos, and CAT:Category and MED:Media where the rows offer them.
#pragma once

#include <QString>

#include "platform/querywizard/query_wizard.h"

// The base name of the saved-query store, KXVQUERY.tps beside the data files.
inline constexpr const char* kQueryStoreName = "KXVQUERY";

// The query sets: the songs browse and the song reports share theirs; the explore window has its own.
inline constexpr const char* kSongsQuerySet = "SONGS";
inline constexpr const char* kExploreQuerySet = "BROWSECANTORIX";

enum class SongQueryFields {
  WithCategoryAndMedia,  // the browses: the category's and the media's names, then the song's fields
  WithCategory,          // the report that prints the category
  SongsOnly,             // the other reports
};

// The fields queue's row text for the song fields of `which`.
QString SongQueryRows(SongQueryFields which);

// A window's use of the wizard: its fields queue, its query set and its filter buffer, for as long as
// the window is open. Made on the window's thread when the window opens.
class WindowQuery {
 public:
  // Fills the queue from `rows` and readies it for `set`. Rows that cannot be read are reported with
  // the pack's error number, and the window goes on without a usable wizard.
  WindowQuery(const QString& set, const QString& rows);
  WindowQuery(const WindowQuery&) = delete;
  WindowQuery& operator=(const WindowQuery&) = delete;

  // A browse's search: runs the wizard (report flag 0) on the calling thread; true when the user
  // finished with a query, which is then the filter. Cancelled, the filter stays as it was. Without a
  // usable wizard the failure is reported again and nothing runs.
  bool search();
  // A report's query (report flag 1): afterwards the filter is whatever the buffer holds, blank for
  // every record.
  void forReport();

  QString filter() const { return filter_.str(); }
  void clear() { filter_ = ""; }

 private:
  void reportFailure() const;

  QString set_;
  TCQW::FieldsQueue queue_;
  TCQW::FilterBuffer filter_;
  qint32 error_ = 0;
};
