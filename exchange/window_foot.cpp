/*
 * Lays out and answers the three-button foot of the import and export windows. AddWindowFoot
 * places the buttons, and WindowFootPressed, given the pressed control's number, either refuses OK
 * when nothing is chosen or runs the work and then closes the window.
 */
#include "exchange/window_foot.h"

#include "platform/runtime/control.h"
#include "platform/runtime/help.h"
#include "platform/runtime/message.h"
#include "platform/runtime/window.h"

void AddWindowFoot(rt::Window& w, int right, int y) {
  using K = rt::ControlKind;
  // The buttons are 80 wide with 6 between them: OK starts at right-252, Cancel at right-166 and
  // Help at right-80, so Help ends exactly at `right`.
  w.add({.kind = K::Button,
         .number = kFootOk,
         .text = "&OK",
         .rect = {right - 252, y, 80, 28},
         .flags = rt::kDefault});
  w.add({.kind = K::Button, .number = kFootCancel, .text = "&Cancel", .rect = {right - 166, y, 80, 28}});
  w.add({.kind = K::Button, .number = kFootHelp, .text = "Help", .rect = {right - 80, y, 80, 28}});
}

void WindowFootPressed(rt::Window& w, int control, bool nothingChosen, const QString& work, int refusedFocus,
                       const std::function<void()>& run) {
  switch (control) {
    case kFootOk:
      if (nothingChosen) {
        // Only the first letter is raised for the title: "export" gives "No Fields Selected for
        // Export!".
        const QString titled = work.left(1).toUpper() + work.mid(1);
        rt::message("You must select one or more fields to " + work + ".",
                    "No Fields Selected for " + titled + "!", rt::Icon::Exclamation);
        w.control(refusedFocus)->setFocus();
        return;
      }
      // The work runs before the close is posted, so it runs while the window is still open.
      run();
      w.post(rt::EventKind::CloseWindow);
      return;
    case kFootCancel:
      w.post(rt::EventKind::CloseWindow);
      return;
    case kFootHelp:
      rt::showHelpFor(rt::helpContext(w));
      return;
    default:
      return;
  }
}
