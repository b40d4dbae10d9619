// "Get CD Information" and "Submit Current" of the album form against CDDB and MusicBrainz servers
// that the test runs on the loopback address, through the form's real window.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTcpServer>

#include "albums/albums.h"
#include "albums/cd_database_settings.h"
#include "albums/cddb.h"
#include "albums/disc_toc.h"
#include "albums/xmcd.h"
#include "platform/cdaudio/cdaudio.h"
#include "platform/picture/day_numbers.h"
#include "platform/runtime/threads.h"
#include "songs/songs.h"
#include "storage/file_access.h"
#include "storage/file_scope.h"
#include "storage/records.h"
#include "storage/requests.h"
#include "storage/settings.h"
#include "tests/albums/album_catalogue.h"
#include "tests/support/http_test_server.h"
#include "tests/support/raw_database.h"
#include "tests/support/ui_driver.h"
#include "tests/support/workspace.h"

namespace {

using test::HttpAnswer;
using test::HttpRequest;

// The worked example of MusicBrainz's documentation: six tracks and their lead-out, in frames.
const std::vector<int> kStarts = {150, 15363, 32314, 46592, 63414, 80489};
// With kStarts, the lead-out in frames of the disc that the scripted drive plays; kCddbId and
// kMusicBrainzId are the IDs expected for it.
constexpr int kLeadOut = 95462;
const char* const kCddbId = "3404f606";
const char* const kMusicBrainzId = "49HHV7Eb8UKF3aQiNmu1GR8vKTY-";
const char* const kForm = "Changing an Album Record";

// Puts every start of kStarts on the scripted drive as one track, with none marked as data, and
// ends the disc at kLeadOut.
cdaudio::Script exampleDisc() {
  cdaudio::Script s;
  for (int start : kStarts)
    s.toc.tracks.push_back({start});
  s.toc.leadOut = kLeadOut;
  return s;
}

// The rows a CD read of the example leaves in the position table (the last track one frame short).
std::vector<CddbRow> exampleRows() {
  std::vector<CddbRow> rows;
  for (size_t i = 0; i < kStarts.size(); ++i) {
    // Each track ends where the next one starts, and the last one ends one frame before the
    // lead-out. For example, track 1 is 15363-150 = 15213 frames and track 6 is 95461-80489 =
    // 14972.
    const int end = i + 1 < kStarts.size() ? kStarts[i + 1] : kLeadOut - 1;
    rows.push_back({quint32(kStarts[i]), quint32(end - kStarts[i])});
  }
  return rows;
}

// An HTTP answer with a body and a content type, UTF-8 text unless given; the status and the way
// stay at their defaults.
HttpAnswer text(const QByteArray& body, const QByteArray& contentType = "text/plain; charset=UTF-8") {
  return {.contentType = contentType, .body = body};
}

// A CDDB server's list reply: the status line, the lines, the closing ".".
QByteArray listed(const QByteArray& status, const QList<QByteArray>& lines) {
  QByteArray out = status + "\r\n";
  for (const QByteArray& l : lines)
    out += l + "\r\n";
  return out + ".\r\n";
}

// Builds an xmcd entry with DISCID, DTITLE, year (1989 unless given), DGENRE=Rock, one TTITLEn per
// title counted from 0, and empty EXTD and PLAYORDER. It is wrapped in a 210 reply whose category
// is rock.
QByteArray entry(const QByteArray& discId, const QByteArray& dtitle, const QList<QByteArray>& titles,
                 const QByteArray& year = "1989") {
  QList<QByteArray> lines = {
      "# xmcd",        "#",          "# Revision: 3", "#", "DISCID=" + discId, "DTITLE=" + dtitle,
      "DYEAR=" + year, "DGENRE=Rock"};
  for (int i = 0; i < titles.size(); ++i)
    lines << "TTITLE" + QByteArray::number(i) + "=" + titles[i];
  lines << "EXTD="
        << "PLAYORDER=";
  return listed("210 rock " + discId + " CD database entry follows (until terminating `.')", lines);
}

const QList<QByteArray> kTitles = {"Plainsong", "Pictures of You", "Closedown",
                                   "Lovesong",  "Last Dance",      "Lullaby"};

// Builds a release JSON with one medium that holds kMusicBrainzId; each track gets position i+1
// and its own artist credit. Titles and names are pasted in without escaping, so the callers pass
// text with no quotes or backslashes.
QByteArray musicBrainzRelease(const QByteArray& title, const QByteArray& date,
                              const QList<std::pair<QByteArray, QByteArray>>& tracks,
                              const QByteArray& artist = "The Cure") {
  QByteArray list;
  for (int i = 0; i < tracks.size(); ++i)
    list += QByteArray(i ? "," : "") + "{\"position\":" + QByteArray::number(i + 1) + ",\"title\":\"" +
            tracks[i].second + "\",\"artist-credit\":[{\"name\":\"" + tracks[i].first +
            "\",\"joinphrase\":\"\"}]}";
  return "{\"title\":\"" + title + "\",\"date\":\"" + date + "\",\"artist-credit\":[{\"name\":\"" + artist +
         "\",\"joinphrase\":\"\"}],\"media\":[{\"position\":1,\"discs\":[{\"id\":\"" + kMusicBrainzId +
         "\"}],\"tracks\":[" + list + "]}]}";
}

// A discid lookup reply: the disc's id, which is kMusicBrainzId unless given, six offsets, and the
// releases joined by commas.
QByteArray musicBrainzDisc(const QList<QByteArray>& releases, const QByteArray& id = kMusicBrainzId) {
  return "{\"id\":\"" + id + "\",\"offset-count\":6,\"releases\":[" + releases.join(',') + "]}";
}

class CdDatabase : public AlbumCatalogueTest {
 protected:
  void SetUp() override {
    AlbumCatalogueTest::SetUp();
    cdaudio::useDrive(cdaudio::scriptedDrive(exampleDisc()));
    const QString local = server.address();
    for (const auto& [name, value] : {std::pair<const char*, QString>{"Server", "127.0.0.1"},
                                      {"Port", QString::number(server.port())},
                                      {"MusicBrainz", local + "/ws/2"},
                                      {"SubmitAddress", local + "/~cddb/submit.cgi"},
                                      {"TimeOut", "5"}})
      WriteSetting("CDDB", name, value);
  }
  // The base teardown runs before the drive is detached.
  void TearDown() override {
    AlbumCatalogueTest::TearDown();
    cdaudio::useDrive(nullptr);
  }

