/*
 * Shared pieces of the songs list reports: a spec is run through RunReport with the response left
 * in GlobalResponse, a full spec is reshaped into its brief twin, and the songs spec reads
 * Cantorix with each song's category from Categories.
 */
#include "printing/report_parts.h"

#include "songs/songs.h"
#include "storage/records.h"
#include "storage/requests.h"

void PrintReport(const ReportSpec& spec) {
  GlobalResponse = RunReport(spec);
}

ReportSpec BriefTwin(ReportSpec full, report::Layout layout, bool fontEntries, ReportSpec::Ask ask) {
  full.ask = ask;
  // Clearing brief means the twin, if given Ask::Criteria, cannot hand off to another twin when
  // the Brief style is chosen.
  full.brief = nullptr;
  full.layout = std::move(layout);
  full.layoutWord = "Brief";
  if (!fontEntries) full.fontKey.clear();
  return full;
}

ReportSpec SongsReport(const QString& noun, files::Key& key, std::function<QString()> selection) {
  return {.noun = noun,
          .files = {&Categories, &Cantorix},
          .file = &Cantorix,
          .key = &key,
          .relate = ReadSongCategory,
          .selectionField = std::move(selection)};
}

bool SongIsListed() {
  return !MUS.Artist.str().contains("(*)") && !MUS.Title.str().contains("(Skips)") && MUS.Skips == 0 &&
         MUS.DoNotPlay == 0;
}

void ReadSongCategory() {
  CAT.CategoryID = MUS.CategoryID.get();
  // The ID goes into CAT first so the get along KeyCategoryID can find it; a zero ID or a failed
  // get blanks CAT rather than leaving the previous song's category there.
  if (MUS.CategoryID == 0 || !Categories.get(Categories.KeyCategoryID)) CAT.clear();
}

bool PickCategory() {
  GlobalRequest = SelectRecord;
  BrowseCategories();
  if (GlobalResponse == RequestCompleted) return true;
  // Any response other than completed becomes cancelled, so callers need only test the bool.
  GlobalResponse = RequestCancelled;
  return false;
}

QString ReportQuery(SongQueryFields fields) {
  WindowQuery query(kSongsQuerySet, SongQueryRows(fields));
  query.forReport();
  return query.filter();
}
