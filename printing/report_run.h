// The common report procedure: every list report is one run of it with its own data.
//
//   const ReportSpec spec{.noun = "titles", .file = &Cantorix, .key = &Cantorix.SongsByTitle, ...};
//   RunReport(spec);
//
// A run, in order:
//   1. It asks how to print (`ask`): the criteria window with the report's noun, or the question "Do
//      you wish to PREVIEW this Report?"; a cancel ends it with nothing produced. With the "Brief"
//      style chosen, the report's brief twin runs instead (a plain call) and answers for it.
//   2. It opens the files, reads the main file along the key (only the stretch the range fixes)
//      through the filter, in batches in the progress window ("Generating Report" or "Printing
//      Report"); a record the validation rejects is passed over, and one whose key field's text does
//      not start with the selection (for "Selected"; letter case aside; a blank selection takes all)
//      is not printed. The layout's closing band follows the last line.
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
  // Asked after how to print: the filter the user makes for this run (the query wizard); it
  // replaces `filter`.
  std::function<QString()> query;
  std::vector<files::File*> files;
  files::File* file = nullptr;  // read along `key`; its record count measures the progress
  files::Key* key = nullptr;
  // The values of the key's leading components the run is limited to (one category); none: the
  // whole key.
  std::vector<QVariant> range;
  QString filter;  // an expression over the files' fields; blank: none
  // Fields of records the run does not read that the filter names, taken as they stand when the run
  // begins (the album whose songs are listed).
  std::vector<files::Field*> fixedFields;
  std::function<void()> relate;             // reads the records joined to the one read (its category)
  std::function<bool()> accept;             // validation; none: every record
  std::function<void()> prepare;            // per-record values, before the line is laid out
  std::function<QString()> selectionField;  // the key field's text for the selection
  report::Layout layout;                    // copied: the run changes its pictures and fonts
  // The report's key in the "Fonts" entries of this layout; blank: the layout keeps no custom font
  // and the font dialog is never offered.
  QString fontKey;
  QString layoutWord = "Print";  // "Print", or "Brief" for a brief twin
};

int RunReport(const ReportSpec& spec);
