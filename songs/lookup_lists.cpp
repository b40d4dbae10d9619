/*
 * Fills a form's media and category lists from their files, finds names in them, numbers and adds
 * new categories, and checks what a song form's media and category boxes accept. AcceptCategory
 * ties these together: for an unknown name it asks first, then calls AddCategory, refills the
 * lists with fill() and looks the name up once more.
 */
#include "songs/lookup_lists.h"

#include "platform/files/field.h"
#include "platform/runtime/control.h"
#include "platform/runtime/message.h"
#include "storage/messages.h"
#include "storage/records.h"

bool LookupLists::fill() {
  media.clear();
  categories.clear();
  // The snapshots let the loops run the buffers through every record and still hand back the
  // caller's MED and CAT, on error as well.
  const files::Record::Snapshot medSaved = MED.snapshot(), catSaved = CAT.snapshot();
  files::Status s;
  Media.set(Media.KeyMedia);
  while ((s = Media.next()))
    media << MED.Media.str();
  MED.restore(medSaved);
  // The loop stops at the first failed read; only kNoRecord, the end of the file, counts as
  // success.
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
  // The typed name is trimmed and matched either way, so "  rock " finds Rock; the first match in
  // the list wins.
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

files::Status AddCategory(const QString& name, qint64* id) {
  Categories.set(Categories.KeyCategoryID);
  // Reading backwards on the ID key gives the highest number, so with 7 the new category gets 8.
  // kNoRecord means an empty file and number 1; any other failure is returned as it is.
  const files::Status last = Categories.previous();
  if (!last && last.code != files::kNoRecord) return last;
  const qint64 next = last ? CAT.CategoryID.get() + 1 : 1;
  CAT.clear();
  CAT.CategoryID = next;
  CAT.Category = name;
  const files::Status added = Categories.add();
  if (added) *id = next;
  return added;
}

bool AcceptCategory(rt::Control& box, LookupLists& lists, files::Field& categoryId) {
  box.update();
  files::Field& shown = *box.variable();
  const QString typed = shown.value().toString().trimmed();
  if (typed.isEmpty()) {
    categoryId.setValue(qlonglong(0));
    return true;
  }
  // At most two lookups. A refused question keeps the cursor in the box. After an add, the
  // refilled lists are searched again; a failed add finds nothing and ends with false.
  for (int round = 0; round < 2; ++round) {
    if (const std::optional<qint64> id = lists.categoryNamed(typed)) {
      categoryId.setValue(qlonglong(*id));
      shown.setValue(lists.nameOf(*id));
      box.display();
      return true;
    }
    if (round == 1) break;
    if (rt::message("Add new category?", "Category not found", rt::Icon::Question, rt::kYesNo, rt::kYes) !=
        rt::kYes) {
      box.setFocus();
      return false;
    }
    qint64 added = 0;
    if (const files::Status s = AddCategory(typed, &added); !s)
      rt::message("Unable to add category - " + ErrorText(s), "Error!", rt::Icon::Information);
    if (!lists.fill()) return false;
    box.setItems(lists.categoryNames());
  }
  box.setFocus();
  return false;
}

bool AcceptMedia(rt::Control& box) {
  box.update();
  const files::Record::Snapshot saved = MED.snapshot();
  MED.Media = box.variable()->value().toString();
  // A direct key read decides, not the list, so a media record added since fill() still counts.
  const bool known = Media.get(Media.KeyMedia).ok();
  MED.restore(saved);
  if (known) return true;
  StandardMessage(msg::kFieldContentsError, {.file = "Media", .field = "Media"});
  box.setFocus();
  return false;
}
