// LabelWizard: a new label, step by step. The label is made (and numbered) as the wizard opens and
// is the user's once "&Finish" saves it; "Cancel" deletes it again. The first step takes the label's
// type and can fill its texts from an album ("&Select Album") or from the songs of a file number
// ("&Select File Number"); then come the general texts and the texts of a CD's covers or of a
// cassette's sides. "Preview" shows the label as it prints.
#include "albums/albums.h"
#include "labels/label_fill.h"
#include "labels/label_layouts.h"
#include "labels/label_pages.h"
#include "labels/label_type.h"
#include "labels/labels.h"
#include "platform/runtime/control.h"
#include "platform/runtime/message.h"
#include "platform/runtime/window.h"
#include "storage/form.h"
#include "storage/records.h"
#include "storage/requests.h"
#include "storage/wizard.h"

namespace {

enum Control {
  kSheet = 1,
  kStepType = 10,
  kType,  // and its two radios
  kSelectAlbum = 14,
  kSelectFileNumber,
  kStepGeneral = 20,
  kStepFront,
  kStepBack,
  kStepSideA,
  kStepSideB,
  kPreview = 90,
  kBack,
  kNext,
  kFinish,
  kCancel,
  kTextOffset = 100,  // the texts of a step have its number plus this and on
};

void declare(rt::Window& w) {
  using K = rt::ControlKind;
  w.add({.kind = K::Sheet, .number = kSheet, .rect = {6, 6, 560, 350}});
  for (const auto& [n, caption] : {std::pair{kStepType, "Label Type"}, std::pair{kStepGeneral, "General"},
                                   std::pair{kStepFront, "Front Cover"}, std::pair{kStepBack, "Back Cover"},
                                   std::pair{kStepSideA, "Side A"}, std::pair{kStepSideB, "Side B"}})
    w.add({.kind = K::Tab, .number = n, .text = caption, .parent = kSheet});
  const struct {
    const char* text;
    int y;
    int weight;
  } lines[] = {
      {"This option will allow you to take information in your Cantorix Pro database", 44, rt::kNormalWeight},
      {"and print it in the form of cassette or compact disc labels.", 64, rt::kNormalWeight},
      {"Step 1:  Select a label type", 100, rt::kBoldWeight},
      {"Step 2:  Select information using either an", 192, rt::kBoldWeight},
      {"Album Title or File Number", 212, rt::kBoldWeight}};
  int n = kStepType + kTextOffset;
  for (const auto& l : lines) {
    w.add({.kind = K::String, .number = n, .text = l.text, .rect = {20, l.y, 530, 20}, .parent = kStepType});
    w.control(n++)->setFontWeight(l.weight);
  }
  DeclareLabelType(w, kType, kStepType, {20, 124});
  w.add({.kind = K::Button,
         .number = kSelectAlbum,
         .text = "&Select Album",
         .rect = {20, 244, 150, 28},
         .parent = kStepType});
  w.add({.kind = K::Button,
         .number = kSelectFileNumber,
         .text = "&Select File Number",
         .rect = {180, 244, 150, 28},
         .parent = kStepType});
  w.add({.kind = K::String,
         .number = kStepGeneral + kTextOffset,
         .text = "Enter the basic information for this label:",
         .rect = {20, 44, 530, 20},
         .parent = kStepGeneral});
  const struct {
    int number;
    const char* text;
  } buttons[] = {
      {kPreview, "Preview"}, {kBack, "&Back"}, {kNext, "&Next"}, {kFinish, "&Finish"}, {kCancel, "Cancel"}};
  int x = 6;
  for (const auto& b : buttons) {
    w.add({.kind = K::Button, .number = b.number, .text = b.text, .rect = {x, 364, 88, 28}});
    x += b.number == kPreview ? 190 : 94;
  }
}

class LabelWizardWindow {
 public:
  LabelWizardWindow(Form& form, rt::Window& w)
      : form_(form),
        w_(w),
        pages_(w, {.typeOption = kType,
                   .general = kStepGeneral,
                   .frontCover = kStepFront,
                   .backCover = kStepBack,
                   .sideA = kStepSideA,
                   .sideB = kStepSideB,
                   .generalTop = 76,
                   .frontHeading = "What should be on the front cover of the CD?",
                   .backHeading = "What should be on the back cover of the CD?",
                   .sideAHeading = "What are the songs on Side A of the cassette?",
                   .sideBHeading = "What are the songs on Side B of the cassette?"}),
        wizard_(w, kSheet, {kStepType, kStepGeneral, kStepFront, kStepBack, kStepSideA, kStepSideB},
                {.next = kNext, .back = kBack, .finish = kFinish}) {}

