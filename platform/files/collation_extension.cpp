// kvxcollation: the data files' collation as a loadable SQLite extension, so that the sqlite3 shell
// and other SQLite tools can match and sort the text columns the program writes:
//
//   sqlite3 -cmd '.load /usr/local/lib/kvx98/kvxcollation' kvxdata.tps "select Title from data where
//   Artist='abba'"
//
// It registers the very comparison the program registers (collation.cpp), so an index the tool reads
// is in the order the tool expects.
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include "platform/files/collation.h"

// SQLite finds the entry point by the file's name: kvxcollation.so -> sqlite3_kvxcollation_init.
extern "C" __attribute__((visibility("default"))) int sqlite3_kvxcollation_init(
    sqlite3* db, char** error, const sqlite3_api_routines* api) {
  SQLITE_EXTENSION_INIT2(api);
  return sqlite3_create_collation_v2(db, files::kCollationName, SQLITE_UTF8, nullptr, files::collateTexts,
                                     nullptr);
}
