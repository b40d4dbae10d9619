// The CSV file the export writes: made with the save dialog, written a line at a time (UTF-8, lines
// ending in CR LF), closed. Every failure is told to the user under a caption naming the file.
#pragma once

#include <QString>

#include "platform/files/record.h"
#include "platform/files/text_file.h"

class CsvWriter {
 public:
  CsvWriter();
  CsvWriter(const CsvWriter&) = delete;
  CsvWriter& operator=(const CsvWriter&) = delete;

  // Asks for the file ("Export File") unless a name is given, creates it empty (replacing one of
  // that name) and opens it. False when the user cancelled or it could not be made or opened (a
  // file made but not opened is removed again).
  bool create(const QString& name = QString());
  // Adds a line; when that fails the user may try again or give up. False when the user gave up.
  bool write(const QString& line);
  void close();

 private:
  files::Record noFields_{"CSV"};  // the driver's record: the writer gives whole lines
  files::TextFile file_;
};
