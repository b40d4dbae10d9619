// One line of a CSV file made into a new song in the songs buffer, as the import plan says: each
// import field's text converted once by its picture and stored in every target that takes it, text
// cut to the target's width, numbers made whole; the category named resolved to its number (a
// category not known yet is added once); the cassette codes D, C and B made media names.
#pragma once

#include <QString>
#include <QVariant>
#include <unordered_map>

#include "exchange/import_plan.h"
#include "platform/files/status.h"

namespace files {
class Field;
}

class ImportRow {
 public:
  explicit ImportRow(const ImportPlan& plan);

  // Fills the songs buffer, cleared first, from `record`. A category that could not be looked up
  // or added gives the failure; the songs buffer is then incomplete.
  files::Status fill(const QString& record);

 private:
  // The number of the category of that name, added when there is none; 0 for a blank name.
  files::Status categoryNamed(const QString& name, qint64* id);

  const ImportPlan& plan_;
  // For each import field, the song fields it fills (looked up once, not by name on every line).
  std::vector<std::vector<files::Field*>> targetsOf_;
  // Categories met so far, by their names folded to one letter case.
  std::unordered_map<QString, qint64> categories_;
};

// The text as the picture converts it: a date, time or other picture reads it into a value (a text
// it cannot read is taken as it stands); text and number pictures leave it as it is.
QVariant ConvertedByPicture(const QString& text, const QString& picture);
// The value as a whole number: numbers rounded, texts read from their leading number (a sign,
// digits and a fraction; 0 when there is none).
qint64 WholeNumber(const QVariant& value);
