// The song fields the CSV import and export exchange, in the order both windows list them: every
// field of a song but MUS:ID and MUS:AlbumID (which the program numbers), then the name of the
// song's category, CAT:Category, which only the export writes.
#pragma once

#include <QString>
#include <vector>

namespace files {
class Field;
}

struct ExchangeField {
  QString name;     // "MUS:Artist"
  QString picture;  // what the export formats it with unless the user picks another
};

// All 30, in order.
const std::vector<ExchangeField>& ExchangeFields();
// The first 29, which the import can fill: the song's own.
inline constexpr int kImportTargets = 29;

// The record buffer's field of that name: a field of MUS, or CAT:Category.
files::Field& ExchangeValue(const QString& name);

// The letter after the "@" of a picture, which says what kind of value it shows (S text, N number,
// D date, T time, ...), in upper case; blank when there is none.
QChar PictureType(const QString& picture);
// What a window shows for a picture: `text` for a text picture, "Numeric" for a number picture,
// otherwise the picture itself.
QString DisplayedPicture(const QString& picture, const QString& text);
