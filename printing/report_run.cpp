/*
 * Carries out one report: askAndRun settles preview and filter (or hands off to the brief twin),
 * then Run::go opens the files and the view and drives a Process whose read and handle callbacks
 * take turns, one record each. read pulls records from ReportRecords until one passes the
 * validation; handle opens the report at the first such record and writes a detail line for
 * selected ones. output turns the process result into the response, and RunReport restores the
 * working directory and help file around all of it.
 */
#include "printing/report_run.h"

#include <optional>

#include "platform/expr/bindings.h"
#include "platform/expr/expression.h"
#include "platform/picture/clock.h"
#include "platform/report/page_writer.h"
#include "platform/runtime/font_dialog.h"
#include "platform/runtime/help.h"
#include "platform/runtime/message.h"
#include "platform/runtime/program.h"
#include "printing/favorite_fonts.h"
#include "printing/printing.h"
#include "printing/report_output.h"
#include "printing/report_records.h"
#include "storage/file_scope.h"
#include "storage/messages.h"
#include "storage/process.h"
#include "storage/program_identity.h"
#include "storage/requests.h"
#include "storage/settings.h"

namespace {

// One run of a report: its files, pages, criteria as they were when it began, and its output.
class Run {
 public:
  Run(const ReportSpec& spec, bool preview, const QString& filter)
      : spec_(spec), preview_(preview), filterText_(filter), layout_(spec.layout) {}
  int go();

 private:
  bool openView();
  Process::Step read(Process& process);
  Process::Step handle();
  void prepare();
  void customFont();
  int output(Process::Result result);
  bool selected() const;

