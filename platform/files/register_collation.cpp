/*
 * Registers collateTexts as an SQLite collation named kCollationName on a connection, for UTF-8
 * texts.
 */
#include <sqlite3.h>

#include "platform/files/collation.h"

namespace files {

int registerCollation(sqlite3* db) {
  return sqlite3_create_collation_v2(db, kCollationName, SQLITE_UTF8, nullptr, collateTexts, nullptr);
}

}  // namespace files
