// What an online CD database knows of a disc: one entry of CDDB or one release of MusicBrainz,
// reduced to what an album and its songs hold.
#pragma once

#include <QDate>
#include <QString>
#include <vector>

struct CdMatch {
  struct Track {
    QString artist;  // a compilation's track artist; empty otherwise
    QString title;
  };

  QString source;  // "CDDB" or "MusicBrainz"
  QString artist;
  QString album;
  int year = 0;  // 0 when the database does not know it
  QDate date;    // the whole release date, when the database knows it
  QString genre;
  bool compilation = false;   // the tracks have artists of their own
  std::vector<Track> tracks;  // track 1 first

  // How a pick list shows it: "artist / album (year, source)", without the year when unknown.
  QString pickText() const {
    const QString where = year > 0 ? QString("%1, %2").arg(year).arg(source) : source;
    return QString("%1 / %2 (%3)").arg(artist, album, where);
  }
};

// Whether an album artist names no one in particular ("Various", "Various Artists"), as compilations
// are entered in CD databases.
inline bool IsVariousArtists(const QString& artist) {
  return artist.trimmed().startsWith("Various", Qt::CaseInsensitive);
}
