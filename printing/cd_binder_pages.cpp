// CDBinderPages: "CD Binder Pages", where the user chooses the CD binder pages or the flap pages and
// the run of file numbers they list; the choices stay for the next time (and for "Quick CD Insert",
// which sets them itself).
#include "platform/runtime/control.h"
#include "platform/runtime/window.h"
#include "printing/printing.h"
#include "songs/album_calls.h"
#include "storage/records.h"
#include "storage/requests.h"
#include "storage/window_layout.h"

// These globals outlive the window. The option group writes "Binder" or "Flap" into CDPageStyle,
// and the two entries write the ends of the range that the page printouts read.
files::String<6> CDPageStyle;
files::String<30> CDStartingFileNumber;
files::String<30> CDEndingFileNumber;

namespace {

// Runs once during static initialization, so the page style reads "Binder" before the window first
// opens.
const bool kStartValues = [] {
  CDPageStyle = "Binder";
  return true;
}();

enum Control {
  kPicture = 1,
  kStyle,
  kBinder,
  kFlap,
  kStartingPrompt,
  kStarting,
  kEndingPrompt,
  kEnding,
  kOk,
  kCancel,
};

void declare(rt::Window& w) {
  using K = rt::ControlKind;
  w.add({.kind = K::Image, .number = kPicture, .text = "FILECAB.GIF", .rect = {12, 12, 64, 64}});
  w.add({.kind = K::Option, .number = kStyle, .text = "Page Style", .rect = {90, 8, 250, 52}})
      .use(CDPageStyle);
  w.add(
      {.kind = K::Radio, .number = kBinder, .text = "Binder", .rect = {102, 28, 100, 22}, .parent = kStyle});
  w.add({.kind = K::Radio, .number = kFlap, .text = "Flap", .rect = {214, 28, 100, 22}, .parent = kStyle});
  const struct {
    int prompt, entry;
    const char *text, *tip;
    files::String<30>& fileNumber;
  } fields[] = {
      {kStartingPrompt, kStarting, "&Starting File Number:", "Starting File Number", CDStartingFileNumber},
      {kEndingPrompt, kEnding, "&Ending File Number:", "Ending File Number", CDEndingFileNumber}};
  // Rows start at y 70 and step by 32, which puts the second pair at 102. Each prompt sits 2 lower
  // than its entry so the prompt lines up with the entry's text.
  int y = 70;
  for (const auto& f : fields) {
    w.add({.kind = K::Prompt, .number = f.prompt, .text = f.text, .rect = {90, y + 2, 150, 22}});
    w.add({.kind = K::Entry, .number = f.entry, .rect = {244, y, 200, 24}, .tip = f.tip, .picture = "@s30"})
        .use(f.fileNumber);
    y += 32;
  }
  w.add({.kind = K::Button, .number = kOk, .text = "&OK", .rect = {264, 144, 86, 28}, .flags = rt::kDefault});
  w.add({.kind = K::Button, .number = kCancel, .text = "Cancel", .rect = {358, 144, 86, 28}});
}

// The album pick list for a file-number field: the chosen album's file number goes into it.
void pickFileNumber(rt::Window& w, int field, files::String<30>& fileNumber) {
  GlobalRequest = SelectRecord;
  CallAlbumWindow(AlbumWindows.selectAlbum, "Select Album");
  // A pick that is not completed leaves the field as it was. Otherwise only this field is
  // redisplayed, because its variable changed outside the window.
  if (GlobalResponse != RequestCompleted) return;
  fileNumber = ALB.FileNumber;
  w.control(field)->display();
}

}  // namespace

void CDBinderPages() {
  rt::Window w(
      {.title = "CD Binder Pages", .size = {456, 184}, .kind = rt::WindowKind::Dialog, .resizable = false});
  declare(w);
  w.open();
  RestoreWindowPosition(w, "CDBinderPages");
  while (w.accept()) {
    const rt::Event& e = w.event();
    if (e.kind != rt::EventKind::Accepted) continue;
    // An accepted event on either file-number entry opens the album pick list for that entry.
    switch (e.control) {
      case kStarting:
        pickFileNumber(w, kStarting, CDStartingFileNumber);
        break;
      case kEnding:
        pickFileNumber(w, kEnding, CDEndingFileNumber);
        break;
      case kOk:
        // update copies the controls into the globals, and the window stays open when it fails.
        // Any style other than exactly "Flap" prints binder pages, and the window then closes
        // whether or not the printout completed.
        if (!w.update()) break;
        if (CDPageStyle.str() == "Flap")
          PrintFlapPages();
        else
          PrintBinderPages();
        w.post(rt::EventKind::CloseWindow);
        break;
      case kCancel:
        w.post(rt::EventKind::CloseWindow);
        break;
      default:
        break;
    }
  }
  // The position is saved under the same name it was restored from, before the window closes.
  SaveWindowPosition(w, "CDBinderPages");
  w.close();
}
