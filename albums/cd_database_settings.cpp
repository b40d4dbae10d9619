/*
 * Reads the "CDDB" section into CdDatabaseSettings, putting an entry's default in place of a blank
 * or out-of-range value.
 */
#include "albums/cd_database_settings.h"

#include "storage/settings.h"

namespace {

constexpr const char* kSection = "CDDB";

QString entry(const char* name, const char* fallback) {
  const QString value = ReadSetting(kSection, name, fallback).trimmed();
  // A value made only of spaces counts as missing, so it also takes the fallback.
  return value.isEmpty() ? QString(fallback) : value;
}

}  // namespace

CdDatabaseSettings ReadCdDatabaseSettings() {
  CdDatabaseSettings s;
  s.server = entry("Server", "gnudb.gnudb.org");
  const qint64 port = ReadSettingNumber(kSection, "Port", "80");
  s.port = port > 0 && port < 65536 ? int(port) : 80;
  s.path = entry("Path", "/~cddb/cddb.cgi");
  if (!s.path.startsWith('/')) s.path.prepend('/');
  s.submitAddress = QUrl(entry("SubmitAddress", "http://gnudb.gnudb.org/~cddb/submit.cgi"));
  // Any SubmitMode other than "test", in any letter case, is stored as "submit".
  s.submitMode = entry("SubmitMode", "submit").toLower() == "test" ? "test" : "submit";
  s.email = ReadSetting(kSection, "Email").trimmed();
  s.musicBrainzFirst = entry("FirstDatabase", "CDDB").compare("MusicBrainz", Qt::CaseInsensitive) == 0;
  s.musicBrainz = QUrl(entry("MusicBrainz", "https://musicbrainz.org/ws/2"));
  const qint64 seconds = ReadSettingNumber(kSection, "TimeOut", "30");
  // Example: a TimeOut of 0 or below becomes 30 seconds, and 900 is bounded to 600, giving 600000
  // ms.
  s.timeoutMs = int(qBound(qint64{1}, seconds > 0 ? seconds : qint64{30}, qint64{600}) * 1000);
  return s;
}