  const ReportSpec& spec_;
  const bool preview_;
  const QString filterText_;
  report::Layout layout_;
  // Both criteria are read when the Run is built, after the criteria window has closed, and stay
  // fixed for the run.
  const bool onlySelected_ = SelectedOrAll.str() == "Selected";
  const QString selection_ = ReportSelection.str().trimmed().toUpper();
  ReportPages pages_;
  report::PageWriter* writer_ = nullptr;  // once the report is opened
  expr::Bindings names_{&expr::programBindings()};
  std::optional<expr::Expression> filter_;
  std::optional<ReportRecords> records_;
  qint64 recordsRead_ = 0;
  bool prepared_ = false;
};

// The names are bound before parsing so the filter may name any file's fields, the fixed fields by
// label, and the two criteria; a parse failure is reported as a view open error and cancels the
// run.
bool Run::openView() {
  for (files::File* f : spec_.files)
    names_.bind(f->record());
  for (files::Field* f : spec_.fixedFields)
    names_.bind(f->label(), *f);
  names_.bind("ReportSelection", ReportSelection);
  names_.bind("SelectedOrAll", SelectedOrAll);
  // The view is made even without a filter, so read always has records_.
  records_.emplace(*spec_.file, *spec_.key, spec_.range);
  if (filterText_.trimmed().isEmpty()) return true;
  QString error;
  filter_ = expr::parse(filterText_, names_, &error);
  if (!filter_) {
    StandardMessage(msg::kViewOpenError, {.error = files::Status::error(files::kInvalidFilter, error)});
    return false;
  }
  records_->setFilter(*filter_, spec_.relate);
  return true;
}

// The next record the view and the validation let through.
Process::Step Run::read(Process& process) {
  for (;;) {
    const files::Status s = records_->next();
    if (s.code == files::kNoRecord) return Process::Step::Finish;
    // With no record counted yet the failure is reported as the view not opening; later ones as
    // retrieval errors.
    if (!s)
      return process.fail(recordsRead_ == 0 ? msg::kViewOpenError : msg::kRecordRetrievalError,
                          {.file = spec_.file->label(), .error = s});
    ++recordsRead_;
    // relate runs for every record read, before accept, so the validation and the printed line see
    // the joined records.
    if (spec_.relate) spec_.relate();
    // A rejected record still counts toward progress but produces no step; the loop reads the next
    // one.
    if (spec_.accept && !spec_.accept()) continue;
    return Process::Step::Next;
  }
}

bool Run::selected() const {
  // Example: selection "BE" passes "Beatles" (upper-cased "BEATLES" starts with "BE") but not
  // "Abba"; with All, a blank selection or no selectionField every record prints.
  if (!onlySelected_ || selection_.isEmpty() || !spec_.selectionField) return true;
  return spec_.selectionField().toUpper().startsWith(selection_);
}

Process::Step Run::handle() {
  // Preparing at the first accepted record means a run where none passes never opens the report
  // and writer_ stays null.
  if (!prepared_) prepare();
  if (spec_.prepare) spec_.prepare();
  // A record outside the selection still runs spec_.prepare but writes no line.
  if (selected()) writer_->detail();
  return Process::Step::Next;
}

// Before the first line: the user's date picture in every date field, the user's font if asked for.
void Run::prepare() {
  prepared_ = true;
  const QString datePicture = Pref::DateFormat.str().trimmed();
  for (report::Item* item : report::items(layout_)) {
    // A leading '@' is ignored for the test: "@d3b" is tested as "d3b", starts with 'd', and takes
    // the user's picture; a blank date preference leaves every picture as it is.
    const QString picture = item->picture.startsWith('@') ? item->picture.mid(1) : item->picture;
    if (!datePicture.isEmpty() && picture.startsWith('d', Qt::CaseInsensitive))
      item->picture = "@" + datePicture;
  }
  if (ReportCustomFont != 0 && !spec_.fontKey.isEmpty()) customFont();
  // Opening comes last so the writer gets the changed pictures and fonts.
  writer_ = &pages_.open(layout_, pic::now().date());
}

void Run::customFont() {
  // Example: layoutWord "Brief" and fontKey "MUS:SongsByArtist" make the entry
  // "FontNameBriefMUS:SongsByArtist".
  const QString suffix = spec_.layoutWord + spec_.fontKey;
  const rt::FontChoice kept{.typeface = ReadSetting("Fonts", "FontName" + suffix),
                            .size = int(ReadSettingNumber("Fonts", "FontSize" + suffix)),
                            .colour = int(ReadSettingNumber("Fonts", "FontColor" + suffix)),
                            .style = int(ReadSettingNumber("Fonts", "FontStyle" + suffix))};
  const std::optional<rt::FontChoice> chosen = rt::askFont("Select Custom Font for Report", kept);
  if (!chosen) return;  // the layout keeps its own fonts
  for (report::Item* item : report::items(layout_))
    ApplyFontChoice(*chosen, item->font);
  WriteSetting("Fonts", "FontName" + suffix, chosen->typeface);
  WriteSetting("Fonts", "FontSize" + suffix, QString::number(chosen->size));
  WriteSetting("Fonts", "FontColor" + suffix, QString::number(chosen->colour));
  WriteSetting("Fonts", "FontStyle" + suffix, QString::number(chosen->style));
}

int Run::output(Process::Result result) {
  // Any result other than Completed returns cancelled with no output.
  if (result != Process::Result::Completed) return RequestCancelled;
  // The closing band is written only when a page exists.
  if (pages_.made()) writer_->closing();
  return pages_.output(preview_);
}

int Run::go() {
  // FileScope keeps spec_.files open for the run; its failure, a missing page folder or a bad
  // filter end the run before the progress window.
  const FileScope files(spec_.files);
  if (!files || !pages_.ready() || !openView()) return RequestCancelled;
  Process process({.title = preview_ ? "Generating Report" : "Printing Report", .quickScan = spec_.files});
  const Process::Job job{
      .read = [this, &process] { return read(process); },
      .handle = [this] { return handle(); },
      .progress = {.total = spec_.file->records(), .done = [this] { return recordsRead_; }},
      .cancelling = [this, &process] { return ConfirmReportCancel(process, preview_, pages_.made()); }};
  return output(process.run(job));
}

// Asks how to print (or runs the brief twin instead) and runs the report.
int askAndRun(const ReportSpec& spec) {
  // Ask::None keeps this setting as it stands.
  bool preview = ReportPreview != 0;
  if (spec.ask == ReportSpec::Ask::PreviewQuestion) {
    const rt::Button answer = rt::message("Do you wish to PREVIEW this Report?", "Preview",
                                          rt::Icon::Exclamation, rt::kYesNoCancel, rt::kYes);
    if (answer == rt::kCancel) return RequestCancelled;
    preview = answer == rt::kYes;
  } else if (spec.ask == ReportSpec::Ask::Criteria) {
    if (ReportCriteria(spec.noun) != RequestCompleted) return RequestCancelled;
    // Read again because the criteria window may have changed it.
    preview = ReportPreview != 0;
    if (ReportStyle.str() == "Brief" && spec.brief) {
      spec.brief();
      // The twin leaves its response in GlobalResponse; zero counts as cancelled.
      return GlobalResponse ? GlobalResponse : RequestCancelled;
    }
  }
  // The query is asked only after how to print was settled, and its text replaces spec.filter.
  const QString filter = spec.query ? spec.query() : spec.filter;
  Run run(spec, preview, filter);
  return run.go();
}

}  // namespace

int RunReport(const ReportSpec& spec) {
  // Made first so the directory is restored after askAndRun returns, on every path.
  const KeepWorkingDirectory workingDirectory;
  const int response = askAndRun(spec);
  // The program's help again, whatever help the previewer or the printer's dialogs put up meanwhile.
  rt::setHelpFile(kHelpFile);
  return response;
}
