// What every printout of the printing subsystem does alike besides laying out its lines: keeping
// its pages in a folder of the run's own, asking before a cancel, handing the pages to the previewer
// or the printer at the end, and giving the working directory back. The list reports
// (report_run.h) and the CD binder and flap pages use it.
#pragma once

#include <QDate>
#include <QString>
#include <QTemporaryDir>
#include <optional>

#include "platform/report/layout.h"
#include "platform/report/page_writer.h"
#include "storage/process.h"

// The pages of one run. The printer's number of copies and its collation are those of the moment
// the run began.
class ReportPages {
 public:
  ReportPages();
  ReportPages(const ReportPages&) = delete;
  ReportPages& operator=(const ReportPages&) = delete;

  // False when the run's folder could not be made (nothing can be printed).
  bool ready() const { return folder_.isValid(); }
  // Opens the report: the writer of `layout`'s pages, printing `today`. The layout must outlive it.
  report::PageWriter& open(const report::Layout& layout, const QDate& today);
  report::PageWriter* writer() { return writer_ ? &*writer_ : nullptr; }
  // Whether a page is finished or in progress.
  bool made() const;
  // The end of a run that completed: ends the page in progress and shows the pages in the
  // previewer, which opens at full size and may send them to the printer, or prints them. No page
  // at all is "Nothing to Preview." or "Nothing to Print.". Completed when the pages were printed.
  int output(bool preview);

 private:
  QTemporaryDir folder_;
  std::optional<report::PageWriter> writer_;
  const int copies_;
  const bool collate_;
};

// "Cancel" (or Esc) in a printout's progress window, as Process::Job::cancelling: asks "Are you sure
// you want to CANCEL this Report?"; on Yes the run goes on one item a tick while, previewing with
// pages made, a second question offers the pages so far (Finish), nothing (Stop) or going on (Next).
Process::Step ConfirmReportCancel(Process& process, bool preview, bool pagesMade);

// Keeps the working directory, where the program's files are named, through a printout: the
// previewer's and the printer's dialogs may move it.
class KeepWorkingDirectory {
 public:
  KeepWorkingDirectory();
  ~KeepWorkingDirectory();
  KeepWorkingDirectory(const KeepWorkingDirectory&) = delete;
  KeepWorkingDirectory& operator=(const KeepWorkingDirectory&) = delete;

 private:
  const QString directory_;
};
