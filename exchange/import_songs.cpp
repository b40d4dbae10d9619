// ImportSongs: songs added from a comma-separated text file. The user picks the file, sees the fields
// of its first line, assigns them to song fields (by hand, or by "A&uto" from a header line of field
// names), may give a field a picture that converts its text, and runs the import; at its end albums
// can be made for the new songs.
#include <algorithm>

#include "albums/albums.h"
#include "exchange/csv_line.h"
#include "exchange/csv_reader.h"
#include "exchange/exchange.h"
#include "exchange/exchange_fields.h"
#include "exchange/exchange_messages.h"
#include "exchange/import_plan.h"
#include "exchange/import_run.h"
#include "exchange/picture_dialog.h"
#include "exchange/window_foot.h"
#include "platform/files/field.h"
#include "platform/runtime/file_dialog.h"
#include "platform/runtime/list_box.h"
#include "platform/runtime/message.h"
#include "platform/runtime/window.h"
#include "storage/file_scope.h"
#include "storage/records.h"
#include "storage/window_layout.h"

namespace {

constexpr const char* kProcedure = "ImportSongs";

enum Control {
  kFields = 1,
  kTargets = 2,
  kNext = 3,
  kRecordPrompt,
  kRecord,
  kPicture,
  kAssign,
  kAuto,
  kUnassign,
  kStripHeader,
};

const char* const kFieldsFormat = "45L(2)|M~Import Field~@s50@40L(2)|M~Picture~@s30@80L(2)|M~Value~@s100@";
const char* const kTargetsFormat = "95L(2)|M~Target Field~@s50@8C|M~=~@s1@55L(2)|M~Import Field~@s50@";
// How much of a field's text the list shows.
constexpr int kValueShown = 100;

// Asks for the file until one with lines of text in it is chosen. False when the user cancelled or
// the file could not be opened (the user has been told).
bool chooseFile(CsvReader& reader) {
  for (;;) {
    const QString path = rt::askOpenFile("Import File", "Import Files|*.CSV|All Files|*.*");
    if (path.isEmpty()) return false;
    if (const files::Status s = reader.open(path); !s) {
      rt::message(ErrorLine(s), "Cannot OPEN " + path, rt::Icon::Exclamation);
      return false;
    }
    QString refused;
    if (reader.holdsNul())
      refused = "That file is not a text file: it holds NUL bytes.  Please pick another file.";
    else if (reader.size() == 0 || reader.next() == CsvReader::Read::End)
      refused = "That file is empty!  Please pick another file.";
    if (refused.isEmpty()) return true;
    reader.close();
    rt::message(refused, "Attention!", rt::Icon::Exclamation);
  }
}

class ImportWindow {
 public:
  explicit ImportWindow(CsvReader& reader);
  // Reads the first two lines into the import fields; false when the first cannot be read (the
  // user has been told).
  bool readFields();
  void run();

 private:
  rt::ListBox& fieldList() const { return *w_.control(kFields)->list(); }
  rt::ListBox& targetList() const { return *w_.control(kTargets)->list(); }
  void declare();
  void show();
  void next();
  void editPicture();
  void autoAssign();
  // Runs the import; true when it finished.
  bool import();

