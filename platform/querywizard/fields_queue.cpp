/*
 * Parses the text a program passes to TC_ADDFIELDSQUEUEDATA into fields-queue rows, and numbers
 * the rows with TC_INITFIELDSQUEUE. Rows end with one marker character, and their values are
 * separated by another. Each row must carry ten values, whole numbers in range and a name the
 * filter language can write. Rows are added to a copy of the queue, so a bad or duplicate row
 * leaves the queue as it was and reports an error code. findField is the case-insensitive lookup
 * the rest of the wizard uses to reach a row by name.
 */
#include "platform/querywizard/fields_queue.h"

#include <QStringList>

namespace TCQW {
namespace {

const QChar kRowEnd(0x00AB);    // '«'
const QChar kValueEnd(0x00A6);  // '¦'

enum Error : qint32 { kNoError = 0, kRowNotEnded, kValueCount, kNotWhole, kOutOfRange, kBadName, kTwice };

// Whether the filters can write `name` as a name: a letter or '_', then letters, digits, '_' and ':',
// and no word of the language.
bool isFilterName(const QString& name) {
  // Names longer than 60 characters are refused; e.g. "_a:b" passes, while "1a" and "or" fail.
  if (name.isEmpty() || name.size() > 60 || !(name[0].isLetter() || name[0] == '_')) return false;
  for (const QChar c : name)
    if (!(c.isLetterOrNumber() || c == '_' || c == ':')) return false;
  for (const char* word : {"AND", "OR", "NOT"})
    if (name.compare(QLatin1String(word), Qt::CaseInsensitive) == 0) return false;
  return true;
}

bool whole(const QString& text, int maximum, int* out) {
  bool ok = false;
  *out = text.trimmed().toInt(&ok);
  // Surrounding spaces are ignored; e.g. " 12 " with maximum 255 gives 12 and true, while "-1" or
  // "300" gives false.
  return ok && *out >= 0 && *out <= maximum;
}

Error readRow(const QString& text, FIELDSQUEUE* row) {
  const QStringList v = text.split(kValueEnd);
  if (v.size() != 10) return kValueCount;
  int fieldType, length, dataType, control;
  if (!whole(v[1], 255, &fieldType) || !whole(v[4], 65535, &length) || !whole(v[5], 255, &dataType) ||
      !whole(v[6], 255, &control))
    return kNotWhole;
  if (dataType != kText && dataType != kNumber) return kOutOfRange;
  if (control < kEntryBox || control > kDropList) return kOutOfRange;
  const QString name = v[2].trimmed();
  // The description is cut to 40 characters and must not come out empty.
  if (files::fitText(v[0], 40).isEmpty() || !isFilterName(name)) return kBadName;
  row->QWFLDDESC = files::fitText(v[0], 40);
  row->QWFLDFIELDTYPE = quint8(fieldType);
  row->QWFLDNAME = name;
  row->QWFLDPICTURE = files::fitText(v[3].trimmed(), 20);
  row->QWFLDLENGTH = quint16(length);
  row->QWFLDDATATYPE = quint8(dataType);
  row->QWFLDCONTROL = quint8(control);
  row->QWFLDLOOKUP = files::fitText(v[7], 40);
  row->QWFLDOPTIONS = files::fitText(v[8], 255);
  return kNoError;
}

}  // namespace

const FIELDSQUEUE* findField(const FieldsQueue& queue, const QString& name) {
  for (const FIELDSQUEUE& row : queue.rows)
    if (row.QWFLDNAME.compare(name, Qt::CaseInsensitive) == 0) return &row;
  return nullptr;
}

void TC_ADDFIELDSQUEUEDATA(FieldsQueue& queue, const QString& rows, qint32& error) {
  // An empty text adds nothing and is no error.
  error = kNoError;
  if (rows.isEmpty()) return;
  if (!rows.endsWith(kRowEnd)) {
    error = kRowNotEnded;
    return;
  }
  FieldsQueue added = queue;
  QStringList texts = rows.split(kRowEnd);
  // The text ends with the row marker, so splitting leaves an empty last piece.
  texts.removeLast();  // after the last row's end
  for (const QString& text : texts) {
    FIELDSQUEUE row;
    if (const Error e = readRow(text, &row); e != kNoError) {
      error = e;
      return;
    }
    // Checked against the rows already in the queue and those added earlier from this same text.
    if (findField(added, row.QWFLDNAME)) {
      error = kTwice;
      return;
    }
    added.rows.push_back(row);
  }
  queue = std::move(added);
}

void TC_INITFIELDSQUEUE(FieldsQueue& queue, const QString& set) {
  int place = 0, texts = 0, numbers = 0;
  for (FIELDSQUEUE& row : queue.rows) {
    // QWFLDQPOINTER counts all rows from 1. QWFLDFIELDPOINTER counts text rows and the other rows
    // separately; e.g. types text, number, text give 1, 1, 2.
    row.QWFLDQPOINTER = qint16(++place);
    row.QWFLDFIELDPOINTER = qint16(row.QWFLDDATATYPE == kText ? ++texts : ++numbers);
  }
  queue.set = set;
}

}  // namespace TCQW
