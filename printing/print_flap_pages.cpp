// PrintFlapPages: "CD Flap Pages", inserts for CD cases, one flap of a CD case's size for each album
// of the run, two a page: the album's heading between two rules in the album's own colour, its
// songs (with their artist where it is not the album's), and its file number.
#include <QColor>
#include <array>

#include "platform/files/text_functions.h"
#include "printing/artist_display_name.h"
#include "printing/cd_pages.h"
#include "printing/printing.h"
#include "songs/song_texts.h"
#include "storage/records.h"
#include "storage/requests.h"

namespace {

// The binder pages' colours with gray and silver, too pale for a heading on a flap, replaced by blue
// and maroon.
const std::array<QColor, 15> kHeadingColours = {
    QColor(0, 0, 0),     QColor(128, 0, 0),   QColor(0, 128, 0), QColor(128, 128, 0), QColor(0, 0, 128),
    QColor(128, 0, 128), QColor(0, 128, 128), QColor(0, 0, 255), QColor(128, 0, 0),   QColor(255, 0, 0),
    QColor(0, 255, 0),   QColor(255, 255, 0), QColor(0, 0, 255), QColor(255, 0, 255), QColor(0, 255, 255)};

// A heading this long or longer takes the long heading's smaller type.
constexpr int kShortHeading = 40;
// A flap: the front of a CD case's booklet, 4.75 inches square.
constexpr int kFlapSize = 4750;
constexpr int kFlapWidth = 4760;

const report::Font kSongFont{.family = "Arial", .points = 8};
const report::Font kFooterFont{.family = "Arial", .points = 8, .italic = true};

const report::Layout kPage{.name = "CD Flap Pages", .page = {8500, 11000}, .margins = {500, 400, 500, 400}};

class FlapPages final : public CDPages {
 public:
  FlapPages();

 private:
  report::Band header(int points);
  report::Band songLine(bool withArtist);
  void printAlbum(report::PageWriter& writer) override;

  report::Band shortHeader_, longHeader_, withArtist_, withoutArtist_, footer_;
};

// A rule above the heading, the heading, and a rule below it; the three take the album's colour.
report::Band FlapPages::header(int points) {
  const report::Font font{.family = "Arial", .points = points, .weight = 700};
  return {.height = 420,
          .items = {report::line(0, 20, kFlapWidth, 20, 20),
                    report::field(
                        31, 70, kFlapWidth - 62, "@s80", [this] { return heading_; }, font),
                    report::line(0, 340, kFlapWidth, 340, 20)}};
}

report::Band FlapPages::songLine(bool withArtist) {
  const auto track = report::field(
      31, 0, 230, "@n2", [] { return MUS.TrackNumber.value(); }, kSongFont);
  const auto time = report::field(
      4375, 0, 385, "@s5", [this] { return song_.time; }, kSongFont);
  if (!withArtist)
    return {.height = 140,
            .items = {track,
                      report::field(
                          271, 0, 4105, "@s200", [this] { return song_.title; }, kSongFont),
                      time}};
  return {.height = 140,
          .items = {track,
                    report::field(
                        271, 0, 1917, "@s200", [this] { return song_.artist; }, kSongFont),
                    report::field(
                        2198, 0, 2188, "@s200", [this] { return song_.title; }, kSongFont),
                    time}};
}

FlapPages::FlapPages()
    : CDPages(kPage),
      shortHeader_(header(14)),
      longHeader_(header(8)),
      withArtist_(songLine(true)),
      withoutArtist_(songLine(false)) {
  footer_ = {.height = 260,
             .items = {report::field(
                 31, 60, kFlapWidth - 62, "@s20", [] { return ALB.FileNumber.value(); }, kFooterFont,
                 report::Align::Right)}};
}

void FlapPages::printAlbum(report::PageWriter& writer) {
  // The record's place in its file gives the colour, so an album is always printed in the same one.
  const QColor colour = kHeadingColours[Album.position() % kHeadingColours.size()];
  heading_ = AlbumHeading(ALB.Artist);
  report::Band& header = files::lengthOfText(heading_) < kShortHeading ? shortHeader_ : longHeader_;
  for (report::Item& item : header.items)
    item.font.colour = colour;
  writer.nextSlot(kFlapSize);
  writer.print(header);
  ForEachSongOfAlbum([&] {
    song_.time = SongTimeText(MUS.Time);
    if (MUS.Artist.str() != ALB.Artist.str()) {
      song_.artist = WithLeader(ArtistDisplayName(MUS.Artist), 100);
      song_.title = WithLeader(SongDisplayTitle(), 100);
      writer.print(withArtist_);
    } else {
      song_.title = WithLeader(SongDisplayTitle(), 200);
      writer.print(withoutArtist_);
    }
  });
  writer.print(footer_);
}

}  // namespace

void PrintFlapPages() {
  GlobalResponse = FlapPages().print();
}

void QuickCDInsert() {
  CDStartingFileNumber = ALB.FileNumber;
  CDEndingFileNumber = ALB.FileNumber;
  CDPageStyle = "Flap";
  PrintFlapPages();
}
