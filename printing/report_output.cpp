/*
 * Sends a report's pages to the screen and the printer. ReportPages takes the printer's copy count
 * and collation when it is made, and open starts a page writer in its folder. made tells whether
 * any page exists, and output ends the last page, then previews and prints. ConfirmReportCancel
 * asks whether to stop a running Process, and KeepWorkingDirectory restores the current directory
 * when it is destroyed.
 */
#include "printing/report_output.h"

#include <QDir>
#include <QPrinter>

#include "platform/report/output.h"
#include "platform/report/preview.h"
#include "platform/runtime/message.h"
#include "platform/runtime/program.h"
#include "storage/requests.h"

namespace {

// The settings file the outside previewer keeps its own settings in.
const char* const kPreviewerSettings = "CPCSRPTS.INI";

}  // namespace

ReportPages::ReportPages()
    : copies_(qMax(1, rt::printer().copyCount())), collate_(rt::printer().collateCopies()) {}

report::PageWriter& ReportPages::open(const report::Layout& layout, const QDate& today) {
  // emplace replaces any earlier writer, so opening again starts a new set of pages.
  return writer_.emplace(layout, folder_.path(), today);
}

bool ReportPages::made() const {
  // A page still open counts as made, even while pages() is empty.
  return writer_ && (!writer_->pages().isEmpty() || writer_->pageOpen());
}

int ReportPages::output(bool preview) {
  // The open page is ended before pages() is read; if that fails, there is a message and nothing
  // is output.
  if (writer_ && !writer_->endPage()) {
    rt::message("A page of the report could not be written in " + folder_.path() + ".", "Report",
                rt::Icon::Hand);
    return RequestCancelled;
  }
  const QStringList pages = writer_ ? writer_->pages() : QStringList();
  if (pages.isEmpty()) {
    rt::message(preview ? "Nothing to Preview." : "Nothing to Print.", "NOTE...", rt::Icon::Information);
    return RequestCancelled;
  }
  // The previewer gives 1 when the user asks to print; any other result cancels without printing.
  if (preview &&
      report::previewPages(pages, {.zoom = report::Zoom::Full, .settingsFile = kPreviewerSettings}) != 1)
    return RequestCancelled;
  QString error;
  if (!report::printPages(pages, copies_, collate_, &error)) {
    rt::message(error, "Print", rt::Icon::Exclamation);
    return RequestCancelled;
  }
  return RequestCompleted;
}

Process::Step ConfirmReportCancel(Process& process, bool preview, bool pagesMade) {
  if (rt::message("Are you sure you want to CANCEL this Report?", "Question", rt::Icon::Exclamation,
                  rt::kYesNo, rt::kNo) != rt::kYes)
    return Process::Step::Next;
  process.setBatch(1, 0);
  // When there is no preview or no page yet, Yes simply stops. Otherwise the user may preview the
  // pages so far, go on, or stop.
  if (!preview || !pagesMade) return Process::Step::Stop;
  switch (rt::message("Report Cancellation Requested!\n \nPreview Report generated so far?", "Question",
                      rt::Icon::Exclamation, rt::kYesNoIgnore, rt::kNo)) {
    case rt::kYes:
      return Process::Step::Finish;  // the pages so far are previewed
    case rt::kIgnore:
      return Process::Step::Next;  // on again, an item at a time
    default:
      return Process::Step::Stop;
  }
}

KeepWorkingDirectory::KeepWorkingDirectory() : directory_(QDir::currentPath()) {}

KeepWorkingDirectory::~KeepWorkingDirectory() {
  // The directory is set back only when it has changed.
  if (QDir::currentPath() != directory_) QDir::setCurrent(directory_);
}