  // Answers as a CDDB server at /~cddb/cddb.cgi and a MusicBrainz one at /ws/2; what is not set
  // is not known there.
  HttpAnswer serve(const HttpRequest& r) {
    // An answer counts as set if it has a body, a status other than 200, or a way other than
    // Whole. A default HttpAnswer is therefore unset and falls through to the "not known" replies,
    // while {.way = Never} with no body is still set.
    const auto given = [](const HttpAnswer& a) {
      return !a.body.isEmpty() || a.status != 200 || a.way != HttpAnswer::Way::Whole;
    };
    // An unset MusicBrainz answer becomes a 404, which the lookup reports as "the disc is not
    // known there".
    if (r.target.startsWith("/ws/2/discid/"))
      return given(musicBrainz) ? musicBrainz
                                : HttpAnswer{.status = 404, .body = "{\"error\":\"Not Found\"}"};
    if (r.target.startsWith("/~cddb/submit.cgi")) return submitted;
    // With no query set, CDDB reports no match with 202, so a MusicBrainz-only test still gets
    // through the CDDB step.
    if (r.target.contains("cmd=cddb+query")) return given(query) ? query : text("202 No match found.\r\n");
    // A read is matched by its category and disc ID in the target; the first pair that matches
    // wins, and any other read gets a 401.
    for (const auto& [which, answer] : reads)
      if (r.target.contains("cmd=cddb+read+" + which)) return answer;
    return text("401 Specified CDDB entry not found.\r\n");
  }
  // Lists, in the order received, the targets of all requests that contain `part`; tests use it to
  // count what each database was asked.
  std::vector<QByteArray> targets(const QByteArray& part) const {
    std::vector<QByteArray> out;
    for (const HttpRequest& r : server.requests())
      if (r.target.contains(part)) out.push_back(r.target);
    return out;
  }

  // Album 1 "Disintegration", and a song per track of side 1 titled `titles` (or "Track N").
  void albumWithSongs(const QStringList& titles = {}, const char* xccd = kCddbId) {
    // The album gets category 2 and no XCCD from albums(), so the XCCD is written directly. An
    // empty `xccd` gives an album with no CD identifier.
    albums({{"The Cure", "Disintegration", "", 2}});
    ASSERT_EQ(test::RawDatabase("kvxalbum.tps").exec(QString("UPDATE data SET XCCD = '%1'").arg(xccd)),
              SQLITE_OK);
    ASSERT_TRUE(Cantorix.open().ok());
    // Writes six songs with IDs 1 to 6 on side 1 through the MUS buffer. titles.value falls back
    // to "Track N" past the list given.
    for (int track = 1; track <= int(kStarts.size()); ++track) {
      MUS.clear();
      MUS.ID = track;
      MUS.AlbumID = 1;
      MUS.Side = 1;
      MUS.TrackNumber = track;
      MUS.Artist = "The Cure";
      MUS.Album = "Disintegration";
      MUS.Title = titles.value(track - 1, QString("Track %1").arg(track));
      ASSERT_TRUE(Cantorix.add().ok());
    }
    Cantorix.close();
  }
  // Calls the form as the albums browse does: with the album read, its file open meanwhile.
  void openForm(int albumId = 1) {
    // Reads album `albumId` into ALB, then runs UpdateAlbum on another thread as a ChangeRecord.
    // done is cleared first so that closeForm can wait for that thread to end. The album file
    // stays open until closeForm closes it.
    ALB.clear();
    ASSERT_TRUE(OpenFile(Album));
    ALB.AlbumID = albumId;
    ASSERT_TRUE(Album.get(Album.KeyAlbumID).ok());
    done = false;
    rt::start([this] {
      GlobalRequest = ChangeRecord;
      UpdateAlbum();
      response = GlobalResponse;
      done = true;
    });
    ASSERT_TRUE(test::waitForWindow(kForm));
    // The ID field and the lookup and submit buttons are on the Compact Disc tab.
    test::chooseTab(form(), "Compact Disc");
  }
  QWidget* form() const { return test::window(kForm); }
  // The text of a field on the tab shown.
  QString shown(const char* prompt) const {
    // If no field has the prompt, a placeholder naming the prompt is returned, so the failed
    // expectation shows what was missing.
    const auto* field = qobject_cast<QLineEdit*>(test::fieldByPrompt(form(), prompt));
    return field ? field->text() : QString("(no field %1)").arg(prompt);
  }
  void press(const char* button) { test::click(test::button(form(), button)); }
  // Goes to the General tab, presses the button and waits for the form's thread. If it never ends,
  // the texts of any message boxes go into the failure message. The album file opened by openForm
  // is then closed.
  void closeForm(const char* button) {
    test::chooseTab(form(), "General");
    press(button);
    ASSERT_TRUE(test::runUntil([this] { return done; })) << test::messageTexts().join("|").toStdString();
    CloseFile(Album);
  }
  // The message box that ends a lookup or a submission: its text, after pressing OK.
  QString lastMessage() {
    // Returns "(no message)" when no box appears, so a contains() check fails with a readable
    // value.
    if (!test::runUntil([] { return test::messageBox() != nullptr; })) return "(no message)";
    const QString t = test::messageBox()->text();
    test::answer("OK", t);
    return t;
  }
  static QString songs() {
    // Side 1 of album 1 as "track:artist:title" joined by " | " in track order; for example "1:The
    // Cure:Track 1 | 2:The Cure:Track 2 | ...".
    return test::RawDatabase("kvxdata.tps")
        .value(
            "SELECT group_concat(TrackNumber || ':' || Artist || ':' || Title, ' | ') FROM "
            "(SELECT * FROM data WHERE AlbumID = 1 AND Side = 1 ORDER BY TrackNumber)");
  }
  static QString album(const char* column) {
    return test::RawDatabase("kvxalbum.tps")
        .value(QString("SELECT %1 FROM data WHERE AlbumID = 1").arg(column));
  }