  rt::Window w_;
  CsvReader& reader_;
  ImportPlan plan_;
  files::String<1> stripHeader_;
  qint64 recordShown_ = 1;
};

ImportWindow::ImportWindow(CsvReader& reader)
    : w_({.title = "Assign fields for Import...", .size = {680, 420}, .kind = rt::WindowKind::Dialog}),
      reader_(reader) {
  plan_.assigned.assign(kImportTargets, -1);
  declare();
}

void ImportWindow::declare() {
  using K = rt::ControlKind;
  w_.add({.kind = K::List, .number = kFields, .rect = {10, 10, 330, 300}});
  w_.add({.kind = K::List, .number = kTargets, .rect = {350, 10, 320, 300}});
  w_.add({.kind = K::Button, .number = kNext, .text = "&Next", .rect = {10, 318, 80, 26}});
  w_.add({.kind = K::Prompt, .number = kRecordPrompt, .text = "Rec#", .rect = {100, 320, 34, 22}});
  w_.add({.kind = K::String, .number = kRecord, .text = "1", .rect = {136, 320, 80, 22}});
  w_.add({.kind = K::Button, .number = kPicture, .text = "&Picture", .rect = {260, 318, 80, 26}});
  w_.add({.kind = K::Button, .number = kAssign, .text = "&Assign", .rect = {350, 318, 100, 26}});
  w_.add({.kind = K::Button, .number = kAuto, .text = "A&uto", .rect = {460, 318, 100, 26}});
  w_.add({.kind = K::Button, .number = kUnassign, .text = "&Unassign", .rect = {570, 318, 100, 26}});
  w_.add({.kind = K::Check,
          .number = kStripHeader,
          .text = "Strip &header record (field names)",
          .rect = {10, 354, 300, 24}})
      .use(stripHeader_);
  AddWindowFoot(w_, 670, 384);
}

bool ImportWindow::readFields() {
  reader_.rewind();
  if (reader_.next() == CsvReader::Read::TooLong) {
    rt::message(reader_.tooLongText(), "Cannot READ " + reader_.name(), rt::Icon::Exclamation);
    return false;
  }
  CsvFields first(reader_.record());
  QString text;
  while (first.next(&text) != CsvFields::Kind::None)
    plan_.fields.push_back(
        {QString("Field_%1").arg(plan_.fields.size() + 1), "@S1000", text.left(kValueShown)});
  // Fields the second line leaves without quotes hold numbers.
  if (reader_.next() == CsvReader::Read::Record) {
    CsvFields second(reader_.record());
    for (ImportField& field : plan_.fields) {
      const CsvFields::Kind kind = second.next(&text);
      if (kind == CsvFields::Kind::None) break;
      if (kind == CsvFields::Kind::Unquoted) field.picture = "@N30.9";
    }
  }
  reader_.rewind();
  (void)reader_.next();  // the first line again, read a moment ago
  return true;
}

void ImportWindow::show() {
  std::vector<QStringList> fields, targets;
  for (const ImportField& f : plan_.fields)
    fields.push_back({f.name, DisplayedPicture(f.picture, "Alpha-num"), f.value});
  for (int t = 0; t < kImportTargets; ++t) {
    const int field = plan_.assigned[t];
    targets.push_back(
        {ExchangeFields()[t].name, field >= 0 ? "=" : "", field >= 0 ? plan_.fields[field].name : QString()});
  }
  fieldList().setRows(std::move(fields));
  targetList().setRows(std::move(targets));
}

void ImportWindow::next() {
  switch (reader_.next()) {
    case CsvReader::Read::End:
      w_.control(kNext)->setEnabled(false);
      return;
    case CsvReader::Read::TooLong:
      rt::message(reader_.tooLongText(), "Cannot READ " + reader_.name(), rt::Icon::Exclamation);
      w_.control(kNext)->setEnabled(false);
      return;
    case CsvReader::Read::Record:
      break;
  }
  w_.control(kRecord)->setText(QString::number(++recordShown_));
  // A field this line does not have keeps the text shown.
  CsvFields fields(reader_.record());
  QString text;
  for (ImportField& field : plan_.fields) {
    if (fields.next(&text) == CsvFields::Kind::None) break;
    field.value = text.left(kValueShown);
  }
  // A header line is the first: further on, its names are not there to be matched.
  w_.control(kAuto)->setEnabled(false);
  show();
}

void ImportWindow::editPicture() {
  const int field = fieldList().selected();
  if (field < 0) {
    w_.control(kFields)->setFocus();
    return;
  }
  const QString picture = EnterPicture(plan_.fields[field].picture);
  if (picture.trimmed().isEmpty()) return;
  plan_.fields[field].picture = picture;
  show();
}

void ImportWindow::autoAssign() {
  for (int t = 0; t < kImportTargets; ++t) {
    if (plan_.assigned[t] >= 0) continue;
    const ExchangeField& target = ExchangeFields()[t];
    // The category target takes category names, which an export writes as CAT:Category; its
    // MUS:CategoryID column holds numbers, which would make categories named by them.
    const QString header = target.name == "MUS:CategoryID" ? QString("CAT:Category") : target.name;
    for (int f = 0; f < int(plan_.fields.size()); ++f) {
      ImportField& field = plan_.fields[f];
      if (field.value != header) continue;
      plan_.assigned[t] = f;
      // Dates and times are read back with the picture the export writes them with.
      const QChar type = PictureType(target.picture), had = PictureType(field.picture);
      if ((type == 'D' || type == 'T') && (had == 'S' || had == 'N')) field.picture = target.picture;
      break;
    }
  }
  stripHeader_ = "1";
  w_.control(kStripHeader)->display();
  show();
}

bool ImportWindow::import() {
  plan_.stripHeader = !stripHeader_.isBlank();
  return RunImport(reader_, plan_);
}

void ImportWindow::run() {
  w_.open();
  RestoreWindowPosition(w_, kProcedure);
  for (rt::ListBox* list : {&fieldList(), &targetList()})
    list->showWholeQueue();
  fieldList().setFormat(kFieldsFormat);
  targetList().setFormat(kTargetsFormat);
  show();
  fieldList().select(0);
  targetList().select(0);
  w_.display();
  w_.control(kFields)->setFocus();
  bool finished = false;
  while (w_.accept()) {
    const rt::Event& e = w_.event();
    if (e.kind == rt::EventKind::NewSelection && e.control == kFields) {
      // The first target the field is assigned to goes with it.
      const int field = fieldList().selected();
      const auto at = std::find(plan_.assigned.begin(), plan_.assigned.end(), field);
      if (field >= 0 && at != plan_.assigned.end()) targetList().select(int(at - plan_.assigned.begin()));
      continue;
    }
    if (e.kind == rt::EventKind::NewSelection && e.control == kTargets) {
      const int target = targetList().selected();
      if (target >= 0 && plan_.assigned[target] >= 0) fieldList().select(plan_.assigned[target]);
      continue;
    }
    if (e.kind != rt::EventKind::Accepted) continue;
    switch (e.control) {
      case kNext:
        next();
        break;
      case kPicture:
        editPicture();
        break;
      case kAssign:
        if (targetList().selected() < 0 || fieldList().selected() < 0) break;
        plan_.assigned[targetList().selected()] = fieldList().selected();
        show();
        break;
      case kUnassign:
        if (targetList().selected() < 0) break;
        plan_.assigned[targetList().selected()] = -1;
        show();
        break;
      case kAuto:
        autoAssign();
        break;
      default:
        WindowFootPressed(w_, e.control, !plan_.anyAssigned(), "import", kFields,
                          [&] { finished = import(); });
        break;
    }
  }
  SaveWindowPosition(w_, kProcedure);
  w_.close();
  reader_.close();
  if (!finished) return;
  const rt::Button answer = rt::message(
      "The Songs database has been updated.  Do you want to create Albums database entries for the "
      "imported songs?",
      "Import Complete", rt::Icon::Question, rt::kYesNo, rt::kYes);
  if (answer == rt::kYes) CreateAlbumDatabase();
}

}  // namespace

void ImportSongs() {
  const FileScope files({&Categories, &Cantorix});
  if (!files) return;
  CsvReader reader;
  if (!chooseFile(reader)) return;
  ImportWindow window(reader);
  if (window.readFields()) window.run();
}
