#include "albums/cd_player_disc.h"

#include <map>

#include "albums/cd_commands.h"
#include "albums/cddb.h"
#include "platform/files/view.h"
#include "platform/picture/time_values.h"
#include "storage/file_scope.h"
#include "storage/records.h"

namespace {

constexpr int kFramesPerSecond = 75;
// More songs than one side of any album holds.
constexpr int kMostSongs = 1000;

qint32 timeOf(quint32 frames) {
  return pic::timeValue(0, 0, int(frames / kFramesPerSecond));
}

// The titles of the album's songs by track number, from the first side that has songs (a CD's
// songs are all on one side; a set of discs keeps each disc on a side of its own).
std::map<int, QString> songTitles(qint32 albumId) {
  std::map<int, QString> titles;
  files::View songs(Cantorix, Cantorix.KeyAlbumID);
  songs.setRange({albumId});
  int side = -1;
  (void)songs.forward({}, kMostSongs, [&] {  // an unreadable song leaves its track untitled
    if (side < 0) side = MUS.Side.get();
    if (MUS.Side.get() == side && !MUS.Title.isBlank())
      titles.emplace(MUS.TrackNumber.get(), MUS.Title.str());
  });
  return titles;
}

// The album the disc was read into, by its CDDB identifier: its name and songs' titles.
void matchCatalogue(PlayerDisc& disc) {
  const FileScope files({&Album, &Cantorix});
  if (!files || disc.cddbId.isEmpty()) return;
  files::View albums(Album, Album.KeyAlbumID);
  albums.setCondition("\"" + ALB.XCCD.name() + "\" = ?", {disc.cddbId});
  qint32 albumId = 0;
  (void)albums.forward({}, 1, [&] {  // an album that cannot be read is no match
    albumId = ALB.AlbumID.get();
    disc.album = ALB.Artist.str() + " - " + ALB.Album.str();
  });
  if (albumId == 0) return;
  const std::map<int, QString> titles = songTitles(albumId);
  for (PlayerTrack& t : disc.tracks)
    if (const auto found = titles.find(t.number); found != titles.end() && !t.data) t.title = found->second;
}

}  // namespace

PlayerDisc ReadPlayerDisc() {
  PlayerDisc disc;
  const int tracks = ReplyNumber(SendCdCommand("status cdaudio number of tracks"));
  const std::vector<CddbRow> positions = ReadCdPositions(tracks);
  quint32 audioFrames = 0;
  for (int i = 1; i <= tracks; ++i) {
    const bool data = SendCdCommand("status cdaudio type track " + QString::number(i)) == "other";
    const quint32 frames = positions[i - 1].TrackLength;
    if (!data) audioFrames += frames;
    disc.tracks.push_back(
        {i, timeOf(frames), data, data ? QString("Track %1 (data)").arg(i) : QString("Track %1").arg(i)});
  }
  disc.totalTime = timeOf(audioFrames);
  disc.cddbId = ComputeCddbIdentifier(positions).id;
  matchCatalogue(disc);
  return disc;
}
