// CrashRecoveryCheck: the start-up's offer to repair the file a previous run stopped opening.

#include <QDir>

#include "exchange/exchange.h"
#include "exchange/fix_file.h"
#include "platform/runtime/message.h"
#include "storage/file_access.h"
#include "storage/records.h"

namespace {

// The declaration of the file the marker names ("kvxdata"), or null for a file that is none of the
// database files (the query wizard's store, which the repair utility knows by its name alone).
files::File* markedFile(const QString& name) {
  for (files::File* f : databaseFiles())
    if (f->name().compare(name, Qt::CaseInsensitive) == 0) return f;
  return nullptr;
}

}  // namespace

bool CrashRecoveryCheck() {
  const QString marked = CrashMarker();
  if (marked.isEmpty()) return false;
  if (rt::message("Warning : The program may have crashed attempting to open the file " + marked +
                      ". Do you wish to have the program attempt to fix the file ? ",
                  "Warning", rt::Icon::Exclamation, rt::kYesNo) != rt::kYes)
    return false;
  rt::message(
      "This program needs to close while the Fix Utility attempts to fix the file. When the fix "
      "program finishes running you can run this application again.",
      "Information", rt::Icon::Information);
  FixFile(QDir::current().absoluteFilePath(marked), markedFile(marked));
  SetCrashMarker(QString());
  return true;
}
