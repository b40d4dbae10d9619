// ExportSongs: songs written to a comma-separated text file, one line per song in artist order. The
// user chooses which fields go out and in which order, may change the picture that formats a
// field, and may have a header line of field names written first, which the import's "A&uto"
// recognises.
#include <algorithm>

#include "exchange/exchange.h"
#include "exchange/exchange_fields.h"
#include "exchange/export_run.h"
#include "exchange/picture_dialog.h"
#include "exchange/window_foot.h"
#include "platform/files/field.h"
#include "platform/runtime/list_box.h"
#include "platform/runtime/message.h"
#include "platform/runtime/window.h"
#include "storage/window_layout.h"

namespace {

// The name the window's position is restored and saved under.
constexpr const char* kProcedure = "ExportSongs";

// The window's control numbers; run() tells events apart by them.
enum Control {
  kAllFields = 1,
  kAdd,
  kRemove,
  kShiftUp,
  kShiftDown,
  kPicture,
  kExportFields = 7,
  kPicturePrompt,
  kPictureShown,
  kHeader,
};

const char* const kAllFieldsFormat = "120L(2)|M~All Fields~@s50@";
const char* const kExportFieldsFormat = "120L(2)|M~Export Fields~@s50@";

// The export's dialog. The left list offers every exchange field, and the right list shows fields_
// in output order. The buttons edit fields_, after which show() rebuilds the right list from it,
// so a row number there is an index into fields_.
class ExportWindow {
 public:
  ExportWindow();
  void run();

 private:
  rt::ListBox& allList() const { return *w_.control(kAllFields)->list(); }
  rt::ListBox& exportList() const { return *w_.control(kExportFields)->list(); }
  void declare();
  // Shows the export fields, with these marked and this one highlighted.
  void show(const std::vector<int>& marked, int highlighted);
  void showPicture();
  void add();
  void remove();
  void shift(int by);
  void editPicture();

