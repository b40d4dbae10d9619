// The small window that stands while the program talks to an online CD database: what it is
// doing, and "Cancel". A dialog of the calling thread, so the album form waits behind it while
// every other window goes on.
#pragma once

#include <QString>
#include <functional>

#include "platform/runtime/window.h"

class CdDatabaseProgress {
 public:
  explicit CdDatabaseProgress(const QString& title);
  ~CdDatabaseProgress();
  CdDatabaseProgress(const CdDatabaseProgress&) = delete;
  CdDatabaseProgress& operator=(const CdDatabaseProgress&) = delete;

  void status(const QString& text);
  // Whether the user has asked to stop ("Cancel", Esc or closing the window); once true, stays so.
  // Looked at while a request waits: the press wakes the waiting thread.
  bool cancelled();
  std::function<bool()> cancelCheck() {
    return [this] { return cancelled(); };
  }

 private:
  rt::Window w_;
  bool cancelled_ = false;
};
