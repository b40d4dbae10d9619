// The albums reports of the criteria window, each with its brief twin: by artist, by album, by file
// number and (one category, picked first) by category; and the songs of one album, which the albums
// browse prints.
#include "printing/printing.h"
#include "printing/report_parts.h"
#include "storage/records.h"

namespace {

using Footer = ListLayoutDecl::Footer;
using Ask = ReportSpec::Ask;

const QString kArial = "Arial";

const ColumnKind kArtist{"Artist", "@s50", &ALB.Artist};
const ColumnKind kAlbum{"Album", "@s50", &ALB.Album};
const ColumnKind kMedia{"Media", "@s20", &ALB.Media};
const ColumnKind kFileNumber{"File Number", "@s20", &ALB.FileNumber};
const ColumnKind kReleaseDate{"Release Date", "@d2", &ALB.ReleaseDate};
const ColumnKind kWavFile{"Associated WAV File", "@s128", &ALB.AssociatedWavFile};

ReportSpec albumsReport(const QString& noun, files::Key& key, const files::Field& selection) {
  return {.noun = noun, .files = {&Album}, .file = &Album, .key = &key, .selectionField = [&selection] {
            return selection.value().toString();
          }};
}

// The full layout of the albums by artist, by album and by category: the two names in `first` and
// `second` order, then media; under them the file number, the release date and the sound file.
report::Layout namesFirst(const QString& title, const ColumnKind& first, const ColumnKind& second) {
  return ListLayout({.title = title,
                     .lines = {{first.at(50), second.at(2050), kMedia.at(4050)},
                               {kFileNumber.at(2052), kReleaseDate.at(3135), kWavFile.at(4050)}},
                     .footer = Footer::PageOnly,
                     .font = kArial});
}

report::Layout briefLayout(const QString& title, const ColumnKind& first, const ColumnKind& second) {
  return ListLayout(
      {.title = title, .lines = {{first.at(42), second.at(2438), kMedia.at(4917), kFileNumber.at(6229)}}});
}

ReportSpec byArtist() {
  ReportSpec s = albumsReport("artist", Album.KeyArtist, ALB.Artist);
  s.brief = ReportAlbumsByArtistBrief;
  s.layout = namesFirst("Albums by Artist", kArtist, kAlbum);
  return s;
}

ReportSpec byAlbum() {
  ReportSpec s = albumsReport("albums", Album.KeyAlbum, ALB.Album);
  s.brief = ReportAlbumsByAlbumBrief;
  s.layout = namesFirst("Albums", kAlbum, kArtist);
  return s;
}

// The file number key leaves out the albums without one.
ReportSpec byFileNumber() {
  ReportSpec s = albumsReport("file numbers", Album.KeyFileNumber, ALB.FileNumber);
  s.brief = ReportAlbumsByFileNumberBrief;
  s.layout =
      ListLayout({.title = "Albums by File Number",
                  .lines = {{kFileNumber.at(63), kReleaseDate.at(1177), kArtist.at(2052), kMedia.at(4052)},
                            {kAlbum.at(2052), kWavFile.at(4052)}},
                  .footer = Footer::PageOnly,
                  .font = kArial});
  return s;
}

// The albums of the category in the Categories buffer, along the category key: only that stretch
// of it is read.
ReportSpec byCategory() {
  ReportSpec s = albumsReport("artists", Album.KeyCategoryArtist, ALB.Artist);
  s.range = {CAT.CategoryID.value()};
  s.brief = ReportAlbumsByCategoryBrief;
  s.layout = namesFirst("Albums by Category", kArtist, kAlbum);
  return s;
}

}  // namespace

void ReportAlbumsByArtist() {
  PrintReport(byArtist());
}

void ReportAlbumsByArtistBrief() {
  PrintReport(
      BriefTwin(byArtist(), briefLayout("Albums by Artist", kArtist, kAlbum), false, Ask::PreviewQuestion));
}

void ReportAlbumsByAlbum() {
  PrintReport(byAlbum());
}

void ReportAlbumsByAlbumBrief() {
  PrintReport(BriefTwin(byAlbum(), briefLayout("Albums by Album", kAlbum, kArtist), false));
}

void ReportAlbumsByFileNumber() {
  PrintReport(byFileNumber());
}

void ReportAlbumsByFileNumberBrief() {
  PrintReport(BriefTwin(
      byFileNumber(),
      ListLayout({.title = "Albums by File Number",
                  .lines = {{kFileNumber.at(42), kAlbum.at(927), kArtist.at(3188), kMedia.at(5667)}}}),
      false));
}

void ReportAlbumsByCategory() {
  if (PickCategory()) PrintReport(byCategory());
}

void ReportAlbumsByCategoryBrief() {
  PrintReport(BriefTwin(byCategory(), briefLayout("Albums by Category", kArtist, kAlbum), false,
                        Ask::PreviewQuestion));
}

// The songs of the album in the Album buffer, in the order of the songs by album. With no album there
// (number 0) there are none: the songs without an album are not its songs.
void ReportAlbumSongs() {
  PrintReport(
      {.ask = Ask::PreviewQuestion,
       .files = {&Cantorix},
       .file = &Cantorix,
       .key = &Cantorix.SongsByAlbum,
       .filter = "MUS:AlbumID = ALB:AlbumID AND MUS:AlbumID <> 0",
       .fixedFields = {&ALB.AlbumID},
       .layout = ListLayout(
           {.title = "Songs by Album",
            .lines = {{Column("Album", 42, "@s30", MUS.Album), Column("Title", 1542, "@s30", MUS.Title),
                       Column("Artist", 3042, "@s30", MUS.Artist), Column("Media", 4542, "@s20", MUS.Media)}},
            .footer = Footer::PageOnly})});
}
