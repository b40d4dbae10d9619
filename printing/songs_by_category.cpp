// ReportSongsByCategory and its brief twin: the songs of one category, picked from the categories
// list first, under the title "Music in <category> Category". The report reads only that
// category's stretch of the category key, which also leaves out the songs without a category.
#include "printing/printing.h"
#include "printing/report_parts.h"
#include "storage/records.h"

namespace {

// The category in the Categories buffer, the one picked.
ReportSpec ofCategory() {
  ReportSpec s = SongsReport("artists", Cantorix.SongsByCategory, [] { return MUS.Artist.str(); });
  s.relate = nullptr;  // every song is of the category picked, which stays in the buffer
  s.range = {CAT.CategoryID.value()};
  s.brief = ReportSongsByCategoryBrief;
  s.fontKey = "ByCategory";
  return s;
}

QString categoryTitle() {
  return ("Music in " + CAT.Category.str().trimmed() + " Category").left(80);
}

}  // namespace

void ReportSongsByCategory() {
  if (!PickCategory()) return;
  ReportSpec s = ofCategory();
  s.layout = ListLayout(
      {.title = categoryTitle(),
       .lines = {{Column("Artist", 42, "@s30", MUS.Artist), Column("Title", 1563, "@s30", MUS.Title),
                  Column("Album", 3042, "@s30", MUS.Album), Column("Media", 4542, "@s20", MUS.Media)},
                 {Column("File Number", 3052, "@s10", MUS.FileNumber),
                  Column("Release Date", 4552, "@d3b", MUS.ReleaseDate)}}});
  PrintReport(s);
}

void ReportSongsByCategoryBrief() {
  PrintReport(BriefTwin(
      ofCategory(),
      ListLayout(
          {.title = categoryTitle(),
           .lines = {{Column("Artist", 42, "@s50", MUS.Artist), Column("Title", 1563, "@s50", MUS.Title),
                      Column("Album", 3208, "@s50", MUS.Album), Column("Media", 4750, "@s20", MUS.Media),
                      Column("File Number", 6115, "@s20", MUS.FileNumber)}}}),
      true));
}