  // Every request goes through serve(). query, musicBrainz and reads start unset, so a test sets
  // only the replies it needs.
  test::HttpTestServer server{[this](const HttpRequest& r) { return serve(r); }};
  HttpAnswer query, musicBrainz, submitted = text("200 OK, submission has been sent.\r\n");
  std::vector<std::pair<QByteArray, HttpAnswer>> reads;
  // done starts true so that nothing waits on a form that was never opened.
  bool done = true;
  int response = 0;
};

TEST(DiscIds, TheMusicBrainzIdOfTheDocumentedDiscAlsoWithADataTrackAfterIt) {
  // The CDDB ID and the lead-out are taken from the rows; the one-frame-short last track is read
  // back as ending at kLeadOut.
  const DiscToc plain = DiscTocOf(exampleRows());
  EXPECT_EQ(plain.cddbId, kCddbId);
  EXPECT_EQ(plain.leadOut, kLeadOut);
  EXPECT_EQ(MusicBrainzDiscId(plain), kMusicBrainzId);
  // The same music on an enhanced CD: the last audio track ends a session gap before the data track.
  std::vector<CddbRow> enhanced = exampleRows();
  enhanced.back().TrackLength += 1;  // it runs to its session's lead-out
  // The data track starts 11400 frames after the audio lead-out and runs 20000 frames. The CDDB
  // track count includes it, but the MusicBrainz ID covers only the six audio tracks and so does
  // not change.
  enhanced.push_back({quint32(kLeadOut + 11400), 20000});
  const DiscToc withData = DiscTocOf(enhanced);
  EXPECT_EQ(withData.tracks(), 7) << "CDDB counts every track";
  EXPECT_EQ(withData.audioTracks, 6);
  EXPECT_EQ(MusicBrainzDiscId(withData), kMusicBrainzId);
  // An empty table of contents gives an empty MusicBrainz ID.
  EXPECT_EQ(MusicBrainzDiscId(DiscToc{}), "");
}

TEST(CdDatabaseSettingsTest, DefaultsStandInForMissingAndUnusableEntries) {
  test::Workspace ws;
  // The settings file does not exist yet, so every value comes from its default.
  SettingsFileName = "KVXPro98.INI";
  const CdDatabaseSettings none = ReadCdDatabaseSettings();
  EXPECT_EQ(none.server, "gnudb.gnudb.org");
  EXPECT_EQ(none.port, 80);
  EXPECT_EQ(none.path, "/~cddb/cddb.cgi");
  EXPECT_EQ(none.submitAddress, QUrl("http://gnudb.gnudb.org/~cddb/submit.cgi"));
  EXPECT_EQ(none.submitMode, "submit");
  EXPECT_EQ(none.email, "");
  EXPECT_FALSE(none.musicBrainzFirst);
  EXPECT_EQ(none.musicBrainz, QUrl("https://musicbrainz.org/ws/2"));
  EXPECT_EQ(none.timeoutMs, 30000);
  // An empty Server and a Port out of range fall back to the defaults. The path gains a leading
  // "/", the submit mode is lower-cased and the e-mail is trimmed. "musicbrainz" in lower case
  // still selects MusicBrainz first, and a TimeOut of 0 keeps 30000 ms.
  test::writeFile(ws.file("KVXPro98.INI"),
                  "[CDDB]\nServer=\nPort=99999\nPath=cgi\nSubmitMode=TEST\nEmail= me@example.org \n"
                  "FirstDatabase=musicbrainz\nTimeOut=0\n");
  const CdDatabaseSettings odd = ReadCdDatabaseSettings();
  EXPECT_EQ(odd.server, "gnudb.gnudb.org");
  EXPECT_EQ(odd.port, 80);
  EXPECT_EQ(odd.path, "/cgi");
  EXPECT_EQ(odd.submitMode, "test");
  EXPECT_EQ(odd.email, "me@example.org");
  EXPECT_TRUE(odd.musicBrainzFirst);
  EXPECT_EQ(odd.timeoutMs, 30000);
  // Clears the file name so that later tests do not read this workspace's file.
  SettingsFileName.clear();
}

TEST(Xmcd, EntriesAreReadByTheFormatsRules) {
  const struct {
    const char* name;
    const char* text;
    // An empty artist marks a text that must be refused, with a reason written to `why`.
    const char* artist;  // empty: the text is refused
    const char* album;
    std::vector<const char*> tracks;  // "artist|title" on a compilation
    int year;
  } cases[] = {
      {"continued keys and escapes",
       "# xmcd\nDISCID=3404f606\nDTITLE=The Cure / Disin\nDTITLE=tegration\nDYEAR=1989\n"
       "TTITLE0=Plain\\\\song\nTTITLE1=Pictures\\nof\\tYou\nTTITLE1= (Remix)\n",
       "The Cure",
       "Disintegration",
       {"Plain\\song", "Pictures\nof\tYou (Remix)"},
       1989},
      {"no separator: artist and title alike",
       "# xmcd\r\nDISCID=3404f606\r\nDTITLE=Kraftwerk\r\n",
       "Kraftwerk",
       "Kraftwerk",
       {},
       0},
      {"a compilation's tracks have artists",
       "# xmcd\nDISCID=3404f606\nDTITLE=Various Artists / Hits\nTTITLE0=Abba / SOS\nTTITLE1=No Artist\n",
       "Various Artists",
       "Hits",
       {"Abba|SOS", "|No Artist"},
       0},
      {"a track number beyond 99 is no track",
       "# xmcd\nDISCID=3404f606\nDTITLE=A / B\nTTITLE100000000=x\n",
       "A",
       "B",
       {},
       0},
      {"no signature", "DISCID=3404f606\nDTITLE=A / B\n", "", "", {}, 0},
      {"no title", "# xmcd\nDISCID=3404f606\n", "", "", {}, 0},
      {"a line that is no entry", "# xmcd\nDISCID=3404f606\nDTITLE=A / B\n<html>\n", "", "", {}, 0},
  };
  // Each case is parsed and then turned into a match. A refused case checks only that the result
  // is empty and that a reason was given.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QString why;
    const std::optional<XmcdEntry> e = ParseXmcd(c.text, &why);
    if (QString(c.artist).isEmpty()) {
      EXPECT_FALSE(e.has_value());
      EXPECT_FALSE(why.isEmpty());
      continue;
    }
    ASSERT_TRUE(e.has_value()) << why.toStdString();
    const CdMatch m = MatchOfXmcd(*e, "CDDB");
    EXPECT_EQ(m.artist, c.artist);
    EXPECT_EQ(m.album, c.album);
    EXPECT_EQ(m.year, c.year);
    ASSERT_EQ(m.tracks.size(), c.tracks.size());
    for (size_t i = 0; i < c.tracks.size(); ++i) {
      const QString expected = c.tracks[i];
      // On a compilation, each track is compared as "artist|title"; a track with no " / " has an
      // empty artist.
      EXPECT_EQ(m.compilation ? m.tracks[i].artist + "|" + m.tracks[i].title : m.tracks[i].title, expected);
    }
  }
}

