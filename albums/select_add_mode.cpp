// SelectAddMode: asks how a new song is to be added, for the song form when "AddMode" says to ask.
#include "albums/albums.h"
#include "platform/files/field.h"
#include "platform/runtime/control.h"
#include "platform/runtime/window.h"

namespace {

enum Control { kMode = 1, kCompilation, kSingleArtist, kNormal, kOk = 10 };

}  // namespace

QString SelectAddMode() {
  files::String<20> mode;
  // The option box is bound to this field, so Compilation starts selected and the field holds the
  // mode picked when the dialog ends.
  mode = "Compilation";
  rt::Window w(
      {.title = "Select Add Mode", .size = {220, 150}, .kind = rt::WindowKind::Dialog, .resizable = false});
  using K = rt::ControlKind;
  w.add({.kind = K::Option, .number = kMode, .text = "Mode", .rect = {10, 8, 200, 96}}).use(mode);
  int y = 30;
  // The radios sit 24 pixels apart, at 30, 54 and 78, inside the option box's 8 to 104 range.
  for (const auto& [n, text] : {std::pair{kCompilation, "Compilation"},
                                std::pair{kSingleArtist, "Single Artist"}, std::pair{kNormal, "Normal"}}) {
    w.add({.kind = K::Radio, .number = n, .text = text, .rect = {22, y, 170, 22}, .parent = kMode});
    y += 24;
  }
  w.add({.kind = K::Button, .number = kOk, .text = "&Ok", .rect = {120, 112, 90, 30}, .flags = rt::kDefault});
  w.control(kMode)->display();
  w.open();
  bool chosen = false;
  // Only the Ok button sets chosen; closing the window any other way ends the loop and an empty
  // string is returned.
  while (w.accept()) {
    if (w.event().kind == rt::EventKind::Accepted && w.event().control == kOk) {
      chosen = true;
      w.post(rt::EventKind::CloseWindow);
    }
  }
  w.close();
  return chosen ? mode.str() : QString();
}
