// The "Songs" tab of the album form: the album's songs in side and track order, and what the form
// does with them — adding, copying, changing and deleting through the song form, editing them all
// in turn, moving tracks, taking in a song dragged from a song list, and assigning songs of the
// album's file number.
//
// The tab keeps account of the songs that came from elsewhere (assigned or moved in), so that a new
// album given up can put everything back: the songs made while the form was open go with the album,
// and the others return to the album they had (none, if that album is gone).
#pragma once

#include <QString>
#include <map>
#include <memory>

#include "platform/files/field.h"
#include "platform/runtime/window.h"
#include "storage/browse.h"

// Where the songs are kept: the album form's "Songs" tab, or the album wizard's last step, which
// words its buttons its own way and shows one side at a time (GLO:Side).
enum class AlbumSongsPlace { AlbumForm, AlbumWizard };

class AlbumSongs {
 public:
  // Declares the controls on `tab` of the window.
  static void declare(rt::Window& w, int tab, AlbumSongsPlace where);

  // After the window has opened: the list's layout as saved for the window, then the first page.
  AlbumSongs(rt::Window& w, AlbumSongsPlace where, bool newAlbum);
  ~AlbumSongs();
  AlbumSongs(const AlbumSongs&) = delete;
  AlbumSongs& operator=(const AlbumSongs&) = delete;

  // Handles the list's events and the tab's buttons; true when the event was the tab's.
  bool handle(const rt::Event& e);
  // Reads the list again for the album in the buffer (another number, songs written meanwhile).
  void refill();
  // Shows the songs of the side GLO:Side now holds (where the list shows one side).
  void sideChanged();
  // Saves the list's layout; before the window closes.
  void saveLayout();
  // For a new album that is given up, before its record goes.
  void giveBackSongs();

 private:
  void updateButtons();
  void callSongForm(int request);
  void add();
  void remove();
  void editAll();
  void move(int button);
  void drop(const QString& offered);
  void assign();
  void movedIn(qint32 songId, qint32 previousAlbum);

  rt::Window& window_;
  QString procedure_;
  bool oneSide_;
  files::Long albumId_;  // the album the list shows
  std::unique_ptr<Browse> browse_;
  std::map<qint32, qint32> movedIn_;  // song number -> the album it had before
};
