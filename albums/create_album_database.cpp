// CreateAlbumDatabase: albums made from the songs that belong to none yet, walking the songs in
// stored order ("Copying...", 1000 songs a batch, progress by the songs' place in the file).

#include "albums/album_match.h"
#include "albums/albums.h"
#include "storage/album_from_song.h"
#include "storage/file_scope.h"
#include "storage/messages.h"
#include "storage/process.h"
#include "storage/records.h"

namespace {

// The number a new album takes: one above the highest (1 for the first).
files::Status nextAlbumId(qint32* id) {
  Album.set(Album.KeyAlbumID);
  const files::Status last = Album.previous();
  *id = last ? ALB.AlbumID + 1 : 1;
  return last.code == files::kNoRecord ? files::Status::success() : last;
}

// The place of the last song in the file: how far the walk has to go.
files::Position lastSongPosition() {
  Cantorix.setByPosition();
  return Cantorix.previous() ? Cantorix.position() : 0;
}

}  // namespace

void CreateAlbumDatabase() {
  const FileScope files({&Album, &Cantorix});
  if (!files) return;
  Process process({.caption = "Copying...",
                   .batch = 1000,
                   .quickScan = {&Cantorix},
                   .transaction = Process::Transaction::PerBatch,
                   .files = {&Cantorix, &Album}});

  // An album is made from a song that names both its album and its artist: a blank title is no
  // album (and the optional key would let it be made again for every such song), and an album
  // without an artist would be missing from the albums listed by artist.
  const auto makeAlbum = [&] {
    qint32 id = 0;
    if (const files::Status read = nextAlbumId(&id); !read)
      return process.fail(msg::kRecordRetrievalError, {.file = Album.label(), .error = read});
    NewAlbumFromSong(id);
    const files::Status added = Album.add();
    if (added) MUS.AlbumID = id;
    return process.written(added, Album);
  };

  // The songs of an album mostly follow one another: the album found or made for a song stands
  // for the songs right after it of the same title and artist, without another search.
  QString lastAlbum, lastArtist;
  const auto handle = [&] {
    if (MUS.AlbumID != 0 || MUS.Album.isBlank() || MUS.Artist.isBlank()) return Process::Step::Next;
    if (MUS.Album.str() == lastAlbum && MUS.Artist.str() == lastArtist) return Process::Step::Next;
    const files::Status found = FindAlbumOf(MUS.Album, MUS.Artist);
    if (found.code != files::kRecordNotFound) {
      if (!found) return process.fail(msg::kRecordRetrievalError, {.file = Album.label(), .error = found});
      lastAlbum = MUS.Album;
      lastArtist = MUS.Artist;
      return Process::Step::Next;  // the link test links songs of albums that exist
    }
    const Process::Step made = makeAlbum();
    if (made != Process::Step::Next || MUS.AlbumID == 0) return made;
    lastAlbum = MUS.Album;
    lastArtist = MUS.Artist;
    return process.written(Cantorix.put(), Cantorix);
  };

  const files::Position last = lastSongPosition();
  Cantorix.setByPosition();
  process.run({.read = [&] { return process.readNext(Cantorix); },
               .handle = handle,
               .progress = {.total = last, .done = [] { return Cantorix.position(); }}});
}