  void open(bool fromAlbum);
  void run();

 private:
  void filled(bool songsFound);
  void selectAlbum();
  void selectFileNumber();
  bool finish();

  Form& form_;
  rt::Window& w_;
  LabelPages pages_;
  Wizard wizard_;
};

void LabelWizardWindow::open(bool fromAlbum) {
  form_.show();
  w_.setTitle("Add Label Wizard");
  pages_.refresh();
  wizard_.start();
  if (fromAlbum) filled(FillLabelFromAlbum());
}

// The texts were filled: shown, and the user told when the songs came too.
void LabelWizardWindow::filled(bool songsFound) {
  pages_.refresh();
  if (songsFound)
    rt::message("The text has been updated to use this information.", "Processing Complete",
                rt::Icon::Information);
}

void LabelWizardWindow::selectAlbum() {
  GlobalRequest = SelectRecord;
  SelectAlbum();
  if (GlobalResponse == RequestCompleted) filled(FillLabelFromAlbum());
}

void LabelWizardWindow::selectFileNumber() {
  GlobalRequest = SelectRecord;
  SelectFileNumber();
  if (GlobalResponse == RequestCompleted) filled(FillLabelFromFileNumber());
}

bool LabelWizardWindow::finish() {
  if (!w_.update()) return false;
  if (!pages_.hasDescription([this] { wizard_.show(2); })) return false;
  const Form::Outcome o = form_.complete(kType);
  if (o == Form::Outcome::Stay) {
    wizard_.show(2);  // the description another label has
    pages_.refresh();
    return false;
  }
  return true;
}

void LabelWizardWindow::run() {
  while (w_.accept()) {
    const rt::Event& e = w_.event();
    if (form_.handle(e) || wizard_.handle(e) || pages_.handle(e) || e.kind != rt::EventKind::Accepted)
      continue;
    switch (e.control) {
      case kSelectAlbum:
        (void)w_.update();  // the label type chosen
        selectAlbum();
        break;
      case kSelectFileNumber:
        (void)w_.update();
        selectFileNumber();
        break;
      case kPreview:
        if (!w_.update()) break;
        PreviewLabel();
        w_.display();
        break;
      case kFinish:
        if (finish()) w_.post(rt::EventKind::CloseWindow);
        break;
      case kCancel:
        w_.post(rt::EventKind::CloseWindow);
        break;
      default:
        break;
    }
  }
}

}  // namespace

void LabelWizard() {
  // The labels browse and the Wizards menu ask for a plain insert; the albums browse calls with the
  // album the label is to be filled from in the Album buffer.
  const bool fromAlbum = GlobalRequest != InsertRecord;
  GlobalRequest = InsertRecord;
  LAB.clear();
  LAB.LabelType = "Cassette";
  LAB.ImageSize = "Thumbnail";
  LAB.ImageSizeX = 1000;
  LAB.ImageSizeY = "1000";
  Form form(Labels, "LabelWizard", {&Labels, &Fonts, &Album, &Cantorix});
  if (!form || !form.number()) return;
  ApplyPictureDefaults(true);
  form.remember();
  rt::Window& w = form.window({.title = "Add Label Wizard",
                               .size = {572, 400},
                               .kind = rt::WindowKind::Document,
                               .strategy = rt::ResizeStrategy::Form});
  declare(w);
  LabelWizardWindow wizard(form, w);
  wizard.open(fromAlbum);
  wizard.run();
}
