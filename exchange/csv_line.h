// One line of a CSV file: taking its fields apart, telling whether a record runs on over the next
// line, and putting a line together. The delimiter is always the comma and the quote always the
// double quote.
//
// Fields are taken left to right, a position starting at the line's first character:
//   - When the rest of the line from the position on is blank, there are no more fields.
//   - A field that starts with a double quote is quoted: its text runs to the next double quote that
//     is not followed by a second one, every pair inside standing for one double quote; the next
//     field starts two characters after the closing quote (the character after it is taken to be
//     the comma). Without a closing quote the field runs to the end and no field follows.
//   - Any other field runs up to the next comma, and the next field starts after it; without one it
//     runs to the end and no field follows.
//   - Spaces are part of the text; nothing is trimmed.
// A record is read as one line, except that a quoted field may hold line breaks (as spreadsheets
// write notes): while a line ends inside a quoted field, the record runs on over the next line.
#pragma once

#include <QString>
#include <QStringView>

// The fields of one record, taken in turn.
class CsvFields {
 public:
  enum class Kind { None, Quoted, Unquoted };

  // The record must outlive this object.
  explicit CsvFields(const QString& record);
  // The next field's kind and its text; None when there are no more fields.
  Kind next(QString* text);

 private:
  const QString& record_;
  qsizetype at_ = 0;
  qsizetype lastNonBlank_ = -1;
};

// Follows a record's text piece by piece, by the rules above, and tells whether it ends inside a
// quoted field.
class QuoteTracker {
 public:
  void feed(QStringView text);
  bool insideQuotes() const { return state_ == State::Quoted; }

 private:
  enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted };
  State state_ = State::FieldStart;
};

// A line put together field by field.
class CsvLineBuilder {
 public:
  // Text in double quotes, every double quote in it doubled and trailing spaces removed.
  void addText(const QString& text);
  // A value as it is, without quotes; a text that holds a comma, a double quote or a line break, which
  // would break the line apart, is added as text instead.
  void addBare(const QString& value);
  // A field name in a header line, in double quotes: a name holding "[" has each "," and "[" in it
  // turned into "_" and each "]" into a space.
  void addHeader(const QString& name);
  // A value as its picture says: text pictures ("@s") as text, number pictures ("@n") bare (the
  // picture does not format it), any other picture formatted by it and in quotes.
  void add(const QVariant& value, const QString& picture);

  const QString& text() const { return line_; }

 private:
  void separate();

  QString line_;
  bool first_ = true;
};
