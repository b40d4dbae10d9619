/*
 * Converts between preference values and the settings file: the date format names shown to the
 * user and the format strings stored for them, the start-up flags, and writing the preferences
 * back to the "Settings" section.
 */
#include "shell/preference_values.h"

#include <utility>

#include "albums/albums.h"
#include "platform/runtime/message.h"
#include "storage/records.h"
#include "storage/settings.h"

namespace {

// Pairs of a display name and the format string stored for it in Pref::DateFormat and the
// "DateFormat" setting; DateFormatNames keeps this order.
const std::pair<const char*, const char*> kDateFormats[] = {
    {"Windows Default", "d17"}, {"Year Only", "n4b"},  {"October 31, 1959", "d4"},
    {"OCT 31,1959", "d3"},      {"10/31/59", "d1"},    {"10/31/1959", "d2"},
    {"31 OCT 59", "d7"},        {"31 OCT 1959", "d8"}, {"31/10/59", "d5"},
    {"31/10/1959", "d6"},       {"59/10", "d15"},      {"1959/10", "d16"},
    {"10/59", "d13"},           {"10/1959", "d14"},    {"Windows Default 2", "d18"}};

// The same string as the "Year Only" entry; StoreDateFormat compares against it to decide whether
// to ask.
const char* const kYearOnly = "n4b";

void write(const char* entry, const files::Field& value) {
  WriteSetting("Settings", entry, value.value().toString());
}

}  // namespace

QStringList DateFormatNames() {
  QStringList names;
  for (const auto& [name, picture] : kDateFormats)
    names << name;
  return names;
}

QString DateFormatName(const QString& picture) {
  for (const auto& [name, stored] : kDateFormats)
    if (picture.compare(stored, Qt::CaseInsensitive) == 0) return name;
  return QString();
}

void ReadStartUpFlags() {
  using namespace Pref;
  for (auto [entry, flag] : {std::pair{"SU_Albums", &SU_Albums}, std::pair{"SU_Songs", &SU_Songs},
                             std::pair{"SU_Playlists", &SU_Playlists}, std::pair{"SU_Labels", &SU_Labels}})
    *flag = quint8(ReadSettingNumber("Settings", entry));
}

void WritePreferences(bool everything) {
  using namespace Pref;
  write("AutoAddToAlbums", AutoAddToAlbums);
  write("AddMode", AddMode);
  write("LabelArtistTitleOrder", LabelArtistTitleOrder);
  write("GLO:Delimiter", GLO::Delimiter);
  write("UDKPrompt", UDKPrompt);
  write("NotesLabel", NotesLabel);
  write("Interface", Interface);
  write("SU_Albums", SU_Albums);
  write("SU_Songs", SU_Songs);
  write("SU_Playlists", SU_Playlists);
  write("SU_Labels", SU_Labels);
  write("Logo", Logo);
  // Only a full write also stores AltCasFmt, UseLog and SaveLastTab; the rest are always written.
  if (everything) {
    write("AltCasFmt", AltCasFmt);
    write("UseLog", UseLog);
  }
  write("ShowTips", ShowTips);
  if (everything) write("SaveLastTab", SaveLastTab);
  write("DefaultWizardCompilation", DefaultWizardCompilation);
}

void StoreDateFormat(const QString& chosenName, bool blankAsks) {
  QString picture;
  for (const auto& [name, stored] : kDateFormats)
    if (chosenName == name) picture = stored;
  // An unknown name returns here, and neither the preference nor the setting changes.
  if (picture.isEmpty()) return;
  const QString before = Pref::DateFormat.str();
  // Leaving Year Only never asks. For example, going from "d17" to Year Only asks; going from an
  // empty format to Year Only asks only when blankAsks is true.
  const bool fromAnother = before != kYearOnly && (blankAsks || !before.isEmpty());
  if (fromAnother && picture == kYearOnly &&
      rt::message("Convert existing entries to Year Only format (day and month information will be lost!)?",
                  "Basic Format Changed", rt::Icon::Question, rt::kYesNo) == rt::kYes) {
    ConvertSongDates();
    ConvertAlbumDates();
  }
  // The new format is stored whether or not the user chose to convert the existing entries.
  Pref::DateFormat = picture;
  WriteSetting("Settings", "DateFormat", picture);
}