TEST(Xmcd, ABuiltEntryReadsBackWithItsLongTitlesWhole) {
  // The 300 é are 600 UTF-8 bytes, so BuildXmcd must split the title over several lines of at most
  // 256 bytes each. The trailing backslashes check that escapes survive those splits.
  CdMatch m{.artist = "Various", .album = QString(300, u'é') + "\\end", .year = 1999, .compilation = true};
  m.tracks = {{"Abba", "SOS"}, {"Björk", QString(250, 'x') + "\\"}};
  const QString built = BuildXmcd(DiscTocOf(exampleRows()), m, "kvx98 1.8i");
  for (const QString& line : built.split("\r\n"))
    EXPECT_LE(line.toUtf8().size(), 256);
  QString why;
  const std::optional<XmcdEntry> e = ParseXmcd(built, &why);
  ASSERT_TRUE(e.has_value()) << why.toStdString();
  const CdMatch back = MatchOfXmcd(*e, "CDDB");
  EXPECT_EQ(back.album, m.album);
  EXPECT_EQ(back.year, 1999);
  ASSERT_EQ(back.tracks.size(), 2u);
  EXPECT_EQ(back.tracks[1].artist, "Björk");
  EXPECT_EQ(back.tracks[1].title, m.tracks[1].title);
}

TEST_F(CdDatabase, AnExactCddbMatchFillsANewlyReadAlbumAndItsSongs) {
  // The album has no artist, title or ID, so Get CD Information reads the disc before asking
  // anyone.
  albums({{"", ""}});
  // Continuation lines, an escape, and the server's own encoding.
  QByteArray read = entry(kCddbId, "The Cure / Disintegration",
                          {"Plainsong", "Pictures of You", "Closedown", "Love", "Last Dance", "Lullaby"});
  // Splits TTITLE3 over two lines, so "Love" and "song" must be joined. It also puts a Latin-1 é
  // and an escaped backslash into Lullaby, served as ISO-8859-1, so the é must come out as U+00E9.
  read.replace("TTITLE3=Love\r\n", "TTITLE3=Love\r\nTTITLE3=song\r\n");
  read.replace("Lullaby", "Lullaby (Caf\xE9 \\\\ Mix)");
  reads = {{"rock+" + QByteArray(kCddbId), text(read, "text/plain; charset=ISO-8859-1")}};
  query = text(QByteArray("200 rock ") + kCddbId + " The Cure / Disintegration\r\n");
  openForm();
  press("Get CD Information");  // the ID is blank: the CD is read first
  ASSERT_TRUE(test::runUntil([] { return songs().startsWith("1:The Cure:Plainsong"); }));
  EXPECT_EQ(shown("ID:"), kCddbId);
  // The query lists the six frame offsets and the disc length in seconds: 95462 / 75 = 1272.8,
  // giving 1272.
  EXPECT_EQ(
      targets("cmd=cddb+query"),
      std::vector<QByteArray>({QByteArray("/~cddb/cddb.cgi?cmd=cddb+query+") + kCddbId +
                               "+6+150+15363+32314+46592+63414+80489+1272&hello=anonymous+localhost+kvx98+"
                               "1.8i&proto=6"}));
  // CDDB answered with an exact match, so MusicBrainz is never asked.
  EXPECT_EQ(targets("/ws/2/").size(), 0u) << "the first database knew the disc";
  test::chooseTab(form(), "General");
  EXPECT_EQ(shown("A&lbum:"), "Disintegration");
  EXPECT_EQ(
      songs(),
      "1:The Cure:Plainsong | 2:The Cure:Pictures of You | 3:The Cure:Closedown | 4:The Cure:Lovesong | "
      "5:The Cure:Last Dance | 6:The Cure:Lullaby (Caf\u00e9 \\ Mix)");
  closeForm("&OK");
  EXPECT_EQ(album("Artist"), "The Cure");
  EXPECT_EQ(album("Album"), "Disintegration");
  // CDDB gives only a year, which is stored as the day number of its first of January.
  EXPECT_EQ(album("ReleaseDate"), QString::number(pic::dayNumber(QDate(1989, 1, 1))))
      << "a day number by the date picture, the year being all CDDB knows";
}

