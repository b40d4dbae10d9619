// EnterPicture: the dialog "Enter Picture...".
#include "exchange/picture_dialog.h"

#include "platform/files/field.h"
#include "platform/runtime/control.h"
#include "platform/runtime/message.h"
#include "platform/runtime/window.h"

namespace {

// Control numbers start at 1; the OK branch below tests kOk and the focus calls use kPicture.
enum Control { kPrompt = 1, kPicture, kOk, kCancel };

}  // namespace

QString EnterPicture(const QString& picture) {
  // The entry is bound to this 30-character buffer through use(), matching its "@s30" picture, and
  // the buffer is read only after w.update() succeeds.
  files::String<30> entered;
  entered = picture;
  rt::Window w(
      {.title = "Enter Picture...", .size = {300, 86}, .kind = rt::WindowKind::Dialog, .resizable = false});
  using K = rt::ControlKind;
  w.add({.kind = K::Prompt, .number = kPrompt, .text = "Picture:", .rect = {10, 14, 60, 22}});
  w.add({.kind = K::Entry, .number = kPicture, .rect = {74, 12, 214, 24}, .picture = "@s30"}).use(entered);
  w.add({.kind = K::Button, .number = kOk, .text = "&OK", .rect = {102, 48, 90, 28}, .flags = rt::kDefault});
  w.add({.kind = K::Button, .number = kCancel, .text = "&Cancel", .rect = {198, 48, 90, 28}});
  w.open();
  w.display();
  w.control(kPicture)->setFocus();
  bool accepted = false;
  while (w.accept()) {
    const rt::Event& e = w.event();
    // Only Accepted events are handled; every other event just lets the loop go on.
    if (e.kind != rt::EventKind::Accepted) continue;
    // Cancel only posts the close; the next test then skips it, because its control is not kOk.
    if (e.control == kCancel) w.post(rt::EventKind::CloseWindow);
    // When w.update() fails the dialog stays open and nothing is checked.
    if (e.control != kOk || !w.update()) continue;
    if (!entered.str().startsWith('@')) {
      rt::message("Pictures must begin with \"@\"", "Invalid Picture!", rt::Icon::Exclamation);
      w.control(kPicture)->setFocus();
      continue;
    }
    accepted = true;
    w.post(rt::EventKind::CloseWindow);
  }
  w.close();
  // Cancel or a closed window leaves accepted false, so the caller gets an empty QString.
  return accepted ? entered.str() : QString();
}
