/*
 * Builds a fixed dialog with a status text and a Cancel button, opened on construction and closed
 * on destruction. status replaces the text, and cancelled looks through the waiting events for a
 * request to stop.
 */
#include "albums/cd_database_progress.h"

namespace {

enum Control { kStatus = 1, kCancel };

bool asksToStop(const rt::Event& e) {
  using K = rt::EventKind;
  return (e.kind == K::Accepted && e.control == kCancel) ||
         (e.kind == K::AlertKey && e.key == Qt::Key_Escape) || e.kind == K::CloseWindow ||
         e.kind == K::CloseDown;
}

}  // namespace

CdDatabaseProgress::CdDatabaseProgress(const QString& title)
    : w_({.title = title, .size = {320, 92}, .kind = rt::WindowKind::Dialog, .resizable = false}) {
  using K = rt::ControlKind;
  w_.add({.kind = K::String, .number = kStatus, .rect = {10, 12, 300, 36}});
  w_.add({.kind = K::Button, .number = kCancel, .text = "Cancel", .rect = {125, 56, 70, 26}});
  w_.alert(Qt::Key_Escape);
  w_.open();
}

CdDatabaseProgress::~CdDatabaseProgress() {
  w_.close();
}

void CdDatabaseProgress::status(const QString& text) {
  w_.control(kStatus)->setText(text);
}

bool CdDatabaseProgress::cancelled() {
  // Events are looked at only until one asks to stop; after that the answer stays true without
  // looking again.
  if (!cancelled_) cancelled_ = w_.hasEvent(asksToStop);
  return cancelled_;
}