TEST_F(CdDatabase, AMusicBrainzReleaseFillsACompilationsArtistsAndTheYearAlone) {
  // With this date picture the release date is stored as "1999" alone; the reload makes the
  // picture take effect.
  WriteSetting("Settings", "DateFormat", "@n4");
  LoadPreferences();
  WriteSetting("CDDB", "FirstDatabase", "MusicBrainz");
  WriteSetting("CDDB", "Email", "me@example.org");
  albumWithSongs();
  musicBrainz = text(musicBrainzDisc({musicBrainzRelease("Hits", "1999-05-02",
                                                         {{"Abba", "SOS"},
                                                          {"Björk", "Joga"},
                                                          {"Can", "Vitamin C"},
                                                          {"Abba", "Waterloo"},
                                                          {"Dido", "Here"},
                                                          {"Eno", "By This River"}},
                                                         "Various Artists")}),
                     "application/json");
  openForm();
  press("Get CD Information");
  // The album's artist is already typed, so the lookup asks before replacing it. "No" keeps the
  // artist, but the "Track N" songs are still filled, since they count as not typed.
  ASSERT_TRUE(test::answer("No", "Replace the titles you have typed?")) << "the album's artist was typed";
  ASSERT_TRUE(test::runUntil([] { return songs().startsWith("1:Abba:SOS"); }));
  const std::vector<HttpRequest>& asked = server.requests();
  ASSERT_EQ(asked.size(), 1u) << "MusicBrainz first, and it knew the disc";
  EXPECT_EQ(asked[0].target, QByteArray("/ws/2/discid/") + kMusicBrainzId +
                                 "?inc=artist-credits+recordings&cdstubs=no&fmt=json");
  // The e-mail from the settings is carried in the User-Agent sent to MusicBrainz.
  EXPECT_EQ(asked[0].header("User-Agent"), "kvx98/1.8i ( me@example.org )");
  EXPECT_EQ(songs(),
            "1:Abba:SOS | 2:Björk:Joga | 3:Can:Vitamin C | 4:Abba:Waterloo | 5:Dido:Here | "
            "6:Eno:By This River");
  closeForm("&OK");
  EXPECT_EQ(album("Artist"), "The Cure") << "typed text stays unless the user says otherwise";
  EXPECT_EQ(album("ReleaseDate"), "1999");
}

TEST_F(CdDatabase, SeveralMatchesArePickedFromAList) {
  albumWithSongs();
  // A 211 reply lists two inexact matches, and each line is read back as a row in the pick list.
  query = text(listed(
      "211 Found inexact matches, list follows (until terminating `.')",
      {"rock 3404f606 The Cure / Disintegration", "misc 3404f607 The Cure / Disintegration (Deluxe)"}));
  reads = {
      {"rock+3404f606", text(entry("3404f606", "The Cure / Disintegration", kTitles))},
      {"misc+3404f607", text(entry("3404f607", "The Cure / Disintegration (Deluxe)",
                                   {"Plainsong (Remastered)", "Pictures of You (Remastered)"}, "2010"))}};
  openForm();
  press("Get CD Information");
  ASSERT_TRUE(test::waitForWindow("Select CD Information"));
  QWidget* pick = test::window("Select CD Information");
  // Each row reads "artist / album (year, source)", with the year taken from each entry's DYEAR.
  EXPECT_EQ(column(pick, 0), QStringList({"The Cure / Disintegration (1989, CDDB)",
                                          "The Cure / Disintegration (Deluxe) (2010, CDDB)"}));
  test::clickRow(pick, 1);
  test::click(test::button(pick, "&Select"));
  ASSERT_TRUE(test::answer("Yes", "Replace the titles you have typed?")) << "the album's title was typed";
  ASSERT_TRUE(test::runUntil([] { return songs().startsWith("1:The Cure:Plainsong (Remastered)"); }));
  // The Deluxe entry has only two titles, so tracks 3 to 6 keep their "Track N" titles.
  EXPECT_EQ(songs(),
            "1:The Cure:Plainsong (Remastered) | 2:The Cure:Pictures of You (Remastered) | "
            "3:The Cure:Track 3 | 4:The Cure:Track 4 | 5:The Cure:Track 5 | 6:The Cure:Track 6");
  closeForm("&OK");
  EXPECT_EQ(album("Album"), "Disintegration (Deluxe)");
}

// A popular disc is in many releases: the list pages through them, up to the 25 it keeps.
TEST_F(CdDatabase, APickListOfManyReleasesPagesToTheLastOneKept) {
  WriteSetting("CDDB", "FirstDatabase", "MusicBrainz");
  albumWithSongs();
  QList<QByteArray> releases;
  // Thirty releases are served, but the pick list keeps only 25, so End must land on Release 25.
  for (int i = 1; i <= 30; ++i)
    releases << musicBrainzRelease("Release " + QByteArray::number(i), "2000", {{"The Cure", "Plainsong"}});
  musicBrainz = text(musicBrainzDisc(releases), "application/json");
  openForm();
  press("Get CD Information");
  ASSERT_TRUE(test::waitForWindow("Select CD Information"));
  QWidget* pick = test::window("Select CD Information");
  // The rows shown form one page: more than one and fewer than 25, so paging really happens.
  const int page = test::listRows(pick).size();
  ASSERT_GT(page, 1);
  ASSERT_LT(page, 25);
  EXPECT_EQ(highlighted(pick, 0), "The Cure / Release 1 (2000, MusicBrainz)");
  test::keyInList(pick, Qt::Key_End);
  ASSERT_TRUE(
      test::runUntil([&] { return highlighted(pick, 0) == "The Cure / Release 25 (2000, MusicBrainz)"; }));
  EXPECT_EQ(test::listRows(pick).size(), size_t(page));
  // PageUp from Release 25 moves back one page; with 10 rows on a page, for example, it lands on
  // Release 15.
  test::keyInList(pick, Qt::Key_PageUp);
  ASSERT_TRUE(test::runUntil([&] {
    return highlighted(pick, 0) == QString("The Cure / Release %1 (2000, MusicBrainz)").arg(25 - page);
  }));
  test::click(test::button(pick, "&Select"));
  ASSERT_TRUE(test::answer("Yes", "Replace the titles you have typed?"));
  ASSERT_TRUE(test::runUntil([] { return songs().startsWith("1:The Cure:Plainsong"); }));
  closeForm("&OK");
  EXPECT_EQ(album("Album"), QString("Release %1").arg(25 - page));
}

