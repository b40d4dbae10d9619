/*
 * Implements the CSV rules of csv_line.h. CsvFields moves a cursor through one record.
 * QuoteTracker runs a four-state machine across pieces of a record, so a reader can tell when a
 * line ends inside quotes. CsvLineBuilder appends fields with a comma before each but the first,
 * and add() picks addText or addBare by the picture's type letter.
 */
#include "exchange/csv_line.h"

#include <QVariant>

#include "exchange/exchange_fields.h"
#include "platform/picture/picture.h"

CsvFields::CsvFields(const QString& record) : record_(record) {
  // Trailing spaces end the fields, so "a, " yields "a" and then None: lastNonBlank_ is 1 and at_
  // becomes 2. For the same reason an empty field after a final comma is never returned.
  lastNonBlank_ = record.size() - 1;
  while (lastNonBlank_ >= 0 && record[lastNonBlank_] == ' ')
    --lastNonBlank_;
}

CsvFields::Kind CsvFields::next(QString* text) {
  if (at_ > lastNonBlank_) return Kind::None;
  if (record_[at_] != '"') {
    const qsizetype comma = record_.indexOf(',', at_);
    const qsizetype end = comma < 0 ? record_.size() : comma;
    *text = record_.mid(at_, end - at_);
    at_ = comma < 0 ? record_.size() : comma + 1;
    return Kind::Unquoted;
  }
  text->clear();
  for (qsizetype from = at_ + 1;;) {
    const qsizetype quote = record_.indexOf('"', from);
    if (quote < 0) {
      *text += QStringView(record_).mid(from);
      at_ = record_.size();
      return Kind::Quoted;
    }
    *text += QStringView(record_).mid(from, quote - from);
    // A doubled quote adds one quote and the search goes on. Example: "a""b",c yields the quoted
    // a"b, then the unquoted c.
    if (quote + 1 < record_.size() && record_[quote + 1] == '"') {
      *text += '"';
      from = quote + 2;
      continue;
    }
    // Skips the closing quote and the character after it, which is taken to be the comma without
    // being checked.
    at_ = quote + 2;
    return Kind::Quoted;
  }
}

void QuoteTracker::feed(QStringView text) {
  for (const QChar c : text) {
    switch (state_) {
      case State::FieldStart:
        // A comma at a field's start is an empty field, so the state stays at the start of the
        // next one.
        state_ = c == '"' ? State::Quoted : c == ',' ? State::FieldStart : State::Unquoted;
        break;
      case State::Unquoted:
        if (c == ',') state_ = State::FieldStart;
        break;
      case State::Quoted:
        if (c == '"') state_ = State::QuoteInQuoted;
        break;
      case State::QuoteInQuoted:
        // A second quote is one inside the text; anything else follows the closing quote and is
        // taken to be the comma.
        state_ = c == '"' ? State::Quoted : State::FieldStart;
        break;
    }
  }
}

void CsvLineBuilder::separate() {
  if (!first_) line_ += ',';
  first_ = false;
}

void CsvLineBuilder::addText(const QString& text) {
  separate();
  qsizetype end = text.size();
  while (end > 0 && text[end - 1] == ' ')
    --end;
  const QStringView shown = QStringView(text).left(end);
  line_ += '"';
  if (shown.contains('"'))
    line_ += shown.toString().replace('"', "\"\"");
  else
    line_ += shown;
  line_ += '"';
}

void CsvLineBuilder::addBare(const QString& value) {
  qsizetype end = value.size();
  while (end > 0 && value[end - 1] == ' ')
    --end;
  const QStringView shown = QStringView(value).left(end);
  if (shown.contains(',') || shown.contains('"') || shown.contains('\r') || shown.contains('\n')) {
    addText(value);
    return;
  }
  separate();
  line_ += shown;
}

void CsvLineBuilder::addHeader(const QString& name) {
  QString text = name;
  // Example: "A[1,2]" becomes "A_1_2 ", and addText then drops the trailing space.
  if (text.contains('[')) text.replace(',', '_').replace('[', '_').replace(']', ' ');
  addText(text);
}

void CsvLineBuilder::add(const QVariant& value, const QString& picture) {
  const QChar type = PictureType(picture);
  if (type == 'S')
    addText(value.toString());
  else if (type == 'N')
    addBare(value.toString());
  else
    addText(pic::format(value, picture));
}
