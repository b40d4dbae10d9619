// The CSV file the import reads, a record at a time: open, read the next record, go back to the
// first, close. Records are lines as the text driver reads them (UTF-8 with or without a byte-order
// mark, or Windows-1252; lines ending in CR LF, LF or CR), joined with their line breaks while a
// quoted field runs on (csv_line.h).
//
// A record is read whole or not at all: one longer than kLongestRecord bytes is refused, and the
// reading stops there, so that a file that is no CSV file at all (one long line) is never taken
// into memory. Call on a program thread; one reader reads one file at a time.
#pragma once

#include <QString>

#include "platform/files/record.h"
#include "platform/files/text_file.h"

class CsvReader {
 public:
  static constexpr qint64 kLongestRecord = 1 << 20;

  enum class Read { Record, End, TooLong };

  CsvReader();
  CsvReader(const CsvReader&) = delete;
  CsvReader& operator=(const CsvReader&) = delete;

  // Opens the file at `path` (as the user chose it) for reading.
  files::Status open(const QString& path);
  void close();
  const QString& name() const { return file_.name(); }
  // The file's size in bytes, and whether it holds NUL bytes (no text does).
  qint64 size() const { return file_.size(); }
  bool holdsNul() const { return file_.holdsNul(); }

  // The next record goes into record(); End past the last; TooLong for one that cannot be read
  // (tooLongText() says which), and from then on until the reader is rewound.
  Read next();
  // The next read starts at the first record again.
  void rewind();
  const QString& record() const { return record_; }
  // The line the record last read begins on, counting from 1.
  qint64 line() const { return line_; }
  // Bytes of the file read so far.
  qint64 bytesRead() const { return file_.readOffset(); }
  // Why the record at line() could not be read, for the user.
  QString tooLongText() const;

 private:
  files::Record noFields_{"CSV"};  // the driver's record: the reader takes whole lines
  files::TextFile file_;
  QString record_;
  qint64 line_ = 0;      // where the record last read (or refused) begins
  qint64 nextLine_ = 1;  // where the next one begins
  bool runsOn_ = false;  // the record refused runs on past the bound inside a quoted field
  bool refused_ = false;

  Read refuse();
};
