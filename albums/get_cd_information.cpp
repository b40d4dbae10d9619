// GetCdInformation: the album's disc looked up in the online CD databases, and the album and the
// songs of its current side filled from the entry found.
#include <QStringList>

#include "albums/cd_database.h"
#include "albums/cd_lookup.h"
#include "platform/files/transaction.h"
#include "platform/picture/day_numbers.h"
#include "platform/runtime/message.h"
#include "storage/file_scope.h"
#include "storage/messages.h"
#include "storage/records.h"
#include "storage/requests.h"
#include "storage/settings.h"

namespace {

const char* const kCaption = "Get CD Information";

struct Source {
  QString name;  // as the user knows the server
  LookupResult (*ask)(const DiscToc&, const CdDatabaseSettings&, CdDatabaseProgress&);
};

// Asks the databases in the user's order until one knows the disc. Every database that did not is
// noted in `notes` with the reason.
std::vector<CdMatch> lookUp(const DiscToc& disc, const CdDatabaseSettings& settings, QStringList* notes,
                            bool* cancelled) {
  std::vector<Source> sources = {
      {QString("CDDB (%1)").arg(settings.server), AskCddb},
      {QString("MusicBrainz (%1)").arg(settings.musicBrainz.host()), AskMusicBrainz}};
  if (settings.musicBrainzFirst) std::swap(sources[0], sources[1]);
  CdDatabaseProgress progress("Looking Up the CD");
  for (const Source& source : sources) {
    LookupResult r = source.ask(disc, settings, progress);
    if (r.cancelled) {
      *cancelled = true;
      return {};
    }
    if (!r.matches.empty()) return std::move(r.matches);
    *notes << source.name + ": " +
                  (r.problem.isEmpty() ? QString("the disc is not known there.") : r.problem);
  }
  return {};
}

// The release date as the album holds dates: a year alone when the user's date picture is a number,
// a day number otherwise (the first of January when only the year is known); 0 when unknown.
qint32 releaseDateOf(const CdMatch& m) {
  if (m.year == 0) return 0;
  if (Pref::DateFormat.str().contains('n', Qt::CaseInsensitive)) return m.year;
  return pic::dayNumber(m.date.isValid() ? m.date : QDate(m.year, 1, 1));
}

bool isTrackPlaceholder(const QString& title, int track) {
  return title.trimmed().isEmpty() || title.trimmed() == QString("Track %1").arg(track);
}

// The song of this album and side with the track number, into the buffer; false when there is none.
bool readSong(int track, bool watched) {
  MUS.AlbumID = ALB.AlbumID.get();
  MUS.Side = GLO::Side.get();
  MUS.TrackNumber = track;
  if (watched) Cantorix.watch();
  return Cantorix.get(Cantorix.KeyAlbumID).ok();
}

class AlbumFill {
 public:
  explicit AlbumFill(const CdMatch& m) : m_(m), date_(releaseDateOf(m)) {}

  // Whether the entry would replace text the user typed: a title that is not "Track N", a track
  // artist of a compilation that is not the album's, or the album's own fields.
  bool replacesTyping() const {
    if (typed(ALB.Artist.str(), m_.artist) || typed(ALB.Album.str(), m_.album)) return true;
    if (ALB.ReleaseDate.get() != 0 && date_ != 0 && ALB.ReleaseDate.get() != date_) return true;
    for (int track = 1; track <= int(m_.tracks.size()); ++track) {
      if (!readSong(track, false)) continue;
      const CdMatch::Track& t = m_.tracks[track - 1];
      if (!isTrackPlaceholder(MUS.Title.str(), track) && typed(MUS.Title.str(), t.title)) return true;
      if (m_.compilation && !songArtistFromAlbum() && typed(MUS.Artist.str(), t.artist)) return true;
    }
    return false;
  }

