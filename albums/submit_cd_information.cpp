// SubmitCdInformation: the album and the songs of its current side sent to the CDDB server as the
// disc's entry, after the user has seen the entry.
//
// The submission is one POST of the xmcd entry to the submit address with the headers the CDDB
// protocol asks for: Category (one of the server's eleven), Discid, User-Email, Submit-Mode and
// Charset. The server answers with a status line, "200 ..." when it took the entry.
#include <QRegularExpression>

#include "albums/cd_database.h"
#include "albums/cd_lookup.h"
#include "albums/xmcd.h"
#include "platform/picture/day_numbers.h"
#include "platform/runtime/control.h"
#include "platform/runtime/message.h"
#include "platform/runtime/window.h"
#include "storage/file_scope.h"
#include "storage/program_identity.h"
#include "storage/records.h"
#include "storage/requests.h"
#include "storage/settings.h"

namespace {

const char* const kCaption = "Submit Current";

void refuse(const QString& text) {
  rt::message(text, kCaption, rt::Icon::Exclamation);
}

// The server's category for the album's: its own name when the server has a category of that name,
// else "misc".
QString cddbCategory(const QString& category) {
  static const QStringList known = {"blues", "classical", "country", "data", "folk",      "jazz",
                                    "misc",  "newage",    "reggae",  "rock", "soundtrack"};
  const QString name = category.trimmed().toLower().remove(' ');
  return known.contains(name) ? name : QString("misc");
}

QString categoryName() {
  CAT.clear();
  if (ALB.CategoryID.get() == 0) return {};
  CAT.CategoryID = ALB.CategoryID.get();
  return Categories.get(Categories.KeyCategoryID).ok() ? CAT.Category.str().trimmed() : QString();
}

int releaseYear() {
  const qint32 date = ALB.ReleaseDate.get();
  if (date <= 0) return 0;
  if (date < 3000) return date;
  const int year = pic::dateOfDay(date).year();
  return year > 0 ? year : 0;
}

// The entry the album makes for `disc`; nullopt when a track has no title (the user told).
std::optional<CdMatch> albumEntry(const DiscToc& disc) {
  CdMatch m;
  m.artist = ALB.Artist.str().trimmed();
  m.album = ALB.Album.str().trimmed();
  m.year = releaseYear();
  m.genre = categoryName();
  for (int track = 1; track <= disc.tracks(); ++track) {
    // An enhanced CD's data track is no song; the database lists it all the same.
    if (track > disc.audioTracks) {
      m.tracks.push_back({m.artist, "Data"});
      continue;
    }
    MUS.AlbumID = ALB.AlbumID.get();
    MUS.Side = GLO::Side.get();
    MUS.TrackNumber = track;
    const bool found = Cantorix.get(Cantorix.KeyAlbumID).ok();
    const QString title = found ? MUS.Title.str().trimmed() : QString();
    if (title.isEmpty() || title == QString("Track %1").arg(track)) {
      refuse(
          QString(
              "Track %1 of side %2 has no title.\nGive every track of the disc a title before submitting it.")
              .arg(track)
              .arg(GLO::Side.get()));
      return std::nullopt;
    }
    const QString artist = MUS.Artist.str().trimmed();
    if (!artist.isEmpty() && artist != m.artist) m.compilation = true;
    m.tracks.push_back({artist.isEmpty() ? m.artist : artist, title});
  }
  return m;
}

enum Control { kPrompt = 1, kEntry, kSubmit, kCancel };

// Shows the entry as it will be sent; true when the user chose to send it.
bool confirmed(const QString& entry, const QString& category, const QUrl& address) {
  using K = rt::ControlKind;
  rt::Window w({.title = kCaption, .size = {560, 420}, .kind = rt::WindowKind::Dialog});
  w.add({.kind = K::Prompt,
         .number = kPrompt,
         .text = QString("This entry will be sent to %1 in category \"%2\":")
                     .arg(address.toDisplayString(), category),
         .rect = {10, 10, 540, 20}});
  w.add({.kind = K::Text, .number = kEntry, .rect = {10, 34, 540, 340}, .flags = rt::kReadOnly});
  w.add({.kind = K::Button,
         .number = kSubmit,
         .text = "&Submit",
         .rect = {374, 384, 84, 28},
         .flags = rt::kDefault});
  w.add({.kind = K::Button, .number = kCancel, .text = "Cancel", .rect = {466, 384, 84, 28}});
  w.alert(Qt::Key_Escape);
  w.open();
  w.control(kEntry)->setText(QString(entry).remove('\r'));
  bool send = false;
  while (w.accept()) {
    const rt::Event& e = w.event();
    if (e.kind == rt::EventKind::Accepted && (e.control == kSubmit || e.control == kCancel)) {
      send = e.control == kSubmit;
      w.post(rt::EventKind::CloseWindow);
    } else if (e.kind == rt::EventKind::AlertKey && e.key == Qt::Key_Escape) {
      w.post(rt::EventKind::CloseWindow);
    }
  }
  w.close();
  return send;
}

void send(const QString& entry, const QString& category, const DiscToc& disc, const CdDatabaseSettings& s) {
  net::Request request{.url = s.submitAddress, .post = true, .body = entry.toUtf8()};
  request.headers = {{"Category", category.toUtf8()},
                     {"Discid", disc.cddbId.toUtf8()},
                     {"User-Email", s.email.toUtf8()},
                     {"Submit-Mode", s.submitMode.toUtf8()},
                     {"Charset", "UTF-8"},
                     {"Content-Type", "text/plain; charset=UTF-8"}};
  net::Reply reply;
  {
    CdDatabaseProgress progress("Submitting the CD");
    progress.status(
        QString("Sending the entry for disc %1 to %2 ...").arg(disc.cddbId, s.submitAddress.host()));
    reply = AskCdDatabase(request, s, progress);
  }
  if (reply.outcome == net::Outcome::Cancelled) return;
  if (!reply.ok()) return refuse("The entry was not submitted: " + reply.error);
  const QString status = net::bodyText(reply, "UTF-8").value_or(QString()).section('\n', 0, 0).trimmed();
  if (!QRegularExpression("^2[0-9][0-9]( |$)").match(status).hasMatch())
    return refuse(QString("The entry was not submitted. %1 answered \"%2\".")
                      .arg(s.submitAddress.host(), status.left(200)));
  rt::message(QString("The entry for disc %1 was submitted to %2.").arg(disc.cddbId, s.submitAddress.host()),
              kCaption, rt::Icon::Information);
}

}  // namespace

void SubmitCdInformation() {
  if (ALB.XCCD.isBlank())
    return refuse(
        "This album has no CD identifier (CDDB ID).\nRead its CD with \"Read CD Information\" first.");
  const CdDatabaseSettings settings = ReadCdDatabaseSettings();
  if (settings.email.isEmpty())
    return refuse(
        "No e-mail address is set: the CD database needs one to take an entry.\n"
        "Enter yours as \"Email\" in section \"CDDB\" of KVXPro98.INI.");
  if (ALB.Artist.isBlank() || ALB.Album.isBlank())
    return refuse("The album needs an artist and a title before it can be submitted.");
  const FileScope files({&Cantorix, &Categories});
  if (!files) return;
  const std::optional<DiscToc> disc = AlbumDiscToc(kCaption);
  if (!disc) return;
  const std::optional<CdMatch> entry = albumEntry(*disc);
  if (!entry) return;
  const QString category = cddbCategory(entry->genre);
  const QString text = BuildXmcd(*disc, *entry, QString("%1 %2").arg(kProgramName, kProgramVersion));
  if (confirmed(text, category, settings.submitAddress)) send(text, category, *disc, settings);
}
