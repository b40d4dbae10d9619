// The songs reports of the criteria window, each with its brief twin: by artist, title, album,
// media, chart number, the user's own key and tempo. Each full report is its records, its question
// and its layout; its twin the same records in one line a song.
#include "printing/printing.h"
#include "printing/report_parts.h"
#include "songs/song_texts.h"
#include "storage/records.h"
#include "storage/settings.h"

namespace {

using Footer = ListLayoutDecl::Footer;

const ColumnKind kArtist{"Artist", "@s50", &MUS.Artist};
const ColumnKind kTitle{"Title", "@s50", &MUS.Title};
const ColumnKind kAlbum{"Album", "@s50", &MUS.Album};
const ColumnKind kMedia{"Media", "@s20", &MUS.Media};
const ColumnKind kFileNumber{"File Number", "@s20", &MUS.FileNumber};
const ColumnKind kReleaseDate{"Release Date", "@d3b", &MUS.ReleaseDate};
const ColumnKind kCategory{"Category", "@s30", &CAT.Category};
const ColumnKind kTrack{"Track", "@n3b", &MUS.TrackNumber};
const ColumnKind kTrk{"Trk", "@n3b", &MUS.TrackNumber};
const ColumnKind kChart{"Chart", "@n3b", &MUS.ChartNumber};
const ColumnKind kTempo{"BPM", "@n_3b", &MUS.BeatsPerMinute};
const ColumnKind kTime{"Time", "@t4b", &MUS.Time};

// The user's own key, under the name the user gave it.
ColumnKind userKey() {
  return {Pref::UDKPrompt.str(), "@s30", &MUS.UserDefinedKeyField};
}

// Chart number, artist, the title as shown (with its marks and mix) and album.
std::vector<Column> chartLine() {
  return {Column("Chart #", 63, "@n3", MUS.ChartNumber), kArtist.at(573),
          Column("Title", 2469, "@s50", [] { return QVariant(SongDisplayTitle()); }), kAlbum.at(4417)};
}

// The first line of the songs by artist, title and album: those three in the report's order, then
// media and category.
std::vector<Column> firstLine(const ColumnKind& first, const ColumnKind& second, const ColumnKind& third) {
  return {first.at(31), second.at(1646), third.at(3208), kMedia.at(4781), kCategory.at(5979)};
}

// The second line of the songs by artist, title, album and tempo.
std::vector<Column> detailsLine() {
  return {kFileNumber.at(3208), kReleaseDate.at(4781), kTrack.at(5979), kChart.at(6521)};
}

report::Layout twoLines(const QString& heading, std::vector<Column> first,
                        std::vector<Column> second = detailsLine()) {
  return ListLayout({.title = heading, .lines = {std::move(first), std::move(second)}});
}

report::Layout oneLine(const QString& heading, std::vector<Column> line,
                       Footer footer = Footer::DateAndPage) {
  return ListLayout({.title = heading, .lines = {std::move(line)}, .footer = footer});
}

// A songs report read along `key`, selected on the text of `field`, with its brief twin; its font
// kept under `fontKey` (blank: none); the songs `accept` refuses left out.
ReportSpec songsReport(const QString& noun, files::Key& key, const files::Field& field, void (*brief)(),
                       report::Layout layout, const QString& fontKey,
                       std::function<bool()> accept = nullptr) {
  ReportSpec s = SongsReport(noun, key, [&field] { return field.value().toString(); });
  s.accept = std::move(accept);
  s.brief = brief;
  s.layout = std::move(layout);
  s.fontKey = fontKey;
  return s;
}

ReportSpec byArtist() {
  return songsReport("artists", Cantorix.SongsByArtist, MUS.Artist, ReportSongsByArtistBrief,
                     twoLines("Songs by Artist", firstLine(kArtist, kTitle, kAlbum)), "MUS:SongsByArtist",
                     SongIsListed);
}

ReportSpec byTitle() {
  return songsReport("titles", Cantorix.SongsByTitle, MUS.Title, ReportSongsByTitleBrief,
                     twoLines("Songs by Title", firstLine(kTitle, kArtist, kAlbum)), "MUS:SongsByTitle",
                     SongIsListed);
}

ReportSpec byAlbum() {
  return songsReport("albums", Cantorix.SongsByAlbum, MUS.Album, ReportSongsByAlbumBrief,
                     twoLines("Songs by Album", firstLine(kAlbum, kArtist, kTitle)), "MUS:SongsByAlbum");
}

ReportSpec byMedia() {
  return songsReport(
      "media", Cantorix.SongsByMedia, MUS.Media, ReportSongsByMediaBrief,
      twoLines("Songs by Media",
               {kMedia.at(52), kTitle.at(1417), kAlbum.at(2979), kArtist.at(4552), kCategory.at(5979)},
               {kFileNumber.at(2979), kReleaseDate.at(4552), kTrack.at(5979), kChart.at(6521)}),
      "MUS:SongsByMedia");
}

// The chart key leaves out the songs without a chart number; the number's plain text is selected on.
ReportSpec byChartNumber() {
  return songsReport(
      "chart numbers", Cantorix.SongsByChartNumber, MUS.ChartNumber, ReportSongsByChartNumberBrief,
      ListLayout({.title = "Songs by Chart Number",
                  .lines = {chartLine(),
                            {kFileNumber.at(573), Column("Release Date", 2469, "@d2", MUS.ReleaseDate),
                             kMedia.at(4417)}},
                  .footer = Footer::PageOnly}),
      QString());
}

// The user's key leaves out the songs where it is blank. The criteria window asks for the name the
// user gave the key, in the plural.
ReportSpec byUserDefinedKey() {
  const QString name = Pref::UDKPrompt.str().trimmed().toLower().left(30);
  return songsReport(
      name.isEmpty() ? QString("user defined keys") : name + "s", Cantorix.SongsByUserDefinedKey,
      MUS.UserDefinedKeyField, ReportSongsByUserDefinedKeyBrief,
      twoLines("Songs by User Defined Key",
               {userKey().at(10), kArtist.at(1333), kTitle.at(2833), kAlbum.at(4396), kMedia.at(5969)},
               {kCategory.at(1333), kFileNumber.at(2833), kReleaseDate.at(4396), kTrack.at(5979),
                kChart.at(6521)}),
      "MUS:SongsByUDK");
}

// Only songs with a tempo are printed.
ReportSpec byTempo() {
  return songsReport(
      "BPMs", Cantorix.KeyBeatsPerMinute, MUS.BeatsPerMinute, ReportSongsByBPMBrief,
      twoLines("Songs by Beats Per Minute", {kTempo.at(31), kArtist.at(323), kTitle.at(1677), kAlbum.at(3208),
                                             kMedia.at(4781), kCategory.at(5979)}),
      "MUS:SongsByBPM", [] { return SongIsListed() && MUS.BeatsPerMinute > 0; });
}

}  // namespace