  // Writes the songs in one transaction, then fills the album's buffer; false (nothing changed, the
  // user told) when a song could not be written.
  bool apply(bool replaceTyped) {
    replace_ = replaceTyped;
    oldArtist_ = ALB.Artist.str();
    oldAlbum_ = ALB.Album.str();
    oldDate_ = ALB.ReleaseDate.get();
    const QString artist = take(oldArtist_, m_.artist), album = take(oldAlbum_, m_.album);
    const qint32 date = date_ != 0 && (oldDate_ == 0 || replace_) ? date_ : oldDate_;
    if (const files::Status s = writeSongs(artist, album, date); !s) {
      StandardMessage(msg::kProcessError, {.file = Cantorix.label(), .error = s, .put = true});
      return false;
    }
    ALB.Artist = artist;
    ALB.Album = album;
    ALB.ReleaseDate = date;
    return true;
  }

 private:
  static bool typed(const QString& now, const QString& offered) {
    return !now.trimmed().isEmpty() && !offered.trimmed().isEmpty() && now.trimmed() != offered.trimmed();
  }
  // The value to keep: the entry's unless the user typed another one and keeps it.
  QString take(const QString& now, const QString& offered) const {
    if (offered.trimmed().isEmpty()) return now;
    return now.trimmed().isEmpty() || replace_ ? offered : now;
  }
  // A song's artist that the song only took from its album.
  bool songArtistFromAlbum() const {
    return MUS.Artist.isBlank() || MUS.Artist.str().trimmed() == ALB.Artist.str().trimmed();
  }

  files::Status writeSongs(const QString& artist, const QString& album, qint32 date) {
    if (files::Status s = files::beginTransaction(2000, {&Cantorix}); !s) return s;
    for (int track = 1; track <= int(m_.tracks.size()); ++track) {
      if (!readSong(track, true)) continue;
      const CdMatch::Track& t = m_.tracks[track - 1];
      if (!t.title.isEmpty() && (replace_ || isTrackPlaceholder(MUS.Title.str(), track))) MUS.Title = t.title;
      // What a song took from its album follows the album; a compilation's track has its own artist.
      const bool artistFromAlbum = MUS.Artist.isBlank() || MUS.Artist.str().trimmed() == oldArtist_.trimmed();
      if (m_.compilation && !t.artist.isEmpty() && (replace_ || artistFromAlbum))
        MUS.Artist = t.artist;
      else if (!m_.compilation && artistFromAlbum)
        MUS.Artist = artist;
      if (MUS.Album.isBlank() || MUS.Album.str().trimmed() == oldAlbum_.trimmed()) MUS.Album = album;
      if (MUS.ReleaseDate.get() == oldDate_) MUS.ReleaseDate = date;
      if (files::Status s = Cantorix.put(); !s) {
        files::rollback();
        return s;
      }
    }
    return files::commit();
  }

  const CdMatch& m_;
  const qint32 date_;
  bool replace_ = false;
  QString oldArtist_, oldAlbum_;
  qint32 oldDate_ = 0;
};

bool fill(const CdMatch& match) {
  const FileScope files({&Cantorix});
  if (!files) return false;
  AlbumFill fill(match);
  bool replace = false;
  if (fill.replacesTyping()) {
    const rt::Button answer =
        rt::message("Replace the titles you have typed?", kCaption, rt::Icon::Question, rt::kYesNoCancel);
    if (answer == rt::kCancel) return false;
    replace = answer == rt::kYes;
  }
  return fill.apply(replace);
}

}  // namespace

bool GetCdInformation() {
  const std::optional<DiscToc> disc = AlbumDiscToc(kCaption);
  if (!disc) return false;
  QStringList notes;
  bool cancelled = false;
  const std::vector<CdMatch> matches = lookUp(*disc, ReadCdDatabaseSettings(), &notes, &cancelled);
  if (cancelled) return false;
  if (matches.empty()) {
    rt::message(QString("No CD information was found for this disc (CDDB ID %1).\n\n").arg(disc->cddbId) +
                    notes.join('\n'),
                kCaption, rt::Icon::Exclamation);
    return false;
  }
  size_t chosen = 0;
  if (matches.size() > 1) {
    const std::optional<size_t> picked = SelectCdMatch(matches);
    if (!picked) return false;
    chosen = *picked;
  }
  return fill(matches[chosen]);
}
