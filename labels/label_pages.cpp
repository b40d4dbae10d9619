/*
 * Declares the label controls that the label form and the wizard share, on tabs the window
 * supplies, and keeps them in step with the LAB buffer. The constructor adds the general-page
 * texts and the four text pages. refresh then shows or hides controls by label type, applies each
 * text's favourite font and shows the picture. handle takes Accepted events from the type option,
 * the image name, "Select File" and each font button, and returns false for anything else so the
 * window's own loop can act on it. labelTexts ties each text to its font button and font field,
 * and both showFonts and handle walk that table.
 */
#include "labels/label_pages.h"

#include <vector>

#include "labels/label_layouts.h"
#include "labels/labels.h"
#include "platform/runtime/control.h"
#include "platform/runtime/file_dialog.h"
#include "platform/runtime/message.h"
#include "printing/favorite_fonts.h"
#include "storage/records.h"

namespace {

// Each general text's font button is the text's number plus one (kSpine 201, kSpineFont 202), and
// declareGeneral relies on that. On a text page the heading's number plus 1, 2 and 3 give the
// text, the button and the description, matching declareTextPage.
enum Control {
  kDescription = 200,
  kSpine,
  kSpineFont,
  kCdTitle,
  kCdTitleFont,
  kCassetteTitle,
  kCassetteTitleFont,
  kFlap,
  kFlapFont,
  kImageName,
  kSelectFile,
  kPicture,
  // Each text page: the heading, the text, "&Select Font" and the font's description.
  kFrontHeading = 220,
  kFront,
  kFrontFont,
  kFrontDescription,
  kBackHeading = 230,
  kBack,
  kBackFont,
  kBackDescription,
  kSideAHeading = 240,
  kSideA,
  kSideAFont,
  kSideADescription,
  kSideBHeading = 250,
  kSideB,
  kSideBFont,
  kSideBDescription,
  // For example, kSpine 201 has its prompt at 301. Only general-page fields get prompts, so 300 to
  // 311 stay clear of the text pages' 220 to 253.
  kPromptOffset = 100,  // a field's prompt has the field's number plus this
};

const char* const kImageFilter =
    "All Files|*.*|GIF Files|*.GIF|BMP Files|*.BMP|JPEG Files|*.JPG|Windows Metafiles|*.WMF";

// A text of the label, the button that picks its font, and the font field (both cassette sides
// share one).
struct LabelText {
  int text;
  int fontButton;
  files::Long* font;
  int description;  // 0: shown without one
};

// Built on the first call. Both cassette sides point at CassetteContentsFontID, so picking a font
// on Side A changes Side B as well.
const std::vector<LabelText>& labelTexts() {
  static const std::vector<LabelText> texts = {
      {kSpine, kSpineFont, &LAB.CDSpineFontID, 0},
      {kCdTitle, kCdTitleFont, &LAB.CDTitleFontID, 0},
      {kCassetteTitle, kCassetteTitleFont, &LAB.CassetteTitleFontID, 0},
      {kFlap, kFlapFont, &LAB.CassetteFlapFontID, 0},
      {kFront, kFrontFont, &LAB.CDInsideTextFontID, kFrontDescription},
      {kBack, kBackFont, &LAB.CDCoverTextFontID, kBackDescription},
      {kSideA, kSideAFont, &LAB.CassetteContentsFontID, kSideADescription},
      {kSideB, kSideBFont, &LAB.CassetteContentsFontID, kSideBDescription},
  };
  return texts;
}

// The CD pair and the cassette pair share rows: the spine and the cassette title both sit at top +
// 32. showType hides whichever pair does not apply. The cassette texts are 44 high, so the flap
// starts at top + 82, which is 32 + 44 + 6.
void declareGeneral(rt::Window& w, int tab, int top) {
  using K = rt::ControlKind;
  const auto prompt = [&](int field, const char* text, int y) {
    w.add({.kind = K::Prompt,
           .number = field + kPromptOffset,
           .text = text,
           .rect = {20, y + 2, 84, 22},
           .parent = tab});
  };
  const auto fontButton = [&](int number, int y) {
    w.add({.kind = K::Button,
           .number = number,
           .text = "Select Font",
           .rect = {452, y, 96, 26},
           .parent = tab});
  };
  prompt(kDescription, "&Description:", top);
  w.add({.kind = K::Entry,
         .number = kDescription,
         .rect = {108, top, 240, 24},
         .picture = "@s30",
         .parent = tab})
      .use(LAB.LabelDescription);
  // A CD's spine and title, or in their place a cassette's title and flap.
  const struct {
    int number;
    const char* prompt;
    K kind;
    files::Field* field;
    int y, height;
  } texts[] = {{kSpine, "&Spine:", K::Entry, &LAB.CDSpine, top + 32, 24},
               {kCdTitle, "&Title:", K::Entry, &LAB.CDTitle, top + 64, 24},
               {kCassetteTitle, "&Title:", K::Text, &LAB.CassetteTitle, top + 32, 44},
               {kFlap, "&Flap:", K::Text, &LAB.CassetteFlap, top + 82, 44}};
  for (const auto& t : texts) {
    prompt(t.number, t.prompt, t.y);
    w.add({.kind = t.kind,
           .number = t.number,
           .rect = {108, t.y, 336, t.height},
           .picture = t.kind == K::Entry ? "@s100" : "",
           .parent = tab})
        .use(*t.field);
    // The button's number comes from the text's number plus one, as the enum lays out.
    fontButton(t.number + 1, t.y);
  }
  // Below the flap, whose bottom is at top + 126. With the form's generalTop of 96 this gives 232;
  // with the wizard's 76 it gives 212.
  const int y = top + 136;
  prompt(kImageName, "Image:", y);
  w.add(
       {.kind = K::Entry, .number = kImageName, .rect = {108, y, 336, 24}, .picture = "@s255", .parent = tab})
      .use(LAB.ImageName);
  w.add({.kind = K::Button,
         .number = kSelectFile,
         .text = "Select File",
         .rect = {452, y, 96, 26},
         .parent = tab});
  // Starts hidden. showPicture decides whether it shows.
  w.add({.kind = K::Image,
         .number = kPicture,
         .rect = {108, y + 32, 120, 90},
         .tip = "The picture printed on the label",
         .parent = tab,
         .flags = rt::kStretch | rt::kHidden});
}

void declareTextPage(rt::Window& w, int tab, int heading, const QString& headingText, files::Field& memo) {
  using K = rt::ControlKind;
  w.add(
      {.kind = K::String, .number = heading, .text = headingText, .rect = {20, 40, 520, 22}, .parent = tab});
  w.add({.kind = K::Text, .number = heading + 1, .rect = {20, 66, 528, 236}, .parent = tab}).use(memo);
  w.add({.kind = K::Button,
         .number = heading + 2,
         .text = "&Select Font",
         .rect = {20, 310, 100, 26},
         .parent = tab});
  w.add({.kind = K::String,
         .number = heading + 3,
         .text = "No Selected Font",
         .rect = {130, 312, 418, 22},
         .parent = tab});
}

}  // namespace

