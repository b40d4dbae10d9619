#include "tools/tpsfix/known_files.h"

#include "platform/querywizard/query_store.h"
#include "storage/query_wizard.h"
#include "storage/records.h"

namespace tpsfix {
namespace {

// The program's files and the query wizard's store of saved queries beside them.
std::vector<files::File*> knownFiles() {
  static TCQW::SavedQueriesFile savedQueries(kQueryStoreName);
  std::vector<files::File*> all = databaseFiles();
  all.push_back(&savedQueries);
  return all;
}

}  // namespace

const files::File* fileNamed(const QString& name) {
  for (const files::File* f : knownFiles())
    if (f->name().compare(name, Qt::CaseInsensitive) == 0) return f;
  return nullptr;
}

const files::File* fileLabelled(const QString& label) {
  for (const files::File* f : knownFiles())
    if (f->label().compare(label, Qt::CaseInsensitive) == 0) return f;
  return nullptr;
}

}  // namespace tpsfix