void ReportSongsByArtist() {
  PrintReport(byArtist());
}

void ReportSongsByArtistBrief() {
  PrintReport(BriefTwin(
      byArtist(),
      oneLine("Songs by Artist", {kArtist.at(42), kTitle.at(1938), kAlbum.at(4094), kFileNumber.at(5552),
                                  kTrk.at(6219), userKey().at(6510), kTime.at(6896)}),
      true));
}

void ReportSongsByTitle() {
  PrintReport(byTitle());
}

void ReportSongsByTitleBrief() {
  PrintReport(BriefTwin(
      byTitle(),
      oneLine("Songs by Title", {kTitle.at(42), kArtist.at(2198), kAlbum.at(4094), kFileNumber.at(5552),
                                 kTrk.at(6229), userKey().at(6510), kTime.at(6896)}),
      true));
}

void ReportSongsByAlbum() {
  PrintReport(byAlbum());
}

void ReportSongsByAlbumBrief() {
  PrintReport(BriefTwin(byAlbum(),
                        oneLine("Songs by Album", {kAlbum.at(42), kArtist.at(1708), kTitle.at(3448),
                                                   kMedia.at(4917), kFileNumber.at(6229)}),
                        false));
}

void ReportSongsByMedia() {
  PrintReport(byMedia());
}

void ReportSongsByMediaBrief() {
  PrintReport(BriefTwin(byMedia(),
                        oneLine("Songs by Media", {kMedia.at(42), kArtist.at(1344), kTitle.at(3083),
                                                   kAlbum.at(4917), kFileNumber.at(6250)}),
                        true));
}

void ReportSongsByChartNumber() {
  PrintReport(byChartNumber());
}

void ReportSongsByChartNumberBrief() {
  PrintReport(
      BriefTwin(byChartNumber(), oneLine("Songs by Chart Number", chartLine(), Footer::PageOnly), false));
}

void ReportSongsByUserDefinedKey() {
  PrintReport(byUserDefinedKey());
}

void ReportSongsByUserDefinedKeyBrief() {
  PrintReport(BriefTwin(
      byUserDefinedKey(),
      oneLine("Songs by User Defined Key",
              {userKey().at(31), kArtist.at(1500), kTitle.at(3396), kAlbum.at(5344)}, Footer::PageOnly),
      false));
}

void ReportSongsByBPM() {
  PrintReport(byTempo());
}

void ReportSongsByBPMBrief() {
  PrintReport(BriefTwin(byTempo(),
                        oneLine("Songs by Beats Per Minute",
                                {kTempo.at(42), kArtist.at(354), kTitle.at(2115), kAlbum.at(4250),
                                 kFileNumber.at(5708), kTrk.at(6354), userKey().at(6615), kTime.at(6896)}),
                        true));
}
