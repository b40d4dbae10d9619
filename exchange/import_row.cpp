/*
 * Turns the lines of a CSV file into songs-buffer values, as an ImportPlan says. The constructor
 * turns plan.assigned around into targetsOf_, the list of song fields each import field fills.
 * fill() clears MUS, walks the fields of the line, converts each one once with ConvertedByPicture
 * and stores it in every target as a category number, a text or a whole number. categoryNamed()
 * keeps the category numbers it finds by case-folded name, so each name is looked up or added only
 * once for the life of one ImportRow.
 */
#include "exchange/import_row.h"

#include <cmath>

#include "exchange/csv_line.h"
#include "exchange/exchange_fields.h"
#include "platform/files/field.h"
#include "platform/picture/picture.h"
#include "songs/lookup_lists.h"
#include "storage/records.h"

namespace {

// The media names the cassette codes of older files stand for.
QString mediaOfCode(const QString& media) {
  if (media == "D") return "Cassette (DBX)";
  if (media == "C") return "Cassette (Dolby C)";
  if (media == "B") return "Cassette (Dolby B)";
  return media;
}

}  // namespace

QVariant ConvertedByPicture(const QString& text, const QString& picture) {
  const QChar type = PictureType(picture);
  // Text and number pictures hand the text on unchanged: a text target stores it as it is, and a
  // number target reads it later through WholeNumber.
  if (type == 'S' || type == 'N') return text;
  return pic::deformat(text, picture).value_or(QVariant(text));
}

qint64 WholeNumber(const QVariant& value) {
  double number = 0;
  if (value.typeId() == QMetaType::QString) {
    // The leading number of the text: spaces, a sign, digits, a point and more digits.
    const QString text = value.toString().trimmed();
    qsizetype end = 0;
    if (end < text.size() && (text[end] == '-' || text[end] == '+')) ++end;
    // Only ASCII digits count, because isDigit() also accepts digits of other scripts. For example
    // " -12.5kg" stops after "-12.5", and std::round gives -13, since it rounds halves away from
    // zero.
    while (end < text.size() && text[end].isDigit() && text[end].unicode() < 0x80)
      ++end;
    if (end < text.size() && text[end] == '.') ++end;
    while (end < text.size() && text[end].isDigit() && text[end].unicode() < 0x80)
      ++end;
    // A text with no leading number, such as "abc", leaves end at 0, and the empty view converts
    // to 0.
    number = QStringView(text).left(end).toDouble();
  } else {
    number = value.toDouble();
  }
  if (!std::isfinite(number)) return 0;
  // Clamped below 2^63 (about 9.223e18) so the cast to qint64 cannot overflow.
  constexpr double kLargest = 9.2e18;  // within a qint64
  return qint64(std::round(qBound(-kLargest, number, kLargest)));
}

// One entry per import field. For example, assigned {2, -1, 2} puts the fields of targets 0 and 2
// into targetsOf_[2]. Every assigned index must be below plan.fields.size().
ImportRow::ImportRow(const ImportPlan& plan) : plan_(plan), targetsOf_(plan.fields.size()) {
  for (int target = 0; target < int(plan.assigned.size()); ++target)
    if (plan.assigned[target] >= 0)
      targetsOf_[plan.assigned[target]].push_back(&ExchangeValue(ExchangeFields()[target].name));
}

files::Status ImportRow::fill(const QString& record) {
  MUS.clear();
  CsvFields fields(record);
  QString text;
  for (size_t field = 0; field < targetsOf_.size(); ++field) {
    // A line with fewer fields than the plan stops here, and the targets it does not reach keep
    // the values MUS.clear() left.
    if (fields.next(&text) == CsvFields::Kind::None) break;
    if (targetsOf_[field].empty()) continue;
    const QVariant value = ConvertedByPicture(text, plan_.fields[field].picture);
    for (files::Field* into : targetsOf_[field]) {
      // Matched by the field's address: this one target takes a category name and stores its
      // number.
      if (into == &MUS.CategoryID) {
        qint64 id = 0;
        if (const files::Status s = categoryNamed(value.toString(), &id); !s) return s;
        into->setValue(qlonglong(id));
      } else if (into->isText()) {
        into->setValue(value.toString());
      } else {
        into->setValue(qlonglong(WholeNumber(value)));
      }
    }
  }
  // Runs after every field, whether or not Media was imported. Any media text other than D, C or B
  // is kept unchanged.
  MUS.Media = mediaOfCode(MUS.Media);
  return files::Status::success();
}

files::Status ImportRow::categoryNamed(const QString& name, qint64* id) {
  // As a song form takes a typed name, and as the category file keeps it: cut to its width.
  const QString stored = files::fitText(name.trimmed(), CAT.Category.width());
  *id = 0;
  // A blank name gives 0 with no lookup and no new category.
  if (stored.isEmpty()) return files::Status::success();
  const QString folded = stored.toCaseFolded();
  if (const auto known = categories_.find(folded); known != categories_.end()) {
    *id = known->second;
    return files::Status::success();
  }
  // The key compares names without regard to letter case.
  CAT.Category = stored;
  // When the name is not found, the category is added. Any other failure is returned and is not
  // kept in categories_.
  files::Status s = Categories.get(Categories.KeyCategory);
  if (s)
    *id = CAT.CategoryID;
  else if (s.code == files::kRecordNotFound)
    s = AddCategory(stored, id);
  // Only successful lookups are kept, so a failed name is tried again on the next line.
  if (s) categories_.emplace(folded, *id);
  return s;
}
