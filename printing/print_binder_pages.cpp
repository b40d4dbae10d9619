// PrintBinderPages: "CD Binder Pages", the song listings of a run of albums for a CD binder, four
// listings a page (landscape), each album's heading in the next colour of a cycle of fifteen.
#include <QColor>
#include <array>

#include "printing/artist_display_name.h"
#include "printing/cd_pages.h"
#include "printing/printing.h"
#include "songs/song_texts.h"
#include "storage/records.h"
#include "storage/requests.h"

namespace {

const std::array<QColor, 15> kHeadingColours = {
    QColor(0, 0, 0),       QColor(128, 0, 0),   QColor(0, 128, 0),   QColor(128, 128, 0),
    QColor(0, 0, 128),     QColor(128, 0, 128), QColor(0, 128, 128), QColor(128, 128, 128),
    QColor(192, 192, 192), QColor(255, 0, 0),   QColor(0, 255, 0),   QColor(255, 255, 0),
    QColor(0, 0, 255),     QColor(255, 0, 255), QColor(0, 255, 255)};

const report::Font kSongFont{.family = "Arial", .points = 8};
const report::Font kHeadingFont{.family = "Arial", .points = 11, .weight = 700};

const report::Layout kPage{.name = "CD Binder Pages", .page = {11000, 8500}, .margins = {500, 400, 500, 400}};
// Four listings a page: the page's body cut in four, a listing beginning at the top of each part.
constexpr int kListingsPerPage = 4;
const int kListingHeight =
    (kPage.page.height() - kPage.margins.top() - kPage.margins.bottom()) / kListingsPerPage;

class BinderPages final : public CDPages {
 public:
  BinderPages();

 private:
  void printAlbum(report::PageWriter& writer) override;

  report::Band header_, songLine_;
  int albums_ = 0;  // printed so far: the next one's colour
};

BinderPages::BinderPages() : CDPages(kPage) {
  header_ = {.height = 300,
             .items = {report::field(
                           31, 40, 6600, "@s80", [this] { return heading_; }, kHeadingFont),
                       report::field(
                           6729, 40, 2792, "@s20", [] { return ALB.FileNumber.value(); }, kHeadingFont)}};
  songLine_ = {.height = 135,
               .items = {report::field(
                             21, 0, 280, "@n2", [] { return MUS.TrackNumber.value(); }, kSongFont),
                         report::field(
                             323, 0, 3552, "@s100", [this] { return song_.artist; }, kSongFont),
                         report::field(
                             3875, 0, 5198, "@s100", [this] { return song_.title; }, kSongFont),
                         report::field(
                             9073, 0, 448, "@s6", [this] { return song_.time; }, kSongFont)}};
}

void BinderPages::printAlbum(report::PageWriter& writer) {
  heading_ = AlbumHeading(ArtistDisplayName(ALB.Artist));
  header_.items.front().font.colour = kHeadingColours[albums_++ % kHeadingColours.size()];
  writer.nextSlot(kListingHeight);
  writer.print(header_);
  ForEachSongOfAlbum([&] {
    song_ = {.artist = WithLeader(ArtistDisplayName(MUS.Artist), 100),
             .title = WithLeader(SongDisplayTitle(), 100),
             .time = SongTimeText(MUS.Time)};
    writer.print(songLine_);
  });
}

}  // namespace

void PrintBinderPages() {
  GlobalResponse = BinderPages().print();
}
