// The paper savers: the songs by artist or by title in small print, one line a song, with the date
// and the page number in the page header. They ask only whether to preview, then take a query from
// the query wizard as their filter; the Include choice, the selection text (on the artist) and the
// custom font are the ones any criteria window set last.
#include "printing/printing.h"
#include "printing/report_parts.h"
#include "songs/song_texts.h"
#include "storage/records.h"
#include "storage/settings.h"

namespace {

const report::Font kSmallPrint{.family = "Small Fonts", .points = 6};

// The line of either paper saver from the album on; `first` and `second` lead it.
ReportSpec paperSaver(const QString& heading, files::Key& key, Column first, Column second) {
  ReportSpec s = SongsReport(QString(), key, [] { return MUS.Artist.str(); });
  s.ask = ReportSpec::Ask::PreviewQuestion;
  s.query = [] { return ReportQuery(SongQueryFields::SongsOnly); };
  s.relate = nullptr;  // no category is printed
  s.accept = SongIsListed;
  s.layout =
      ListLayout({.title = heading,
                  .lines = {{first, second, Column("Album", 3417, "@s50", MUS.Album),
                             Column("File #", 4958, "@s10", MUS.FileNumber),
                             Column("Trk", 5448, "@n3b", MUS.TrackNumber),
                             Column("BPM", 5750, "@p(<<#)pb", MUS.BeatsPerMinute),
                             Column("Time", 6050, "@s8", [] { return QVariant(SongTimeText(MUS.Time)); }),
                             Column(Pref::UDKPrompt.str(), 6488, "@s30", MUS.UserDefinedKeyField)}},
                  .footer = ListLayoutDecl::Footer::None,
                  .font = kSmallPrint.family,
                  .points = kSmallPrint.points,
                  .titleFont = "Arial",
                  .titleItems = {report::date(21, 0, 1500, kSmallPrint, "@d4"),
                                 report::pageNumber(7010, 0, kListAreaWidth - 7010, kSmallPrint)}});
  return s;
}

}  // namespace

void ReportPaperSaverByArtist() {
  ReportSpec s =
      paperSaver("Songs by Artist", Cantorix.SongsByArtist, Column("Artist", 42, "@s50", MUS.Artist),
                 Column("Title", 1729, "@s60", [] { return QVariant(SongDisplayTitle()); }));
  s.fontKey = "PaperSaver";
  PrintReport(s);
}

void ReportPaperSaverByTitle() {
  ReportSpec s = paperSaver("Songs by Title", Cantorix.SongsByTitle, Column("Title", 42, "@s50", MUS.Title),
                            Column("Artist", 1729, "@s50", MUS.Artist));
  s.fontKey = "PaperSaverTitle";
  PrintReport(s);
}
