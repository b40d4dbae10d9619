/*
 * Shows a small dialog with the label of the file being worked on and how many files are left. The
 * constructor opens it with the starting count, working() shows the next label and yields, done()
 * lowers the count, and the destructor closes the dialog.
 */
#include "exchange/file_progress.h"

#include "platform/runtime/threads.h"

namespace {

enum Control { kCurrentFile = 1, kFilesLeft };

}  // namespace

FileProgress::FileProgress(int files)
    : window_(
          {.title = "Progress...", .size = {260, 64}, .kind = rt::WindowKind::Dialog, .resizable = false}),
      left_(files) {
  using K = rt::ControlKind;
  window_.add({.kind = K::Prompt, .text = "Current File :", .rect = {10, 10, 90, 18}});
  window_.add({.kind = K::String, .number = kCurrentFile, .rect = {104, 10, 146, 18}});
  window_.add({.kind = K::Prompt, .text = "Files Left     :", .rect = {10, 36, 90, 18}});
  window_.add(
      {.kind = K::String, .number = kFilesLeft, .text = QString::number(left_), .rect = {104, 36, 146, 18}});
  window_.open();
}

FileProgress::~FileProgress() {
  window_.close();
}

void FileProgress::working(const QString& label) {
  window_.control(kCurrentFile)->setText(label);
  rt::yield();
}

void FileProgress::done() {
  // Clamped at 0, so extra done() calls never show a negative count.
  left_ = qMax(0, left_ - 1);
  window_.control(kFilesLeft)->setText(QString::number(left_));
}
