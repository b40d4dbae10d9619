// TestAlbumLinkIntegrity: every song linked to the album its texts name, walking the songs by album
// ("Testing Link Integrity", 25 songs a batch, one transaction for the whole run).

#include <optional>

#include "albums/album_match.h"
#include "albums/albums.h"
#include "storage/file_scope.h"
#include "storage/messages.h"
#include "storage/process.h"
#include "storage/records.h"

namespace {

// The album a title and artist name; the songs come by album, so one search serves a run of them.
struct LastSearch {
  QString title;
  QString artist;
  qint32 albumId = 0;  // 0: none matched
};

}  // namespace

void TestAlbumLinkIntegrity() {
  // A_Songs looks up song numbers without moving the walk.
  const FileScope files({&Album, &Cantorix, &A_Songs});
  if (!files) return;
  Process process({.caption = "Testing Link Integrity",
                   .quickScan = {&Cantorix},
                   .transaction = Process::Transaction::WholeRun,
                   .files = {&Cantorix}});

  // New song numbers count on from one above the highest, skipping numbers that are taken.
  qint32 counter = 1;
  Cantorix.set(Cantorix.KeyID);
  if (Cantorix.previous()) counter = MUS.ID + 1;
  const auto numberSong = [&]() -> files::Status {
    for (;;) {
      A_S.ID = ++counter;
      const files::Status taken = A_Songs.get(A_Songs.KeyID);
      if (taken.code == files::kRecordNotFound) break;
      if (!taken) return taken;
    }
    MUS.ID = counter;
    return files::Status::success();
  };

  std::optional<LastSearch> last;
  const auto handle = [&] {
    const qint32 linkedTo = MUS.AlbumID, number = MUS.ID;
    if (!last || last->title != MUS.Album.str() || last->artist != MUS.Artist.str()) {
      const files::Status found = FindAlbumOf(MUS.Album, MUS.Artist);
      if (!found && found.code != files::kRecordNotFound)
        return process.fail(msg::kRecordRetrievalError, {.file = Album.label(), .error = found});
      last = LastSearch{MUS.Album, MUS.Artist, found ? ALB.AlbumID.get() : 0};
    }
    MUS.AlbumID = last->albumId;
    if (MUS.ID == 0)
      if (const files::Status read = numberSong(); !read)
        return process.fail(msg::kRecordRetrievalError, {.file = Cantorix.label(), .error = read});
    if (MUS.AlbumID == linkedTo && MUS.ID == number) return Process::Step::Next;
    return process.written(Cantorix.put(), Cantorix);
  };

  const qint64 songs = Cantorix.records();
  Cantorix.set(Cantorix.SongsByAlbum);
  process.run(
      {.read = [&] { return process.readNext(Cantorix); }, .handle = handle, .progress = {.total = songs}});
}
