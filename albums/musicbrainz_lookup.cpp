// The discid look-up of the MusicBrainz web service:
//   GET <service>/discid/<disc id>?inc=artist-credits+recordings&cdstubs=no&fmt=json
// answers 404 for a disc it does not know, and otherwise with the disc and every release that has
// it: {"id": ..., "releases": [{"title", "date", "artist-credit": [{"name", "joinphrase"}],
// "media": [{"discs": [{"id"}], "tracks": [{"position", "title", "artist-credit"}]}]}]}.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "albums/cd_lookup.h"
#include "platform/net/pacing.h"

namespace {

constexpr int kMostReleases = 25;

// The service asks every program to keep to one request a second.
net::Pacing& pacing() {
  static net::Pacing p(1000);
  return p;
}

// Joins each part's name with its join phrase, so [{"name": "A", "joinphrase": " & "}, {"name":
// "B"}] gives "A & B"; a credit that is not an array gives an empty string.
QString creditOf(const QJsonValue& credit) {
  QString out;
  for (const QJsonValue& part : credit.toArray())
    out += part["name"].toString() + part["joinphrase"].toString();
  return out.trimmed();
}

// The medium of the release that holds the disc; null when none does.
QJsonObject mediumWith(const QJsonObject& release, const QString& discId) {
  for (const QJsonValue& medium : release["media"].toArray())
    for (const QJsonValue& d : medium["discs"].toArray())
      if (d["id"].toString() == discId) return medium.toObject();
  return {};
}

// The release as a match for the disc, or nullopt when none of its media lists that disc ID.
std::optional<CdMatch> matchOf(const QJsonObject& release, const QString& discId) {
  const QJsonObject medium = mediumWith(release, discId);
  if (medium.isEmpty()) return std::nullopt;
  CdMatch m;
  m.source = "MusicBrainz";
  m.artist = creditOf(release["artist-credit"]);
  m.album = release["title"].toString().trimmed();
  const QString date = release["date"].toString();
  const int year = date.left(4).toInt();
  // "1989-05-02" gives year 1989 and a full date, "1989" only the year, and an empty or
  // non-numeric date leaves the year at 0.
  m.year = date.size() >= 4 && year > 0 && year < 3000 ? year : 0;
  if (date.size() == 10) m.date = QDate::fromString(date, Qt::ISODate);
  std::vector<std::pair<int, QJsonObject>> tracks;
  for (const QJsonValue& t : medium["tracks"].toArray())
    tracks.push_back({t["position"].toInt(), t.toObject()});
  // stable_sort keeps the service's order among equal positions, including tracks whose missing
  // position reads as 0.
  std::stable_sort(tracks.begin(), tracks.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [position, t] : tracks) {
    const QString artist = creditOf(t["artist-credit"]);
    // Any track credit that differs from the release's credit marks a compilation; an uncredited
    // track does not.
    if (!artist.isEmpty() && artist != m.artist) m.compilation = true;
    m.tracks.push_back({artist, t["title"].toString().trimmed()});
  }
  // Only a compilation keeps its track artists.
  if (!m.compilation)
    for (CdMatch::Track& t : m.tracks)
      t.artist.clear();
  return m;
}

}  // namespace

LookupResult AskMusicBrainz(const DiscToc& disc, const CdDatabaseSettings& settings,
                            CdDatabaseProgress& progress) {
  const QString discId = MusicBrainzDiscId(disc);
  const QString host = settings.musicBrainz.host();
  if (discId.isEmpty())
    return {.problem = "The disc's table of contents is not one MusicBrainz knows discs by."};
  progress.status(QString("Asking %1 (MusicBrainz) for disc %2 ...").arg(host, discId));
  // Waits out the one-second gap before the request; a cancel during the wait ends the look-up as
  // cancelled.
  if (!pacing().wait(progress.cancelCheck())) return {.cancelled = true};
  QUrl url = settings.musicBrainz;
  // Drops one trailing slash from the service path, so "/ws/2/" and "/ws/2" both lead to
  // "/ws/2/discid/<id>".
  url.setPath(url.path().chopped(url.path().endsWith('/') ? 1 : 0) + "/discid/" + discId);
  url.setQuery("inc=artist-credits+recordings&cdstubs=no&fmt=json");
  const net::Reply reply =
      AskCdDatabase({.url = url, .headers = {{"Accept", "application/json"}}}, settings, progress);
  if (reply.outcome == net::Outcome::Cancelled) return {.cancelled = true};
  // A 404 means the disc is unknown: no matches and no problem, which the caller notes as not
  // known there.
  if (reply.outcome == net::Outcome::HttpError && reply.status == 404) return {};
  if (!reply.ok()) return {.problem = reply.error};

  const std::optional<QString> text = net::bodyText(reply, "UTF-8");
  if (!text)
    return {.problem = QString("The reply from %1 is not valid text in the encoding it names.").arg(host)};
  QJsonParseError error;
  const QJsonDocument json = QJsonDocument::fromJson(text->toUtf8(), &error);
  if (error.error != QJsonParseError::NoError || !json.isObject())
    return {.problem = QString("The reply from %1 is not a MusicBrainz reply.").arg(host)};
  const QJsonObject root = json.object();
  // A reply for any other disc ID is reported as a problem rather than read.
  if (root["id"].toString() != discId)
    return {
        .problem =
            QString("%1 answered for another disc (%2, not %3).").arg(host, root["id"].toString(), discId)};
  LookupResult result;
  for (const QJsonValue& release : root["releases"].toArray()) {
    // Releases that give no match do not count toward the limit of 25.
    if (int(result.matches.size()) == kMostReleases) break;
    if (const std::optional<CdMatch> m = matchOf(release.toObject(), discId)) result.matches.push_back(*m);
  }
  return result;
}
