/*
 * Drives a text file for the export through create, write and close, reporting each driver failure
 * with ErrorLine.
 */
#include "exchange/csv_writer.h"

#include <QFile>

#include "exchange/exchange_messages.h"
#include "platform/runtime/file_dialog.h"
#include "platform/runtime/message.h"

CsvWriter::CsvWriter() : file_(noFields_, "Export", QString()) {}

bool CsvWriter::create(const QString& name) {
  const QString path =
      name.isEmpty() ? rt::askSaveFile("Export File", "Export Files|*.CSV|All Files|*.*") : name;
  // An empty path means no file was chosen in the save dialog; that shows no message.
  if (path.isEmpty()) return false;
  file_.setName(path);
  if (const files::Status s = file_.create(); !s) {
    rt::message(ErrorLine(s), "Cannot CREATE " + path, rt::Icon::Exclamation);
    return false;
  }
  if (const files::Status s = file_.open(files::Access::Exclusive); !s) {
    rt::message(ErrorLine(s), "Cannot OPEN " + path, rt::Icon::Exclamation);
    QFile::remove(file_.path());
    return false;
  }
  return true;
}

bool CsvWriter::write(const QString& line) {
  for (;;) {
    const files::Status s = file_.addLine(line);
    if (s) return true;
    // Only Retry tries the same line again; any other answer gives up and returns false.
    if (rt::message(ErrorLine(s), "Cannot ADD to " + file_.name(), rt::Icon::Exclamation,
                    rt::kRetry | rt::kAbort) != rt::kRetry)
      return false;
  }
}

void CsvWriter::close() {
  file_.close();
}
