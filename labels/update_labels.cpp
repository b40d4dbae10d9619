// UpdateLabels: the form of one label. Its pages: "General" (the type, the description, the CD's
// spine and title or the cassette's title and flap, the picture), "Front Cover" and "Back Cover"
// (a CD's texts), "Position" (the CD texts' justification, where the picture goes and its size),
// "Side A" and "Side B" (a cassette's songs). "Preview" shows the label as it prints, without
// saving it.
#include "labels/label_pages.h"
#include "labels/label_type.h"
#include "labels/labels.h"
#include "platform/runtime/control.h"
#include "platform/runtime/window.h"
#include "storage/form.h"
#include "storage/records.h"

namespace {

// All numbers are below 200, so they stay clear of the LabelPages controls from 200 upward. The
// prompts' numbers (150 to 157) stay below 200 as well.
enum Control {
  kSheet = 1,
  kTabGeneral = 10,
  kType,  // and its two radios
  kTabFront = 20,
  kTabBack,
  kTabPosition,
  kTabSideA,
  kTabSideB,
  // Each justification option is followed by its three radios, so the options sit four apart: 30
  // to 33, 34 to 37 and 38 to 41.
  kSpineJustification = 30,
  kFrontJustification = 34,
  kBackJustification = 38,
  kPositionX = 50,
  kPositionY,
  kSize,
  kActual,
  kThumbnail,
  kOther,
  kWidth,
  kHeight,
  kPositionGroup,
  kPreview = 90,
  kOk,
  kCancel,
  kPromptOffset = 100,
};

// These serve as the radio texts and are also compared with the trimmed ImageSize in showSize.
const char* const kThumbnailSize = "Thumbnail";
const char* const kActualSize = "Actual";

void declareJustification(rt::Window& w, int option, const char* caption, files::Field& field, int y) {
  using K = rt::ControlKind;
  w.add({.kind = K::Option,
         .number = option,
         .text = caption,
         .rect = {20, y, 300, 50},
         .parent = kTabPosition})
      .use(field);
  // radio starts at the option's number and is incremented before each use, so Left gets option +
  // 1.
  int radio = option, x = 32;
  for (const char* choice : {"Left", "Center", "Right"}) {
    w.add(
        {.kind = K::Radio, .number = ++radio, .text = choice, .rect = {x, y + 20, 90, 24}, .parent = option});
    x += 96;
  }
}

void declarePosition(rt::Window& w) {
  using K = rt::ControlKind;
  declareJustification(w, kSpineJustification, "Spine Text Justification", LAB.CDSpineJustification, 40);
  declareJustification(w, kFrontJustification, "Front Cover Justification", LAB.CDTextJustification, 98);
  declareJustification(w, kBackJustification, "Back Cover Justification", LAB.CDBackCoverJustification, 156);
  // Width and Height sit at x 340, under the Size option, and show only for "Other". Height uses a
  // string picture because ImageSizeY is assigned strings.
  const struct {
    int number;
    const char* prompt;
    const char* tip;
    files::Field* field;
    const char* picture;
    int x, y;
  } entries[] = {
      {kPositionX, "X-Axis:", "1000ths of an inch from left", &LAB.ImagePositionX, "@n6", 20, 230},
      {kPositionY, "Y-Axis:", "1000ths of an inch from top", &LAB.ImagePositionY, "@n6", 20, 262},
      {kWidth, "Width:", "1000ths of an inch", &LAB.ImageSizeX, "@n6", 340, 290},
      {kHeight, "Height:", "1000ths of an inch", &LAB.ImageSizeY, "@s20", 340, 322},
  };
  w.add({.kind = K::Group,
         .number = kPositionGroup,
         .text = "Image Position",
         .rect = {12, 212, 300, 84},
         .parent = kTabPosition});
  for (const auto& e : entries) {
    w.add({.kind = K::Prompt,
           .number = e.number + kPromptOffset,
           .text = e.prompt,
           .rect = {e.x + 8, e.y + 2, 60, 22},
           .parent = kTabPosition});
    w.add({.kind = K::Entry,
           .number = e.number,
           .rect = {e.x + 72, e.y, 100, 24},
           .tip = e.tip,
           .picture = e.picture,
           .parent = kTabPosition})
        .use(*e.field);
  }
  w.add({.kind = K::Option,
         .number = kSize,
         .text = "Size",
         .rect = {340, 212, 200, 74},
         .parent = kTabPosition})
      .use(LAB.ImageSize);
  // The radios Actual 53, Thumbnail 54 and Other 55 sit at y 232, 250 and 268.
  int y = 232;
  for (const auto& [n, text] :
       {std::pair{kActual, kActualSize}, std::pair{kThumbnail, kThumbnailSize}, std::pair{kOther, "Other"}}) {
    w.add({.kind = K::Radio, .number = n, .text = text, .rect = {352, y, 120, 20}, .parent = kSize});
    y += 18;
  }
}

void declare(rt::Window& w) {
  using K = rt::ControlKind;
  w.add({.kind = K::Sheet, .number = kSheet, .rect = {6, 6, 560, 350}});
  for (const auto& [n, caption] : {std::pair{kTabGeneral, "General"}, std::pair{kTabFront, "Front Cover"},
                                   std::pair{kTabBack, "Back Cover"}, std::pair{kTabPosition, "Position"},
                                   std::pair{kTabSideA, "Side A"}, std::pair{kTabSideB, "Side B"}})
    w.add({.kind = K::Tab, .number = n, .text = caption, .parent = kSheet});
  DeclareLabelType(w, kType, kTabGeneral, {20, 40});
  declarePosition(w);
  w.add({.kind = K::Button, .number = kPreview, .text = "Preview", .rect = {6, 364, 88, 28}});
  w.add({.kind = K::Button, .number = kOk, .text = "&OK", .rect = {382, 364, 88, 28}, .flags = rt::kDefault});
  w.add({.kind = K::Button, .number = kCancel, .text = "Cancel", .rect = {478, 364, 88, 28}});
}

// "Actual" and "Thumbnail" fix the picture's size; "Other" lets the user give it.
void showSize(rt::Window& w, bool chosenNow) {
  // chosenNow is true only when the Size option itself fired. Picking Thumbnail then sets 1000 by
  // 1000 thousandths (one inch square), and picking Actual sets 0 by 0. Opening the form passes
  // false, which keeps the stored sizes.
  const QString size = LAB.ImageSize.str().trimmed();
  if (chosenNow && size == kActualSize) {
    LAB.ImageSizeX = 0;
    LAB.ImageSizeY = "0";
  } else if (chosenNow && size == kThumbnailSize) {
    LAB.ImageSizeX = 1000;
    LAB.ImageSizeY = "1000";
  }
  // Any other value, including a blank one, counts as "Other", and the width and height entries
  // show.
  const bool other = size != kActualSize && size != kThumbnailSize;
  for (int n : std::initializer_list<int>{kWidth, kHeight, kWidth + kPromptOffset, kHeight + kPromptOffset})
    w.control(n)->setHidden(!other);
  w.display();
}

void edit(Form& form) {
  // A deletion is done without opening the window.
  if (form.isDelete()) return form.erase();
  if (form.isInsert()) {
    // A copy keeps the label's texts; its description, which no two labels share, is the user's to give.
    if (form.isCopy()) LAB.LabelDescription = QString();
    // A new label without a type defaults to CD here, whereas the wizard starts with Cassette.
    if (LAB.LabelType.isBlank()) LAB.LabelType = "CD";
    if (!form.number()) return;
  }
  form.remember();
  rt::Window& w =
      form.window({.title = "Update Label", .size = {572, 400}, .strategy = rt::ResizeStrategy::Form});
  declare(w);
  LabelPages pages(w, {.typeOption = kType,
                       .general = kTabGeneral,
                       .frontCover = kTabFront,
                       .backCover = kTabBack,
                       .sideA = kTabSideA,
                       .sideB = kTabSideB,
                       .generalTop = 96,
                       .frontHeading = "Text on CD Inside Area",
                       .backHeading = "Text on CD Cover",
                       .sideAHeading = "Side A",
                       .sideBHeading = "Side B"});
  form.show();
  w.setTitle(form.isInsert() ? "Adding a Label" : "Changing a Label");
  pages.refresh();
  showSize(w, false);
  while (w.accept()) {
    const rt::Event& e = w.event();
    // The form and the pages get the first look at each event. Only Accepted events reach the
    // checks below.
    if (form.handle(e) || pages.handle(e) || e.kind != rt::EventKind::Accepted) continue;
    if (e.control == kSize) showSize(w, true);
    if (e.control == kCancel) break;
    // Preview needs the typed values in the buffer first. PreviewLabel may move a CD's picture to
    // its default position, and display() then shows that.
    if (e.control == kPreview && w.update()) {
      PreviewLabel();
      w.display();
    }
    if (e.control != kOk || !w.update()) continue;
    // Before saving, the user is sent back to the general tab when the description is blank.
    if (!pages.hasDescription([&w] { w.control(kSheet)->selectTab(kTabGeneral); })) continue;
    // Any outcome other than Stay ends the form. On Stay the window stays open, and the pages are
    // refreshed from the buffer as it now stands.
    if (form.complete(kType) != Form::Outcome::Stay) break;
    pages.refresh();
  }
}

}  // namespace

void UpdateLabels() {
  // Fonts is opened alongside Labels because showing each text in its favourite font looks the
  // font up there.
  Form form(Labels, "UpdateLabels", {&Labels, &Fonts});
  if (form) edit(form);
}
