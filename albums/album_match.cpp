/*
 * Tries the artist first and then "Various". It stops at the first lookup that does not report
 * record-not-found, so a read error ends the search.
 */
#include "albums/album_match.h"

#include "storage/records.h"

files::Status FindAlbumOf(const QString& title, const QString& artist) {
  files::Status found;
  for (const QString& by : {artist, QString("Various")}) {
    ALB.Album = title;
    ALB.Artist = by;
    found = Album.get(Album.KeyAlbum);
    if (found.code != files::kRecordNotFound) break;
  }
  return found;
}