TEST_F(CdDatabase, TypedTitlesAreReplacedOnlyWhenTheUserSaysSo) {
  const struct {
    const char* answer;
    const char* songs;
  } cases[] = {
      {"Yes", "1:The Cure:Plainsong | 2:The Cure:Pictures of You | 3:The Cure:Closedown"},
      {"No", "1:The Cure:My own title | 2:The Cure:Pictures of You | 3:The Cure:Closedown"},
      {"Cancel", "1:The Cure:My own title | 2:The Cure:Track 2 | 3:The Cure:Track 3"},
  };
  albumWithSongs({"My own title"});
  query = text(QByteArray("200 rock ") + kCddbId + " The Cure / Disintegration\r\n");
  reads = {{"rock+" + QByteArray(kCddbId), text(entry(kCddbId, "The Cure / Disintegration", kTitles))}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    // The titles are reset before each round because the previous round may have replaced them.
    ASSERT_EQ(test::RawDatabase("kvxdata.tps")
                  .exec("UPDATE data SET Title = CASE TrackNumber WHEN 1 THEN 'My own title' ELSE "
                        "'Track ' || TrackNumber END"),
              SQLITE_OK);
    openForm();
    press("Get CD Information");
    ASSERT_TRUE(test::answer(c.answer, "Replace the titles you have typed?"));
    test::settle();
    EXPECT_TRUE(songs().startsWith(c.songs)) << songs().toStdString();
    // Leaving with Cancel discards the album form, but the song titles checked above are already
    // written.
    closeForm("Cancel");
  }
}

TEST_F(CdDatabase, NoMatchAnywhereSaysSoAndChangesNothing) {
  // Nothing is set on the server, so CDDB answers 202 and MusicBrainz answers 404.
  albumWithSongs();
  openForm();
  press("Get CD Information");
  const QString message = lastMessage();
  EXPECT_TRUE(message.startsWith("No CD information was found for this disc (CDDB ID 3404f606)."))
      << message.toStdString();
  EXPECT_TRUE(message.contains("CDDB (127.0.0.1): the disc is not known there."));
  EXPECT_TRUE(message.contains("MusicBrainz (127.0.0.1): the disc is not known there."));
  EXPECT_EQ(targets("/ws/2/discid/" + QByteArray(kMusicBrainzId)).size(), 1u)
      << "the second database is asked";
  closeForm("&OK");
  EXPECT_TRUE(songs().startsWith("1:The Cure:Track 1 | 2:The Cure:Track 2"));
}

// Each reply no one can trust: a clear message, and the album and its songs as they were.
TEST_F(CdDatabase, BadRepliesChangeNothing) {
  // A one-second time-out keeps the "slow" case short; its message names that second.
  WriteSetting("CDDB", "TimeOut", "1");
  const QByteArray exact = QByteArray("200 rock ") + kCddbId + " The Cure / Disintegration\r\n";
  const QByteArray good = entry(kCddbId, "The Cure / Disintegration", kTitles);
  const struct {
    const char* name;
    HttpAnswer query;
    HttpAnswer read;
    HttpAnswer musicBrainz;
    const char* says;
  } cases[] = {
      {"cut short on the wire", {.body = good, .way = HttpAnswer::Way::CutShort}, {}, {}, "broke off"},
      {"a list without its end", text(exact), text(good.left(good.size() - 3)), {}, "was cut short"},
      {"not xmcd",
       text(exact),
       text(listed("210 rock 3404f606 entry follows", {"<html>hello</html>"})),
       {},
       "is not usable: it is not an xmcd entry"},
      {"not CDDB at all", text("<html><body>Welcome</body></html>"), {}, {}, "is not a CDDB reply"},
      {"an entry of another disc",
       text(exact),
       text(entry("deadbeef", "Other / Disc", kTitles)),
       {},
       "is for another disc (deadbeef)"},
      {"an exact match for another disc",
       text("200 rock deadbeef Other / Disc\r\n"),
       {},
       {},
       "answered for another disc (deadbeef, not 3404f606)"},
      {"huge",
       text(exact),
       text(listed("210 rock 3404f606 entry", {QByteArray(600 * 1024, 'x')})),
       {},
       "larger than 512 KB"},
      {"invalid UTF-8",
       text(exact),
       text(entry(kCddbId, "The Cure / Disintegration \xC3\x28", kTitles)),
       {},
       "is not valid text"},
      {"an HTTP error", {.status = 500, .body = "oops"}, {}, {}, "HTTP error 500"},
      {"a server error code",
       text("403 Database entry is corrupt.\r\n"),
       {},
       {},
       "answered \"403 Database entry is corrupt.\""},
      {"slow", {.way = HttpAnswer::Way::Never}, {}, {}, "did not answer within 1 second"},
      {"MusicBrainz: not JSON", {}, {}, text("<html/>", "application/json"), "is not a MusicBrainz reply"},
      {"MusicBrainz: another disc",
       {},
       {},
       text(musicBrainzDisc({}, "xxxxxxxxxxxxxxxxxxxxxxxxxxx-"), "application/json"),
       "answered for another disc"},
      {"MusicBrainz: invalid UTF-8",
       {},
       {},
       text("{\"id\":\"\xFF\"}", "application/json"),
       "is not valid text"},
      {"MusicBrainz: an HTTP error", {}, {}, {.status = 503, .body = "busy"}, "HTTP error 503"},
  };
  // Every case starts from the same album and songs, and each must leave them exactly as they
  // were.
  albumWithSongs();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    query = c.query;
    reads = {{"rock+" + QByteArray(kCddbId), c.read}};
    musicBrainz = c.musicBrainz;
    openForm();
    press("Get CD Information");
    const QString message = lastMessage();
    EXPECT_TRUE(message.contains(c.says)) << message.toStdString();
    // The ID stays as it was, and the artist on the General tab is unchanged.
    EXPECT_EQ(shown("ID:"), kCddbId);
    test::chooseTab(form(), "General");
    EXPECT_EQ(shown("&Artist:"), "The Cure");
    closeForm("&OK");
    EXPECT_EQ(album("Album"), "Disintegration");
    EXPECT_EQ(songs(),
              "1:The Cure:Track 1 | 2:The Cure:Track 2 | 3:The Cure:Track 3 | 4:The Cure:Track 4 | "
              "5:The Cure:Track 5 | 6:The Cure:Track 6");
  }
}

