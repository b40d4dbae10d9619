/*
 * Builds records on a text driver that yields whole lines. next() reads one line, and while a
 * QuoteTracker says it ends inside quotes, appends the driver's line ending and the following
 * line. A refusal latches until rewind().
 */
#include "exchange/csv_reader.h"

#include <QLocale>

#include "exchange/csv_line.h"

CsvReader::CsvReader() : file_(noFields_, "Import", QString()) {
  file_.setLineLimit(kLongestRecord);
}

files::Status CsvReader::open(const QString& path) {
  file_.setName(path);
  const files::Status s = file_.open(files::Access::ReadOnly);
  rewind();
  return s;
}

void CsvReader::close() {
  file_.close();
}

void CsvReader::rewind() {
  file_.set();
  refused_ = false;
  nextLine_ = 1;
  record_.clear();
}

CsvReader::Read CsvReader::next() {
  if (refused_) return Read::TooLong;
  line_ = nextLine_;
  runsOn_ = false;
  files::Status s = file_.next();
  if (s.code == files::kNoRecord) return Read::End;
  if (!s) return refuse();
  record_ = file_.line();
  ++nextLine_;
  QuoteTracker quotes;
  quotes.feed(record_);
  while (quotes.insideQuotes()) {
    const QString lineEnd = file_.lineEnd();
    if (lineEnd.isEmpty()) break;  // the end of the file ends the field
    s = file_.next();
    if (s.code == files::kNoRecord) break;
    runsOn_ = true;
    // The bound covers the whole joined record, so an unclosed quote is refused once the join
    // would pass 1,048,576 bytes instead of reading on.
    if (!s || record_.size() + lineEnd.size() + file_.line().size() > kLongestRecord) return refuse();
    record_ += lineEnd;
    record_ += file_.line();
    quotes.feed(lineEnd);
    quotes.feed(file_.line());
    ++nextLine_;
  }
  // Cleared on success, so tooLongText() speaks of a runaway quoted field only when the refusal
  // came from inside the join.
  runsOn_ = false;
  return Read::Record;
}

CsvReader::Read CsvReader::refuse() {
  refused_ = true;
  record_.clear();
  return Read::TooLong;
}

QString CsvReader::tooLongText() const {
  // A fixed US English locale, so the bound reads "1,048,576" whatever the system's locale.
  const QString bound = QLocale(QLocale::English, QLocale::UnitedStates).toString(kLongestRecord);
  if (runsOn_)
    return QString(
               "Line %1 begins a quoted field that does not end within %2 bytes, so the line cannot be read.")
        .arg(line_)
        .arg(bound);
  return QString("Line %1 is longer than %2 bytes, so it cannot be read.").arg(line_).arg(bound);
}
