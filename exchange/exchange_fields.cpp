/*
 * Holds the fixed list of exchanged fields with their default pictures, maps a field name to the
 * record buffer's field, and reads a picture's type letter.
 */
#include "exchange/exchange_fields.h"

#include "storage/records.h"

const std::vector<ExchangeField>& ExchangeFields() {
  // Built once on first use. CAT:Category must stay last, since kImportTargets counts the 29 song
  // fields before it.
  static const std::vector<ExchangeField> fields = {
      {"MUS:Artist", "@s50"},
      {"MUS:Title", "@s50"},
      {"MUS:Mix", "@s30"},
      {"MUS:Album", "@s50"},
      {"MUS:Media", "@s20"},
      {"MUS:FileNumber", "@s20"},
      {"MUS:ReleaseDate", "@d2"},
      {"MUS:CategoryID", "@n-13"},
      {"MUS:ChartNumber", "@n3"},
      {"MUS:TrackNumber", "@n3"},
      {"MUS:Side", "@n2b"},
      {"MUS:Time", "@t4"},
      {"MUS:UserDefinedKeyField", "@s30"},
      {"MUS:AdditionalInformation1", "@s80"},
      {"MUS:AdditionalInformation2", "@s80"},
      {"MUS:AdditionalInformation3", "@s80"},
      {"MUS:BeatsPerMinute", "@n_4b"},
      {"MUS:Style", "@s30"},
      {"MUS:Recording", "@s255"},
      {"MUS:Composer", "@s80"},
      {"MUS:PerformanceNotes", "@s255"},
      {"MUS:LastPlayed", "@d17-"},
      {"MUS:Skips", "@n3"},
      {"MUS:EndType", "@s6"},
      {"MUS:InOut", "@s20"},
      {"MUS:Notes", "@s255"},
      {"MUS:Rating", "@n2"},
      {"MUS:Live", "@n3"},
      {"MUS:DoNotPlay", "@n3"},
      {"CAT:Category", "@s30"},
  };
  return fields;
}

files::Field& ExchangeValue(const QString& name) {
  if (name == "CAT:Category") return CAT.Category;
  // The part after the colon names the field in MUS: "MUS:Artist" looks up "Artist".
  return *MUS.field(name.section(':', 1));
}

QChar PictureType(const QString& picture) {
  const qsizetype at = picture.indexOf('@');
  // "@n_4b" gives 'N' and "@d17-" gives 'D'; an empty picture, or one ending in "@", gives a
  // space.
  return at >= 0 && at + 1 < picture.size() ? picture[at + 1].toUpper() : QChar(' ');
}

QString DisplayedPicture(const QString& picture, const QString& text) {
  const QChar type = PictureType(picture);
  if (type == 'S') return text;
  if (type == 'N') return "Numeric";
  return picture;
}
