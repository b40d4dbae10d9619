// The File Manager's progress window: which file is being worked on and how many are left.
//
//   FileProgress progress(int(files.size()));   // opens the window
//   for (...) { progress.working(label); ...; progress.done(); }
//                                               // the window closes when `progress` goes
//
// working() lets the window show the new label, and other windows run, before the file's work
// starts; the work itself runs between two waits. Made and used on one program thread.
#pragma once

#include <QString>

#include "platform/runtime/window.h"

class FileProgress {
 public:
  explicit FileProgress(int files);
  ~FileProgress();
  FileProgress(const FileProgress&) = delete;
  FileProgress& operator=(const FileProgress&) = delete;

  void working(const QString& label);
  void done();

 private:
  rt::Window window_;
  int left_;
};