TEST_F(CdDatabase, NoNetworkIsToldAndChangesNothing) {
  // Opening and at once closing a listener gives a local port that refuses connections. Both
  // databases are pointed at it, so each lookup must report that it could not reach 127.0.0.1.
  QTcpServer closed;  // a port nothing listens on any more
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
  const quint16 port = closed.serverPort();
  closed.close();
  WriteSetting("CDDB", "Port", QString::number(port));
  WriteSetting("CDDB", "MusicBrainz", QString("http://127.0.0.1:%1/ws/2").arg(port));
  albumWithSongs();
  openForm();
  press("Get CD Information");
  const QString message = lastMessage();
  EXPECT_EQ(message.count("Could not reach 127.0.0.1"), 2) << message.toStdString();
  closeForm("&OK");
  EXPECT_TRUE(songs().startsWith("1:The Cure:Track 1"));
}

// While the server keeps it waiting, another window works on another album; "Cancel" ends the wait
// at once and leaves the form with its own album.
TEST_F(CdDatabase, ALookupCanBeCancelledWhileItWaitsAndOtherWindowsGoOn) {
  // With a 60-second time-out, a window that closes within 2 s can only have been cancelled.
  WriteSetting("CDDB", "TimeOut", "60");
  albums({{"The Cure", "Disintegration"}, {"The Cure", "Pornography"}});
  ASSERT_EQ(test::RawDatabase("kvxalbum.tps")
                .exec(QString("UPDATE data SET XCCD = '%1' WHERE AlbumID = 1").arg(kCddbId)),
            SQLITE_OK);
  // The query never answers, so the lookup stays waiting until it is cancelled.
  query = {.way = HttpAnswer::Way::Never};
  openForm();
  press("Get CD Information");
  ASSERT_TRUE(test::waitForWindow("Looking Up the CD"));
  ASSERT_TRUE(test::runUntil([this] { return !targets("cddb+query").empty(); }));
  bool otherRead = false;
  // Album 2 is read on another thread through FileScope while the form's lookup is still waiting.
  rt::start([&otherRead] {
    const FileScope files({&Album});
    ALB.AlbumID = 2;
    otherRead = Album.get(Album.KeyAlbumID).ok();
  });
  ASSERT_TRUE(test::runUntil([&otherRead] { return otherRead; }));
  EXPECT_FALSE(form()->isEnabled()) << "the form waits behind its progress window";
  test::click(test::button(test::window("Looking Up the CD"), "Cancel"));
  ASSERT_TRUE(test::runUntil([] { return !test::window("Looking Up the CD"); }, 2000))
      << "long before the time-out";
  test::settle();
  EXPECT_TRUE(test::messageTexts().isEmpty()) << "a cancelled lookup says nothing";
  EXPECT_TRUE(targets("/ws/2/").empty()) << "and asks no further";
  closeForm("&OK");
  EXPECT_EQ(album("Album"), "Disintegration");
  EXPECT_EQ(album("XCCD"), kCddbId);
}

// MusicBrainz comes first. It answers 404, and CDDB answers 202 each time, so both rounds end in
// the no-match message.
TEST_F(CdDatabase, MusicBrainzIsAskedAtMostOnceASecond) {
  WriteSetting("CDDB", "FirstDatabase", "MusicBrainz");
  albumWithSongs();
  openForm();
  for (int round = 0; round < 2; ++round) {
    press("Get CD Information");
    EXPECT_TRUE(lastMessage().startsWith("No CD information was found"));
  }
  const std::vector<HttpRequest>& asked = server.requests();
  std::vector<qint64> times;
  for (const HttpRequest& r : asked)
    if (r.target.startsWith("/ws/2/")) times.push_back(r.receivedMs);
  ASSERT_EQ(times.size(), 2u);
  // Allows for timer error against a one-second gap between the two MusicBrainz requests.
  EXPECT_GE(times[1] - times[0], 950);
  closeForm("Cancel");
}

