// The small window in which long work shows how far it has come: a caption line saying what is being
// done, a status line, a bar from 0 to 100 and, unless the work cannot be stopped, a "Cancel" button.
//
//   ProgressWindow progress({.title = "Reading CD", .caption = "Serial Number", .cancel = false});
//   progress.setCaption("Track 1 of 12");
//   progress.setBar(4);
//
// The window opens when the object is made and closes when it goes. It is a dialog of the thread
// that makes it, so that thread's other windows are disabled while it stands; other threads' windows
// are not. The window only shows: a procedure that needs its events (the timer, "Cancel") takes them
// from window(). Most work runs through the process machinery (process.h), which owns one.
#pragma once

#include <QString>

#include "platform/runtime/window.h"

class ProgressWindow {
 public:
  struct Decl {
    QString title = "Processing Records";
    QString caption;
    QString status;
    bool cancel = true;
  };
  // The number of the "Cancel" button in the window's events.
  static constexpr int kCancel = 4;

  explicit ProgressWindow(const Decl& decl);
  ~ProgressWindow();
  ProgressWindow(const ProgressWindow&) = delete;
  ProgressWindow& operator=(const ProgressWindow&) = delete;

  void setCaption(const QString& text);
  void setStatus(const QString& text);
  // The bar's value, cut to 0-100.
  void setBar(int percent);

  rt::Window& window() { return window_; }

 private:
  rt::Window window_;
};
