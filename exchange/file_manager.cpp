// FileManager: the program's files listed, and the maintenance the user runs on the tagged ones.

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>

#include "exchange/exchange.h"
#include "exchange/file_operations.h"
#include "exchange/file_progress.h"
#include "exchange/fix_file.h"
#include "platform/runtime/list_box.h"
#include "platform/runtime/pictures.h"
#include "platform/runtime/window.h"
#include "storage/records.h"
#include "storage/window_layout.h"

namespace {

constexpr const char* kProcedure = "FileManager";
constexpr const char* kListName = "ListQueue";
constexpr const char* kListFormat =
    "13L(2)I@s2@85L|M~Table~@s50@43L|M~Records~L(1)@s10@255L|M~File~L(1)@s144@";
constexpr const char* kTickIcon = "~SmallTik.Ico";

// The number of each control. kList is 1 and the buttons follow it from 2 to 9; run() matches
// events against these numbers.
enum Control { kList = 1, kTagAll, kUntagAll, kBuild, kPack, kRelease, kFix, kInfo, kDone };

// One row of the list.
struct FileRow {
  QString label;          // the file's label, which is also its description ("Table")
  files::File* file;      // null for the event log: listed, but no operation acts on it
  QString diskName;       // the full name on disk ("File")
  QString records = "?";  // "?" until the file has been examined in this window
  bool tagged = false;
};

// The list shows the rows in this order, so an index into rows_ is also a row index in the list
// box. Labels are compared with QString's operator<, which compares character codes, so capitals
// sort before lower-case letters.
std::vector<FileRow> fileRows() {
  std::vector<FileRow> rows;
  for (files::File* f : databaseFiles())
    rows.push_back({f->label(), f, f->path()});
  rows.push_back({EventLog.label(), nullptr, EventLog.path()});
  std::sort(rows.begin(), rows.end(), [](const FileRow& a, const FileRow& b) { return a.label < b.label; });
  return rows;
}

// A green tick, as a row's first column shows it when the row is tagged.
QPixmap drawTick() {
  QPixmap p(16, 16);
  p.fill(Qt::transparent);
  QPainter painter(&p);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0, 128, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  QPainterPath tick;
  tick.moveTo(2.5, 8.5);
  tick.lineTo(6.5, 12.5);
  tick.lineTo(13.5, 3.5);
  painter.drawPath(tick);
  return p;
}

class FileManagerWindow {
 public:
  FileManagerWindow();
  void run();

 private:
  rt::ListBox& list() const { return *w_.control(kList)->list(); }
  void show();
  void toggle(int row);
  void tagAll(bool tagged);
  void operate(int operation);
  void work(int operation, FileRow& row);

