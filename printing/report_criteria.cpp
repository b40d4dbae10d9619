// ReportCriteria: how the next list report prints — its style, on screen or on paper, in a font of
// the user's own, and all records or those whose key field starts with a text.
#include "platform/runtime/control.h"
#include "platform/runtime/window.h"
#include "printing/printing.h"
#include "storage/requests.h"
#include "storage/window_layout.h"

files::String<10> ReportStyle;
files::Byte ReportPreview;
files::Byte ReportCustomFont;
files::String<8> SelectedOrAll;
files::String<30> ReportSelection;

namespace {

// Sets the starting choices once, during static initialisation: Standard style, preview on, all
// records. ReportCustomFont and ReportSelection are not set here. The bool exists only so the
// lambda runs.
const bool kStartValues = [] {
  ReportStyle = "Standard";
  ReportPreview = 1;
  SelectedOrAll = "All";
  return true;
}();

// Control numbers start at 1. The window finds its controls by these numbers, and .parent ties
// each radio to its option box.
enum Control {
  kStyle = 1,
  kStandard,
  kBrief,
  kPreview,
  kCustomFont,
  kInclude,
  kAll,
  kSelected,
  kSelectionPrompt,
  kSelection,
  kOk,
  kCancel,
};

void declare(rt::Window& w) {
  using K = rt::ControlKind;
  // Each .use ties a control to the program-wide criterion it edits, so every report's window
  // shows the choices made last.
  w.add({.kind = K::Option, .number = kStyle, .text = "Report &Style", .rect = {10, 8, 140, 76}})
      .use(ReportStyle);
  w.add({.kind = K::Radio,
         .number = kStandard,
         .text = "Standard",
         .rect = {22, 30, 120, 22},
         .parent = kStyle});
  w.add({.kind = K::Radio, .number = kBrief, .text = "Brief", .rect = {22, 54, 120, 22}, .parent = kStyle});
  w.add({.kind = K::Check, .number = kPreview, .text = "Preview", .rect = {164, 20, 150, 22}})
      .use(ReportPreview);
  w.add({.kind = K::Check, .number = kCustomFont, .text = "Use Custom Font", .rect = {164, 48, 150, 22}})
      .use(ReportCustomFont);
  w.add({.kind = K::Option, .number = kInclude, .text = "&Include", .rect = {10, 92, 140, 76}})
      .use(SelectedOrAll);
  w.add({.kind = K::Radio, .number = kAll, .text = "All", .rect = {22, 114, 120, 22}, .parent = kInclude});
  w.add({.kind = K::Radio,
         .number = kSelected,
         .text = "Selected",
         .rect = {22, 138, 120, 22},
         .parent = kInclude});
  w.add({.kind = K::Prompt, .number = kSelectionPrompt, .rect = {164, 100, 200, 22}});
  w.add({.kind = K::Entry, .number = kSelection, .rect = {164, 124, 200, 24}, .picture = "@s30"})
      .use(ReportSelection);
  w.add({.kind = K::Button, .number = kOk, .text = "&Ok", .rect = {184, 178, 86, 28}, .flags = rt::kDefault});
  w.add({.kind = K::Button, .number = kCancel, .text = "Cancel", .rect = {278, 178, 86, 28}});
}

// The selection text counts only for "Selected"; with anything else the choice is "All".
void followInclude(rt::Window& w) {
  // Any value other than exactly "Selected" is rewritten to "All". display() then redraws the
  // option box with the corrected value, and the entry is usable only for Selected.
  const bool selected = SelectedOrAll.str() == "Selected";
  if (!selected) SelectedOrAll = "All";
  w.control(kInclude)->display();
  w.control(kSelection)->setEnabled(selected);
}

}  // namespace

int ReportCriteria(const QString& noun) {
  rt::Window w(
      {.title = "Report Criteria", .size = {374, 214}, .kind = rt::WindowKind::Dialog, .resizable = false});
  declare(w);
  w.open();
  RestoreWindowPosition(w, "ReportCriteria");
  // The prompt names the report's key field: with noun "artists" it reads "Select artists that
  // start with:".
  w.control(kSelectionPrompt)->setText("Select " + noun + " that start with:");
  followInclude(w);
  w.control(kStandard)->setFocus();
  int response = RequestCancelled;
  // Events are handled until the window closes; anything but an Accepted event is skipped.
  while (w.accept()) {
    const rt::Event& e = w.event();
    if (e.kind != rt::EventKind::Accepted) continue;
    if (e.control == kInclude) followInclude(w);
    // OK completes and closes only when update() succeeds. Otherwise the window stays open and the
    // response is still cancelled.
    if (e.control == kOk && w.update()) {
      response = RequestCompleted;
      w.post(rt::EventKind::CloseWindow);
    }
    if (e.control == kCancel) w.post(rt::EventKind::CloseWindow);
  }
  // The position is saved under the name it was restored from, and before the window is closed.
  SaveWindowPosition(w, "ReportCriteria");
  w.close();
  return response;
}
