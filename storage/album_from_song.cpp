/*
 * Fills the cleared album buffer with the song buffer's shared fields, under the album number
 * given.
 */
#include "storage/album_from_song.h"

#include "storage/records.h"

void NewAlbumFromSong(qint32 albumId) {
  ALB.clear();
  ALB.AlbumID = albumId;
  ALB.Artist = MUS.Artist;
  ALB.Album = MUS.Album;
  ALB.Media = MUS.Media;
  ALB.FileNumber = MUS.FileNumber;
  ALB.ReleaseDate = MUS.ReleaseDate.get();
  ALB.CategoryID = MUS.CategoryID.get();
  ALB.Notes = MUS.Notes;
}