// w_ is kept as a reference, so the window must outlive this object.
LabelPages::LabelPages(rt::Window& w, LabelPagesDecl decl) : w_(w), decl_(std::move(decl)) {
  declareGeneral(w_, decl_.general, decl_.generalTop);
  declareTextPage(w_, decl_.frontCover, kFrontHeading, decl_.frontHeading, LAB.CDInsideText);
  declareTextPage(w_, decl_.backCover, kBackHeading, decl_.backHeading, LAB.CDCoverText);
  declareTextPage(w_, decl_.sideA, kSideAHeading, decl_.sideAHeading, LAB.CassetteContentsA);
  declareTextPage(w_, decl_.sideB, kSideBHeading, decl_.sideBHeading, LAB.CassetteContentsB);
}

void LabelPages::refresh() {
  showType();
  showFonts();
  showPicture();
  // Pushes the buffer's values into the controls.
  w_.display();
}

void LabelPages::showType() {
  // The cover and side tabs are hidden by the tab numbers held in decl_, alongside the fields and
  // their prompts.
  const bool cd = !IsCassetteLabel();
  for (int n : std::initializer_list<int>{kSpine, kSpineFont, kCdTitle, kCdTitleFont, kImageName, kSelectFile,
                                          decl_.frontCover, decl_.backCover, kSpine + kPromptOffset,
                                          kCdTitle + kPromptOffset, kImageName + kPromptOffset})
    w_.control(n)->setHidden(!cd);
  for (int n : std::initializer_list<int>{kCassetteTitle, kCassetteTitleFont, kFlap, kFlapFont, decl_.sideA,
                                          decl_.sideB, kCassetteTitle + kPromptOffset, kFlap + kPromptOffset})
    w_.control(n)->setHidden(cd);
  showPicture();
}

void LabelPages::showFonts() {
  for (const LabelText& t : labelTexts()) {
    ApplyFavoriteFont(*t.font, *w_.control(t.text));
    // A description of 0 marks a general text, which gets no description line.
    if (t.description) w_.control(t.description)->setText(FontDescription(*t.font));
  }
}

void LabelPages::showPicture() {
  rt::Control& picture = *w_.control(kPicture);
  // Shows only for a CD label that names an image. A cassette label never shows the picture, even
  // when it holds a name.
  const bool named = !IsCassetteLabel() && !LAB.ImageName.isBlank();
  if (named) picture.setImage(LAB.ImageName.str().trimmed());
  picture.setHidden(!named);
}

void LabelPages::selectFont(files::Long& fontField) {
  (void)w_.update();  // text entries take any text: nothing typed is refused
  SelectFont(fontField);
  showFonts();
  w_.display();
}

void LabelPages::selectFile() {
  (void)w_.update();  // as above
  const QString chosen = rt::askOpenFile("Choose a File", kImageFilter, LAB.ImageName.str().trimmed());
  // An empty result means the dialog was cancelled, and the name stays as it was.
  if (chosen.isEmpty()) return;
  LAB.ImageName = chosen;
  // Displayed before showPicture, so the entry shows the new path along with the picture.
  w_.display();
  showPicture();
}

bool LabelPages::hasDescription(const std::function<void()>& showGeneral) {
  // A label with a description passes at once. Otherwise the user is told, the general page is
  // shown and the cursor goes into the description.
  if (!LAB.LabelDescription.isBlank()) return true;
  rt::message("Please enter a description of the label.", "Label Description", rt::Icon::Exclamation);
  showGeneral();
  w_.control(kDescription)->setFocus();
  return false;
}

bool LabelPages::handle(const rt::Event& e) {
  if (e.kind != rt::EventKind::Accepted) return false;
  // A change of type swaps which controls and tabs are visible.
  if (e.control == decl_.typeOption) {
    showType();
    return true;
  }
  if (e.control == kImageName) {
    showPicture();
    return true;
  }
  if (e.control == kSelectFile) {
    selectFile();
    return true;
  }
  for (const LabelText& t : labelTexts())
    if (e.control == t.fontButton) {
      selectFont(*t.font);
      return true;
    }
  // Not one of this object's controls, so the caller handles it.
  return false;
}
