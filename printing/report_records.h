// The records a report prints: a view over the report's key, limited to a range of it and to what
// the filter keeps, read a page at a time and handed on one record at a time through the file's
// buffer.
//
// A range fixes the key's leading components (one category of the songs by category), so the run
// reads that stretch of the key and nothing else. A filter that SQL can express is evaluated by the
// engine as it walks the key; any other is tested on each record in the buffer, after `relate` has
// read the records joined to it (a song's category), so that it may name their fields too.
//
// The file's own sequence (set/next) is left alone. Records read ahead are copies of the moment they
// were read, never more than a page ahead of the one printed.
#pragma once

#include <QVariant>
#include <deque>
#include <functional>
#include <vector>

#include "platform/expr/expression.h"
#include "platform/files/view.h"

class ReportRecords {
 public:
  ReportRecords(files::File& file, const files::Key& key, std::vector<QVariant> range);
  ReportRecords(const ReportRecords&) = delete;
  ReportRecords& operator=(const ReportRecords&) = delete;

  // The filter, parsed over names that bind `file`'s fields; `relate` (may be empty) runs before it
  // is tested on a record. The filter must outlive the reading.
  void setFilter(const expr::Expression& filter, std::function<void()> relate);

  // The next record into the file's buffer; kNoRecord past the last one.
  files::Status next();

 private:
  files::Status readPage();

  files::File& file_;
  files::View view_;
  std::deque<files::Record::Snapshot> ahead_;
  files::View::Anchor from_;
  bool lastPage_ = false;
};
