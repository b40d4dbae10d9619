/*
 * Builds the progress window from its Decl: a caption label, a status label and a bar in a fixed
 * 260-wide dialog, plus a Cancel button when asked. The window opens with the bar at 0 and closes
 * in the destructor, and each setter looks its control up by number.
 */
#include "storage/progress_window.h"

#include <QtGlobal>

namespace {

enum Control { kCaption = 1, kStatus, kBar };
// The button's number must come after the three controls' numbers, so that events from Cancel are
// never mistaken for theirs.
static_assert(ProgressWindow::kCancel > kBar);

// Texts change far more often than anyone can read them; a label is only touched when its text does.
void show(rt::Control& c, const QString& text) {
  if (c.text() != text) c.setText(text);
}

}  // namespace

// Without Cancel the window is 30 pixels shorter, dropping the row where the button sits at y 80.
ProgressWindow::ProgressWindow(const Decl& decl)
    : window_({.title = decl.title,
               .size = {260, decl.cancel ? 112 : 82},
               .kind = rt::WindowKind::Dialog,
               .resizable = false}) {
  using K = rt::ControlKind;
  window_.add({.kind = K::String, .number = kCaption, .text = decl.caption, .rect = {10, 8, 240, 18}});
  window_.add({.kind = K::String, .number = kStatus, .text = decl.status, .rect = {10, 30, 240, 18}});
  window_.add({.kind = K::Progress, .number = kBar, .rect = {10, 54, 240, 18}});
  if (decl.cancel)
    window_.add({.kind = K::Button, .number = kCancel, .text = "Cancel", .rect = {95, 80, 70, 24}});
  window_.open();
  window_.control(kBar)->setProgress(0);
}

ProgressWindow::~ProgressWindow() {
  window_.close();
}

void ProgressWindow::setCaption(const QString& text) {
  show(*window_.control(kCaption), text);
}

void ProgressWindow::setStatus(const QString& text) {
  show(*window_.control(kStatus), text);
}

void ProgressWindow::setBar(int percent) {
  // For example, 130 shows as 100 and -5 as 0.
  window_.control(kBar)->setProgress(qBound(0, percent, 100));
}
