/*
 * Converts the FON record's four text fields to and from a font choice, and builds and runs the
 * favourite-font form. OpenFontForm declares one prompt and one entry per field, then the buttons,
 * and shows the form. RunFontForm then loops on the window OpenFontForm returned until Cancel is
 * pressed or form.complete gives any outcome but Stay.
 */
#include "labels/font_form.h"

#include "platform/runtime/message.h"
#include "platform/runtime/window.h"
#include "storage/form.h"
#include "storage/records.h"

namespace {

// Each prompt's number is its entry's plus 100, so the two never clash.
enum Control { kTypeFace = 1, kSize, kColour, kStyle, kSelectColour, kOk, kCancel, kPromptOffset = 100 };

}  // namespace

rt::FontChoice FontInRecord() {
  // Every field is trimmed first; a size, colour or style that is not a number becomes 0 through
  // QString::toInt.
  return {.typeface = FON.TypeFace.str().trimmed(),
          .size = FON.Size.str().trimmed().toInt(),
          .colour = FON.Colour.str().trimmed().toInt(),
          .style = FON.Style.str().trimmed().toInt()};
}

void PutFontInRecord(const rt::FontChoice& font) {
  FON.TypeFace = font.typeface;
  FON.Size = QString::number(font.size);
  FON.Colour = QString::number(font.colour);
  FON.Style = QString::number(font.style);
}

rt::Window& OpenFontForm(Form& form, const QString& title, bool colourButton) {
  using K = rt::ControlKind;
  rt::Window& w = form.window({.title = title, .size = {340, 176}, .strategy = rt::ResizeStrategy::Form});
  const struct {
    int number;
    const char* prompt;
    files::Field* field;
  } fields[] = {{kTypeFace, "&Type Face:", &FON.TypeFace},
                {kSize, "&Size:", &FON.Size},
                {kColour, "&Colour:", &FON.Colour},
                {kStyle, "&Style:", &FON.Style}};
  // The rows lie 30 apart: at 12, 42, 72 and 102. The last entry ends at 126, above the buttons'
  // row at 136.
  int y = 12;
  for (const auto& f : fields) {
    w.add({.kind = K::Prompt,
           .number = f.number + kPromptOffset,
           .text = f.prompt,
           .rect = {10, y + 2, 80, 22}});
    // Each entry is bound to its FON field, so w.update() fills the buffer that the checks below
    // read.
    w.add({.kind = K::Entry, .number = f.number, .rect = {94, y, 236, 24}, .picture = "@s32"}).use(*f.field);
    y += 30;
  }
  if (colourButton)
    w.add({.kind = K::Button, .number = kSelectColour, .text = "Select Color", .rect = {10, 136, 100, 28}});
  w.add({.kind = K::Button, .number = kOk, .text = "&OK", .rect = {164, 136, 80, 28}, .flags = rt::kDefault});
  w.add({.kind = K::Button, .number = kCancel, .text = "Cancel", .rect = {250, 136, 80, 28}});
  form.show();
  w.control(kTypeFace)->setFocus();
  return w;
}

void RunFontForm(Form& form, rt::Window& w) {
  while (w.accept()) {
    const rt::Event& e = w.event();
    if (form.handle(e) || e.kind != rt::EventKind::Accepted) continue;
    // Cancel leaves the loop before form.complete, so nothing is saved.
    if (e.control == kCancel) break;
    if (e.control == kSelectColour) {
      // Updating first lets the colour dialog start from the colour just typed, and w.display()
      // afterwards shows the colour chosen.
      if (!w.update()) continue;
      // When the colour dialog returns no value, the colour stays as it was.
      if (const std::optional<int> colour = rt::askColour("Color", FON.Colour.str().trimmed().toInt()))
        FON.Colour = QString::number(*colour);
      w.display();
      continue;
    }
    if (e.control != kOk || !w.update()) continue;
    // The check runs after w.update(), on the typed value.
    if (FON.TypeFace.isBlank()) {
      rt::message("Please enter the name of a type face.", "Favorite Fonts", rt::Icon::Exclamation);
      w.control(kTypeFace)->setFocus();
      continue;
    }
    // Stay keeps the form open, for instance after a refused save; any other outcome ends the
    // loop.
    if (form.complete(kTypeFace) != Form::Outcome::Stay) break;
  }
}