TEST_F(CdDatabase, ASubmissionSendsTheAlbumAsAnXmcdEntryWithTheProtocolsHeaders) {
  WriteSetting("CDDB", "Email", "me@example.org");
  albumWithSongs({"Plainsong", "Pictures of You", "Closedown", "Lovesong", "Last Dance", "Lullaby"});
  // The release date is stored as the plain year 1989, which the entry sends as its DYEAR.
  ASSERT_EQ(test::RawDatabase("kvxalbum.tps").exec("UPDATE data SET ReleaseDate = 1989"), SQLITE_OK);
  openForm();
  press("Submit Current");
  ASSERT_TRUE(test::waitForWindow("Submit Current"));
  QWidget* confirm = test::window("Submit Current");
  const QString shownEntry = confirm->findChild<QPlainTextEdit*>()->toPlainText();
  EXPECT_TRUE(shownEntry.contains("DTITLE=The Cure / Disintegration\n")) << shownEntry.toStdString();
  // The confirmation window already shows the entry, but the server has received nothing.
  EXPECT_TRUE(server.requests().empty()) << "nothing is sent before the user confirms";
  test::click(test::button(confirm, "&Submit"));
  EXPECT_TRUE(lastMessage().contains("The entry for disc 3404f606 was submitted to 127.0.0.1."));
  ASSERT_EQ(server.requests().size(), 1u);
  const HttpRequest& sent = server.requests()[0];
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.target, "/~cddb/submit.cgi");
  EXPECT_EQ(sent.header("Category"), "rock");
  EXPECT_EQ(sent.header("Discid"), kCddbId);
  EXPECT_EQ(sent.header("User-Email"), "me@example.org");
  EXPECT_EQ(sent.header("Submit-Mode"), "submit");
  EXPECT_EQ(sent.header("Charset"), "UTF-8");
  // The body is sent with CRLF line ends; with CR removed it must match the text shown in the
  // window.
  const QString body = QString::fromUtf8(sent.body).remove('\r');
  EXPECT_EQ(body, shownEntry);
  QString offsets;
  for (int start : kStarts)
    offsets += QString("#\t%1\n").arg(start);
  // The comment block lists each frame offset on its own line, followed by the disc length of 1272
  // seconds.
  EXPECT_TRUE(body.contains("# Track frame offsets:\n" + offsets + "#\n# Disc length: 1272 seconds\n"));
  EXPECT_TRUE(body.contains("# Submitted via: kvx98 1.8i\n"));
  QString why;
  const std::optional<XmcdEntry> e = ParseXmcd(body, &why);
  ASSERT_TRUE(e.has_value()) << why.toStdString();
  EXPECT_EQ(e->discIds, QStringList({kCddbId}));
  EXPECT_EQ(e->year, "1989");
  EXPECT_EQ(e->genre, "Rock");
  std::vector<QString> titles;
  for (const QByteArray& t : kTitles)
    titles.push_back(QString::fromUtf8(t));
  EXPECT_EQ(e->trackTitles, titles);
  closeForm("Cancel");
}

// An enhanced CD: its data track has no song, and the entry names it all the same.
TEST_F(CdDatabase, AnEnhancedCdsDataTrackIsSubmittedAsData) {
  // A data track is added at kLeadOut + 11400, and the lead-out moves 20000 frames past it.
  cdaudio::Script disc = exampleDisc();
  disc.toc.tracks.push_back({kLeadOut + 11400, true});
  disc.toc.leadOut = kLeadOut + 11400 + 20000;
  cdaudio::useDrive(cdaudio::scriptedDrive(disc));
  WriteSetting("CDDB", "Email", "me@example.org");
  albums({{"The Cure", "Disintegration", "", 2}});
  openForm();
  test::chooseTab(form(), "Songs");
  press("Read CD &Information");
  // Reading the disc makes songs only for the six audio tracks; their titles are then set to "Song
  // N".
  ASSERT_TRUE(test::runUntil([] { return songs().count("Track") == 6; })) << songs().toStdString();
  ASSERT_EQ(test::RawDatabase("kvxdata.tps").exec("UPDATE data SET Title = 'Song ' || TrackNumber"),
            SQLITE_OK);
  test::chooseTab(form(), "Compact Disc");
  press("Submit Current");
  ASSERT_TRUE(test::waitForWindow("Submit Current"));
  QWidget* confirm = test::window("Submit Current");
  const QString shownEntry = confirm->findChild<QPlainTextEdit*>()->toPlainText();
  // The length counts to the data track's lead-out: (95462 + 31400) / 75 = 1691.5, giving 1691
  // seconds.
  EXPECT_TRUE(shownEntry.contains(
      QString("#\t%1\n#\n# Disc length: %2 seconds").arg(kLeadOut + 11400).arg((kLeadOut + 31400) / 75)))
      << shownEntry.toStdString();
  // The data track, with no song of its own, is named "Data" as TTITLE6.
  EXPECT_TRUE(shownEntry.contains("TTITLE5=Song 6\nTTITLE6=Data\nEXTD="));
  test::click(test::button(confirm, "Cancel"));
  test::settle();
  EXPECT_TRUE(server.requests().empty());
  closeForm("Cancel");
}

TEST_F(CdDatabase, ASubmissionIsRefusedWithoutWhatTheEntryNeeds) {
  const struct {
    const char* name;
    const char* email;
    const char* xccd;
    const char* thirdTitle;
    const char* says;
  } cases[] = {
      {"no CD identifier", "me@example.org", "", "Closedown", "This album has no CD identifier"},
      {"a track without a title", "me@example.org", kCddbId, "Track 3", "Track 3 of side 1 has no title."},
      {"no e-mail address", "", kCddbId, "Closedown", "No e-mail address is set"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteSetting("CDDB", "Email", c.email);
    // The database files are recreated for each case, so albumWithSongs always starts from empty
    // files.
    for (files::File* f : databaseFiles()) {
      QFile::remove(f->path());
      ASSERT_TRUE(f->create().ok());
    }
    albumWithSongs({"Plainsong", "Pictures of You", c.thirdTitle, "Lovesong", "Last Dance", "Lullaby"},
                   c.xccd);
    openForm();
    press("Submit Current");
    EXPECT_TRUE(lastMessage().contains(c.says));
    EXPECT_FALSE(test::window("Submit Current"));
    closeForm("Cancel");
  }
  // After the refusals, a valid entry is sent to a submit server that answers 501; that answer
  // must be reported word for word.
  submitted = text("501 Invalid header information.\r\n");
  WriteSetting("CDDB", "Email", "me@example.org");
  openForm();
  press("Submit Current");
  ASSERT_TRUE(test::waitForWindow("Submit Current"));
  test::click(test::button(test::window("Submit Current"), "&Submit"));
  EXPECT_TRUE(lastMessage().contains(
      "The entry was not submitted. 127.0.0.1 answered \"501 Invalid header information.\""));
  // The submission itself is the only request; no CDDB lookup is made.
  EXPECT_TRUE(targets("cddb.cgi").empty()) << "nothing but the submission was sent";
  closeForm("Cancel");
}

}  // namespace
