// The entries of the playlist form: the playlist's songs in order with their artist, title, time
// and notes, and what the form does with them: adding, changing and deleting entries through the
// entry form, taking in songs dropped from a song list, moving entries, rolling the chart over, and
// the playlist's total time, worked out again whenever the list is read anew.
#pragma once

#include <memory>

#include "platform/files/field.h"
#include "platform/runtime/window.h"
#include "storage/browse.h"

class PlaylistEntries {
 public:
  // Declares the controls on `tab` of the window.
  static void declare(rt::Window& w, int tab);

  // After the window has opened: the list's layout as saved for the form, the first page and the
  // total time of the playlist numbered `playlist`.
  PlaylistEntries(rt::Window& w, qint32 playlist);
  ~PlaylistEntries();
  PlaylistEntries(const PlaylistEntries&) = delete;
  PlaylistEntries& operator=(const PlaylistEntries&) = delete;

  // Handles the list's events and the tab's buttons; true when the event was theirs.
  bool handle(const rt::Event& e);
  // Saves the list's layout; before the window closes.
  void saveLayout();

 private:
  // Reads the page again, on the entry at `pos` when given, and the total time.
  void refresh(files::Position pos = 0);
  void showTotalTime();
  void drop(const QString& offered);
  void add();
  void change();
  void remove();
  void move(int button);

  rt::Window& window_;
  files::Long playlist_;  // the playlist whose entries the list shows
  std::unique_ptr<Browse> browse_;
};
