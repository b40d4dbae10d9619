// The two reports of a playlist (the one in the PlaylistMaster buffer), its entries in order each
// with its song: ReportPlaylist, with the songs' category and a total time after the last entry, and
// ReportPlaylistTop40, the weekly chart, which numbers the entries 1, 2, 3, ... again as it prints
// them and marks how far each moved since last week. Both ask only whether to preview.
#include "playlists/playlists.h"
#include "printing/printing.h"
#include "printing/report_parts.h"
#include "songs/song_texts.h"
#include "storage/records.h"
#include "storage/settings.h"

namespace {

using Ask = ReportSpec::Ask;

// The song of the entry in the buffer into `MUS` (blank when it is gone).
void readEntrySong() {
  MUS.ID = PLA.ID.get();
  if (!Cantorix.get(Cantorix.KeyID)) MUS.clear();
}

ReportSpec entries() {
  return {.ask = Ask::PreviewQuestion,
          .files = {&PlaylistDetails, &Cantorix, &Categories},
          .file = &PlaylistDetails,
          .key = &PlaylistDetails.KeyPlaylistID,
          .range = {PLD.PlaylistID.value()}};
}

Column songTime(int x) {
  return Column("Time", x, "@s8", [] { return QVariant(SongTimeText(MUS.Time)); });
}

// The chart's picture: the "Logo" setting's file when it names one, else LOGO.GIF.
QString logoFile() {
  const QString logo = Pref::Logo.str().trimmed();
  return logo.isEmpty() ? QString("LOGO.GIF") : logo;
}

}  // namespace

void ReportPlaylist() {
  // Times are hundredths of a second plus one; the total is kept as a duration and shown as a time.
  qint64 hundredths = 0;
  ReportSpec s = entries();
  s.relate = [] {
    readEntrySong();
    ReadSongCategory();
  };
  s.prepare = [&hundredths] {
    if (MUS.Time > 0) hundredths += MUS.Time - 1;
  };
  s.layout = ListLayout(
      {.title = "Playlist",
       .subtitle = PLD.PlaylistDescription.str(),
       .lines = {{Column("Artist", 31, "@s50", MUS.Artist), Column("Title", 1510, "@s50", MUS.Title),
                  Column("Category", 2979, "@s20", CAT.Category), Column("Album", 3708, "@s50", MUS.Album),
                  Column(Pref::UDKPrompt.str(), 4865, "@s30", MUS.UserDefinedKeyField),
                  Column("File Number", 5677, "@s20", MUS.FileNumber),
                  Column("Date", 6302, "@D15-", MUS.ReleaseDate), songTime(6688)}}});
  const report::Font bold{.family = "MS Sans Serif", .points = 8, .weight = 700};
  // The label ends against the total, so that where its font is wider than the layout's it grows
  // to the left.
  s.layout.closing = {
      .height = 400,
      .items = {report::line(6167, 60, kListAreaWidth, 60),
                report::text(5167, 120, "Total Time", bold, report::Align::Right, 6688 - 40 - 5167),
                report::field(
                    6688, 120, kListAreaWidth - 6688, "@T4",
                    [&hundredths] { return QVariant(hundredths > 0 ? hundredths + 1 : 0); }, bold)}};
  PrintReport(s);
}

void ReportPlaylistTop40() {
  int count = 0;
  ChartLine chart;
  ReportSpec s = entries();
  s.relate = readEntrySong;
  s.prepare = [&count, &chart] {
    ++count;
    // The entry read is a copy; renumbering rewrites the file's own record, so that is read first.
    // One gone since the page was read keeps its place on paper and nothing is rewritten.
    if (PLA.PlaylistSeq != count && !PlaylistDetails.get(PlaylistDetails.KeyPlaylistID))
      PLA.PlaylistSeq = count;
    chart = ReadChartLine(count);
  };
  const report::Font body{.family = "MS Sans Serif", .points = 8};
  // Three places for the positions: a chart may run past 99 entries.
  s.layout = ListLayout(
      {.title = PLD.PlaylistDescription.str(),
       .lines = {{Column("TW", 73, "@n_3", [&chart] { return QVariant(chart.thisWeek); }),
                  Column("LW", 406, "@s3", [&chart] { return QVariant(chart.lastWeek); }),
                  Column("Artist", 771, "@s50", MUS.Artist), Column("Title", 2854, "@s50", MUS.Title),
                  Column("File", 5688, "@s20", MUS.FileNumber), Column("Trk", 6417, "@n_2", MUS.TrackNumber),
                  songTime(6688), Column("BPM", 7292, "@n_3b", MUS.BeatsPerMinute),
                  Column(QString(), 7615, "@s1", [&chart] { return QVariant(chart.movement); })}},
       .footer = ListLayoutDecl::Footer::None,
       .titleItems = {report::image(0, 0, 1500, 750, logoFile()),
                      report::date(kListAreaWidth - 1500, 0, 1500, body, "@d4", report::Align::Right)},
       .titleHeight = 750});
  PrintReport(s);
}
