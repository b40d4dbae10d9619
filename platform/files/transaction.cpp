/*
 * Passes transactions through to the program's single database connection. Beginning a transaction
 * first checks that every named file is open, then asks the connection to begin.
 */
#include "platform/files/transaction.h"

#include "platform/files/database.h"
#include "platform/files/file.h"

namespace files {

Status beginTransaction(int waitMs, std::initializer_list<File*> files) {
  return beginTransaction(waitMs, std::vector<File*>(files));
}

Status beginTransaction(int waitMs, const std::vector<File*>& files) {
  // Every file is checked before the connection is asked to begin, so one closed file means no
  // transaction is started.
  for (const File* f : files)
    if (!f->isOpen()) return Status::error(kFileNotOpen, f->label());
  return detail::Database::instance().begin(waitMs);
}

Status commit() {
  return detail::Database::instance().commit();
}

void rollback() {
  detail::Database::instance().rollback();
}

bool inTransaction() {
  return detail::Database::instance().inTransaction();
}

}  // namespace files
