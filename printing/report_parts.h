// What the catalogue's list reports share beyond the common procedure: their brief twins, the songs
// they drop, and the category printed beside a song.
#pragma once

#include <QString>

#include "printing/list_layout.h"
#include "printing/report_run.h"
#include "storage/query_wizard.h"

// Runs the report and leaves its response in GlobalResponse, for the caller of the procedure (a full
// report whose brief twin this is).
void PrintReport(const ReportSpec& spec);

// The brief twin of a full report: the same records, order, selection and drops in the brief
// layout, not asking again (or asking the preview question, `ask`), its font kept under "Brief" when
// `fontEntries` says it has them.
ReportSpec BriefTwin(ReportSpec full, report::Layout layout, bool fontEntries,
                     ReportSpec::Ask ask = ReportSpec::Ask::None);

// The songs of a criteria report read along `key`, each with its category (`CAT`), selected on the
// text `selection` gives.
ReportSpec SongsReport(const QString& noun, files::Key& key, std::function<QString()> selection);

// The validation of the reports that leave out what is not to be played: false for a song whose
// artist holds "(*)", whose title holds "(Skips)", or that is marked as skipping or not to be played.
bool SongIsListed();

// The category of the song in the buffer into `CAT` (blank when it has none).
void ReadSongCategory();

// The category pick of the reports by category: the categories list as a selection list. True with
// the category chosen in `CAT`; false (the response cancelled) when the user chose none.
bool PickCategory();

// The query wizard as the reports with a query call it, over `fields`: the filter the user made,
// blank for every song.
QString ReportQuery(SongQueryFields fields);
