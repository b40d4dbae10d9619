/*
 * Builds the one tip window that both the tip of the day and the tips' editing form open.
 * windowDecl gives its fixed dialog, declare binds the text to TIP.Tip and the check box to
 * Pref::ShowTips, and keepShowTips writes that check box's state to the settings file.
 */
#include "shell/tip_window.h"

#include "platform/runtime/control.h"
#include "storage/records.h"
#include "storage/settings.h"

namespace tips {

rt::WindowDecl windowDecl() {
  return {.title = "Cantorix Pro Tip of the Day...",
          .size = {420, 230},
          .kind = rt::WindowKind::Dialog,
          .resizable = false};
}

void declare(rt::Window& w, bool editing) {
  using K = rt::ControlKind;
  w.add({.kind = K::Image, .number = kBulb, .text = "bulb.gif", .rect = {12, 12, 48, 64}});
  w.add({.kind = K::Text,
         .number = kText,
         .rect = {72, 12, 336, 150},
         .flags = editing ? 0u : unsigned(rt::kReadOnly)})
      .use(TIP.Tip);
  w.add({.kind = K::Check, .number = kShowAtStart, .text = "Show tip at startup", .rect = {12, 192, 150, 24}})
      .use(Pref::ShowTips);
  const unsigned stepping = editing ? rt::kHidden | rt::kDisabled : 0u;
  w.add({.kind = K::Button, .number = kBack, .text = "&Back", .rect = {168, 190, 76, 28}, .flags = stepping});
  // "&Next" and "&Ok" share one rectangle; `editing` decides which of the two is visible and
  // default.
  w.add({.kind = K::Button,
         .number = kNext,
         .text = "&Next",
         .rect = {250, 190, 76, 28},
         .flags = stepping | (editing ? 0u : rt::kDefault)});
  w.add({.kind = K::Button,
         .number = kOk,
         .text = "&Ok",
         .rect = {250, 190, 76, 28},
         .flags = editing ? unsigned(rt::kDefault) : rt::kHidden | rt::kDisabled});
  w.add({.kind = K::Button, .number = kClose, .text = "Cl&ose", .rect = {332, 190, 76, 28}});
}

void keepShowTips(rt::Window& w) {
  (void)w.update();  // nothing on this window can be refused
  WriteSetting("Settings", "ShowTips", Pref::ShowTips.value().toString());
}

}  // namespace tips
