// ReportDJLog: the songs by media with their category and year, for a DJ's log. It asks only whether
// to preview, then takes a query from the query wizard (over the songs' fields and the category's
// name) as its filter.
#include "platform/picture/day_numbers.h"
#include "printing/printing.h"
#include "printing/report_parts.h"
#include "storage/records.h"
#include "storage/settings.h"

namespace {

// The year a release date stands for: " --" for none, the year of a day number (3000 and above),
// or the bare year a smaller value is.
QString releaseYear() {
  const qint32 date = MUS.ReleaseDate;
  if (date == 0) return " --";
  if (date >= 3000) return QString::number(pic::dateOfDay(date).year());
  return QString::number(date);
}

}  // namespace

void ReportDJLog() {
  ReportSpec s = SongsReport(QString(), Cantorix.SongsByMedia, nullptr);
  s.ask = ReportSpec::Ask::PreviewQuestion;
  s.query = [] { return ReportQuery(SongQueryFields::WithCategory); };
  s.layout = ListLayout(
      {.title = "DJ LOG",
       .lines = {{Column("Artist", 42, "@s30", MUS.Artist), Column("Title", 1708, "@s30", MUS.Title),
                  Column("Category", 3448, "@s20", CAT.Category), Column("Album", 4177, "@s30", MUS.Album),
                  Column(Pref::NotesLabel.str(), 5323, "@s30", MUS.UserDefinedKeyField),
                  Column("File Number", 6208, "@s20", MUS.FileNumber),
                  Column("Year", 6885, "@s4", [] { return QVariant(releaseYear()); })}}});
  PrintReport(s);
}
