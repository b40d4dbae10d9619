#include "songs/lookup_lists.h"

#include "storage/messages.h"
#include "storage/records.h"

bool LookupLists::fill() {
  media.clear();
  categories.clear();
  const files::Record::Snapshot medSaved = MED.snapshot(), catSaved = CAT.snapshot();
  files::Status s;
  Media.set(Media.KeyMedia);
  while ((s = Media.next()))
    media << MED.Media.str();
  MED.restore(medSaved);
  if (s.code != files::kNoRecord) {
    StandardMessage(msg::kRecordRetrievalError, {.file = "Media", .error = s});
    return false;
  }
  Categories.set(Categories.KeyCategory);
  while ((s = Categories.next()))
    categories.emplace_back(CAT.Category.str(), CAT.CategoryID.get());
  CAT.restore(catSaved);
  if (s.code != files::kNoRecord) {
    StandardMessage(msg::kRecordRetrievalError, {.file = "Categories", .error = s});
    return false;
  }
  return true;
}

QStringList LookupLists::categoryNames() const {
  QStringList names;
  for (const auto& [name, id] : categories)
    names << name;
  return names;
}

std::optional<qint64> LookupLists::categoryNamed(const QString& name) const {
  for (const auto& [n, id] : categories)
    if (n.compare(name.trimmed(), Qt::CaseInsensitive) == 0 ||
        n.toCaseFolded() == name.trimmed().toCaseFolded())
      return id;
  return std::nullopt;
}

QString LookupLists::nameOf(qint64 id) const {
  for (const auto& [n, i] : categories)
    if (i == id) return n;
  return QString();
}

std::optional<QString> LookupLists::mediaNamed(const QString& name) const {
  for (const QString& m : media)
    if (m.compare(name.trimmed(), Qt::CaseInsensitive) == 0 ||
        m.toCaseFolded() == name.trimmed().toCaseFolded())
      return m;
  return std::nullopt;
}
