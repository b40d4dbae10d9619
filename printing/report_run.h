// The common report procedure: every list report is one run of it with its own data.
//
//   const ReportSpec spec{.noun = "titles", .file = &Cantorix, .key = &Cantorix.SongsByTitle, ...};
//   RunReport(spec);
//
// A run, in order:
//   1. It asks how to print (`ask`): the criteria window with the report's noun, or the question "Do
//      you wish to PREVIEW this Report?"; a cancel ends it with nothing produced. With the "Brief"
//      style chosen, the report's brief twin runs instead (a plain call) and answers for it.
//   2. It opens the files, reads the main file along the key through the filter, in batches in the
//      progress window ("Generating Report" or "Printing Report") with quick-scan reading; a record the
//      validation rejects is passed over, and one whose key field's text does not start with the
//      selection (for "Selected"; letter case aside; a blank selection takes all) is not printed.
//   3. Before the first line: every date field takes the user's date picture, and with "Use Custom
//      Font" the font dialog offers the font kept for this report and layout (section "Fonts";
//      written back, all four entries, only on OK).
//   4. The pages go to the previewer (which may send them to the printer) or to the printer, with the
//      printer's copies and collation; no page at all is "Nothing to Preview." or "Nothing to Print.".
//   5. "Cancel" (or Esc) asks first; while previewing with pages made a second question offers the
//      pages so far (Yes), nothing (No), or going on one record at a time (Ignore).
//   6. The run's page files go, the files close, and the working directory is what it was.
//
// The report criteria (printing.h) are read after the criteria window closes; the run's own state
// lives only as long as it does. Returns the run's response (completed or cancelled).
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "platform/files/file.h"
#include "platform/report/layout.h"

struct ReportSpec {
  // How the run asks how to print: the criteria window, the preview question, or (a brief twin,
  // called after its full report asked) not at all, previewing as the criteria say.
  enum class Ask { Criteria, PreviewQuestion, None };
  Ask ask = Ask::Criteria;
  QString noun;               // for the criteria window
  void (*brief)() = nullptr;  // the brief twin, for the "Brief" style
  std::vector<files::File*> files;
  files::File* file = nullptr;  // read along `key`; its record count measures the progress
  files::Key* key = nullptr;
  QString filter;                           // an expression over the files' fields; blank: none
  std::function<bool()> accept;             // validation; none: every record
  std::function<void()> prepare;            // per-record values, before the line is laid out
  std::function<QString()> selectionField;  // the key field's text for the selection
  report::Layout layout;                    // copied: the run changes its pictures and fonts
  QString fontKey;                          // the report's key in the "Fonts" entries
  QString layoutWord = "Print";             // "Print", or "Brief" for a brief twin
};

int RunReport(const ReportSpec& spec);