  rt::Window w_;
  // Filled once, when the window is made. Tags and counts live only as long as this window.
  std::vector<FileRow> rows_ = fileRows();
};

FileManagerWindow::FileManagerWindow()
    : w_({.title = "File Manager", .size = {630, 300}, .kind = rt::WindowKind::Dialog}) {
  using K = rt::ControlKind;
  w_.add({.kind = K::List, .number = kList, .rect = {10, 10, 500, 280}});
  const struct {
    int number;
    const char* text;
    const char* tip;
    int y;
  } buttons[] = {
      {kTagAll, "&Tag All", "Tag all the files", 10},
      {kUntagAll, "&Untag All", "Untag all of the files", 40},
      {kBuild, "&Build", "Build the key files for the tagged data files", 84},
      {kPack, "&Pack", "Pack the tagged data files", 114},
      {kRelease, "&Release", "Release any held records in the tagged files", 144},
      {kFix, "&Fix", "", 174},
      {kInfo, "&Info", "", 204},
      {kDone, "&Done", "Close this window", 264},
  };
  for (const auto& b : buttons)
    w_.add(
        {.kind = K::Button, .number = b.number, .text = b.text, .rect = {520, b.y, 100, 26}, .tip = b.tip});
  // Space on the list raises an AlertKey event, which run() treats like a click and so toggles the
  // highlighted row.
  w_.alert(Qt::Key_Space, kList);
}

void FileManagerWindow::show() {
  std::vector<QStringList> texts;
  for (const FileRow& r : rows_)
    texts.push_back({r.tagged ? "1" : "0", r.label, r.records, r.diskName});
  list().setRows(std::move(texts));
}

void FileManagerWindow::toggle(int row) {
  // selected() is -1 when nothing is highlighted, and this check turns that into no action.
  if (row < 0 || row >= int(rows_.size())) return;
  rows_[row].tagged = !rows_[row].tagged;
  show();
}

void FileManagerWindow::tagAll(bool tagged) {
  for (FileRow& r : rows_)
    r.tagged = tagged;
  show();
}

// The operation on every tagged row in list order, or on the highlighted row when none is tagged.
void FileManagerWindow::operate(int operation) {
  std::vector<FileRow*> targets;
  for (FileRow& r : rows_)
    if (r.tagged) targets.push_back(&r);
  // The highlighted row is used only when nothing is tagged. With no tags and row 2 highlighted,
  // only row 2 is worked on.
  if (targets.empty() && list().selected() >= 0) targets.push_back(&rows_[list().selected()]);
  if (targets.empty()) return;
  {
    // Made inside its own block so that its destructor closes the progress window before show()
    // refreshes the list.
    FileProgress progress(int(targets.size()));
    for (FileRow* r : targets) {
      progress.working(r->label);
      // The event log row has no file: it counts in the progress but gets no work.
      if (r->file) work(operation, *r);
      progress.done();
    }
  }
  show();
}

// When count stays empty, Build, Pack and Release leave the Records column as it was.
void FileManagerWindow::work(int operation, FileRow& row) {
  std::optional<qint64> count;
  switch (operation) {
    case kBuild:
      count = RebuildKeys(*row.file);
      break;
    case kPack:
      count = PackFile(*row.file);
      break;
    case kRelease:
      count = ReleaseFile(*row.file);
      break;
    case kInfo:
      count = CountRecords(*row.file);
      // The disk name is read again only after a successful count.
      if (count) row.diskName = row.file->path();
      row.records = "?";  // unless counted below
      break;
    case kFix:
      // FixFile starts a separate utility and does not wait for it, so there is no count to show.
      FixFile(row.file->path(), row.file);
      return;
  }
  if (count) row.records = QString::number(*count);
}

void FileManagerWindow::run() {
  w_.open();
  RestoreWindowPosition(w_, kProcedure);
  rt::ListBox& l = list();
  l.showWholeQueue();
  l.setFormat(RestoreListLayout(kProcedure, kListName, kListFormat));
  l.setIcons({kTickIcon});
  l.acceptClicks();
  show();
  // Highlights the first row so operate() has a row to use before anything is tagged.
  l.select(0);
  while (w_.accept()) {
    const rt::Event& e = w_.event();
    // Clicking the list or pressing Space toggles the highlighted row. continue skips the switch,
    // which has no case for kList.
    if (e.control == kList && (e.kind == rt::EventKind::Accepted ||
                               (e.kind == rt::EventKind::AlertKey && e.key == Qt::Key_Space))) {
      toggle(l.selected());
      continue;
    }
    // Only Accepted events reach the buttons; any other kind of event is ignored.
    if (e.kind != rt::EventKind::Accepted) continue;
    switch (e.control) {
      case kTagAll:
      case kUntagAll:
        tagAll(e.control == kTagAll);
        break;
      case kBuild:
      case kPack:
      case kRelease:
      case kFix:
      case kInfo:
        operate(e.control);
        break;
      case kDone:
        // Posts a close event instead of leaving the loop directly. The loop ends when accept()
        // returns false, so the layout and position saving after it still runs.
        w_.post(rt::EventKind::CloseWindow);
        break;
    }
  }
  SaveListLayout(kProcedure, kListName, l.format());
  SaveWindowPosition(w_, kProcedure);
  w_.close();
}

}  // namespace

void FileManager() {
  // Registered before the window opens, so run() can give the list kTickIcon.
  rt::registerPicture(kTickIcon, drawTick);
  FileManagerWindow().run();
}