  rt::Window w_;
  // Starts as every exchange field with its default picture, so pressing Export at once writes all
  // 30 columns.
  std::vector<ExchangeField> fields_ = ExchangeFields();  // the export fields, in output order
  files::String<1> header_;
};

ExportWindow::ExportWindow()
    : w_({.title = "Choose Fields for Export...", .size = {600, 400}, .kind = rt::WindowKind::Dialog}) {
  // Starts the header check box ticked; the export gets a header line whenever this is not blank.
  header_ = "1";
  declare();
}

void ExportWindow::declare() {
  using K = rt::ControlKind;
  w_.add({.kind = K::List, .number = kAllFields, .rect = {10, 10, 250, 300}});
  const std::pair<int, const char*> buttons[] = {{kAdd, "&Add ->"},
                                                 {kRemove, "&Remove"},
                                                 {kShiftUp, "Shift &Up"},
                                                 {kShiftDown, "Shift &Down"},
                                                 {kPicture, "&Picture"}};
  int y = 40;
  for (const auto& [number, text] : buttons) {
    w_.add({.kind = K::Button, .number = number, .text = text, .rect = {270, y, 60, 28}});
    // The buttons stand 34 apart, with 52 after Remove and after Shift Down, which puts their tops
    // at 40, 74, 126, 160 and 212.
    y += number == kRemove || number == kShiftDown ? 52 : 34;
  }
  w_.add({.kind = K::List, .number = kExportFields, .rect = {340, 10, 250, 300}});
  w_.add({.kind = K::Prompt, .number = kPicturePrompt, .text = "Picture", .rect = {340, 316, 60, 22}});
  w_.add({.kind = K::String, .number = kPictureShown, .rect = {404, 316, 186, 22}});
  w_.add({.kind = K::Check,
          .number = kHeader,
          .text = "Include &header record with field names",
          .rect = {10, 326, 320, 24}})
      .use(header_);
  AddWindowFoot(w_, 590, 364);
}

void ExportWindow::show(const std::vector<int>& marked, int highlighted) {
  std::vector<QStringList> rows;
  for (const ExchangeField& field : fields_)
    rows.push_back({field.name});
  exportList().setRows(std::move(rows));
  exportList().setMarked(marked);
  // Clamps the highlight into the rows, so 7 with five fields lands on row 4; -1 clears it when
  // the list is empty.
  exportList().select(fields_.empty() ? -1 : qBound(0, highlighted, int(fields_.size()) - 1));
  showPicture();
}

void ExportWindow::showPicture() {
  const int at = exportList().selected();
  // Text pictures show as "Alpha-numeric" and number pictures as "Numeric"; any other picture is
  // shown as written.
  w_.control(kPictureShown)
      ->setText(at < 0 ? QString() : DisplayedPicture(fields_[at].picture, "Alpha-numeric"));
}

void ExportWindow::add() {
  // Keeps the current marks, and marks any chosen field that is already listed, so Add never lists
  // a field twice.
  std::vector<int> marked = exportList().marked();
  for (int row : allList().marked()) {
    // Left-list rows are indexes into ExchangeFields(), since run() fills that list in the same
    // order.
    const ExchangeField& field = ExchangeFields()[row];
    const auto there = std::find_if(fields_.begin(), fields_.end(),
                                    [&](const ExchangeField& f) { return f.name == field.name; });
    if (there == fields_.end())
      fields_.push_back(field);
    else
      marked.push_back(int(there - fields_.begin()));
  }
  show(marked, exportList().selected());
}

void ExportWindow::remove() {
  const std::vector<int> marked = exportList().marked();
  // Erasing from the last mark back keeps the earlier row numbers valid, provided the marks come
  // in ascending order.
  for (auto row = marked.rbegin(); row != marked.rend(); ++row)
    fields_.erase(fields_.begin() + *row);
  // The highlight goes to the first removed row's place, and show() clamps it when that is past
  // the new end. With nothing marked, the highlight stays where it was.
  show({}, marked.empty() ? exportList().selected() : marked.front());
}

void ExportWindow::shift(int by) {
  // Nothing moves without a highlight or past either end; for example, with three fields and row 2
  // highlighted, Shift Down gives 3, which is out of range.
  const int from = exportList().selected(), to = from + by;
  if (from < 0 || to < 0 || to >= int(fields_.size())) return;
  std::swap(fields_[from], fields_[to]);
  // The marks go with their rows.
  std::vector<int> marked = exportList().marked();
  for (int& row : marked)
    row = row == from ? to : row == to ? from : row;
  show(marked, to);
}

void ExportWindow::editPicture() {
  // With no export fields there is no picture to edit, so focus goes back to the list of all
  // fields.
  if (fields_.empty()) {
    w_.control(kAllFields)->setFocus();
    return;
  }
  // Without a highlight, the first field's picture is edited, and that field becomes highlighted.
  if (exportList().selected() < 0) exportList().select(0);
  ExchangeField& field = fields_[exportList().selected()];
  const QString picture = EnterPicture(field.picture);
  // A blank answer leaves the picture unchanged.
  if (!picture.trimmed().isEmpty()) field.picture = picture;
  showPicture();
}

void ExportWindow::run() {
  w_.open();
  RestoreWindowPosition(w_, kProcedure);
  // Marking is allowed on both lists, because add() reads the marks of the left list and remove()
  // those of the right.
  for (rt::ListBox* list : {&allList(), &exportList()}) {
    list->showWholeQueue();
    list->allowMarking();
  }
  allList().setFormat(kAllFieldsFormat);
  exportList().setFormat(kExportFieldsFormat);
  std::vector<QStringList> all;
  for (const ExchangeField& field : ExchangeFields())
    all.push_back({field.name});
  allList().setRows(std::move(all));
  allList().select(0);
  show({}, 0);
  w_.display();
  w_.control(kAllFields)->setFocus();
  // Handles events until accept() returns false, then saves the position and closes.
  while (w_.accept()) {
    const rt::Event& e = w_.event();
    // A new highlight in the export list updates the picture box at once. Apart from that, only
    // Accepted events do anything.
    if (e.kind == rt::EventKind::NewSelection && e.control == kExportFields) showPicture();
    if (e.kind != rt::EventKind::Accepted) continue;
    switch (e.control) {
      case kAdd:
        add();
        break;
      case kRemove:
        remove();
        break;
      case kShiftUp:
      case kShiftDown:
        shift(e.control == kShiftUp ? -1 : 1);
        break;
      case kPicture:
        editPicture();
        break;
      default:
        // Every other accepted control goes to the window foot, together with whether fields_ is
        // empty and a callback. The callback exports the current fields and pictures, with a
        // header when the box is ticked.
        WindowFootPressed(w_, e.control, fields_.empty(), "export", kAllFields,
                          [&] { RunExport(fields_, !header_.isBlank()); });
        break;
    }
  }
  // Saved under the same name it was restored from, so the next opening finds it.
  SaveWindowPosition(w_, kProcedure);
  w_.close();
}

}  // namespace

// Each call builds a fresh window, so the fields, pictures and header choice start from their
// defaults every time.
void ExportSongs() {
  ExportWindow().run();
}
