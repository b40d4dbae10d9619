// A text file read and written one line per record (the line driver): the event log, CSV files.
//
// The record's fields lie side by side on a line at their declared widths (texts padded with spaces,
// numbers as decimal text); a record with a single field holds the whole line. Lines end in CR LF and
// are written as UTF-8; reading skips a UTF-8 byte-order mark, accepts CR LF, LF alone and CR alone,
// and reads a file that is not valid UTF-8 as Windows-1252 so that files from older Windows programs
// come in right. Whatever the record takes of it, line() is the line last read exactly as it stands.
//
// Reading streams: a line is taken into memory only as far as the line limit allows, so a file of
// any size, and a file that is no text at all, can be read without holding it whole.
//
// add() appends one line with a single write, so several programs may append to the same file; a
// line that cannot be written whole is taken away again. Only regular files open: a device or a pipe
// might never end.
// Not thread-safe; call from the GUI thread.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include "platform/files/file.h"

namespace files {

class TextFile {
 public:
  // `name` is the file name as it stands on disk, extension included (relative names are taken in the
  // working directory).
  TextFile(Record& record, const char* label, const QString& name);
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  const QString& label() const { return label_; }
  const QString& name() const { return name_; }
  void setName(const QString& name) { name_ = name; }
  Record& record() const { return record_; }
  QString path() const;

  // Opening looks the whole file over once: whether it is UTF-8, and whether it holds a NUL byte.
  Status open(Access access = Access::Shared);
  Status create();  // creates the file empty, replacing one that exists
  void close();
  bool isOpen() const { return file_.isOpen(); }
  // Whether the file holds a NUL byte, which no text has: it is some other kind of file.
  bool holdsNul() const { return holdsNul_; }
  // The file's size in bytes, as it was opened.
  qint64 size() const { return size_; }

  // Lines longer than `bytes` (line end aside) are refused rather than read into memory: next()
  // fails with kLineTooLong and stays at that line. 0, the default, takes lines of any length.
  void setLineLimit(qint64 bytes) { lineLimit_ = bytes; }

  void set();     // the next read starts at the first line
  Status next();  // kNoRecord after the last line
  Status add();
  // Appends `text` as one line, as add() appends the record's.
  Status addLine(const QString& text);
  // Byte offset of the line last read or added, and of the byte after the line last read (with its
  // end): how far reading has come.
  Position position() const { return position_; }
  qint64 readOffset() const { return readAt_; }

  // The line last read, without its end; and that end: "\r\n", "\n", "\r", or empty for a last line
  // that has none.
  const QString& line() const { return line_; }
  const QString& lineEnd() const { return lineEnd_; }

  // The line a record occupies, without the line end.
  QString lineOf() const;

 private:
  void split(const QString& line);
  // Makes sure the buffer holds `count` bytes from `at` on, as far as the file has them.
  void fill(qint64 at, qint64 count);

  Record& record_;
  QString label_;
  QString name_;
  QFile file_;
  bool windows1252_ = false;
  bool holdsNul_ = false;
  qint64 size_ = 0;
  qint64 lineLimit_ = 0;
  qint64 readAt_ = 0;
  Position position_ = 0;
  Access access_ = Access::Shared;
  // Bytes of the file from `bufferAt_` on, read ahead of the lines taken.
  QByteArray buffer_;
  qint64 bufferAt_ = 0;
  QString line_;
  QString lineEnd_;
};

}  // namespace files
