// The catalogue of the album windows' tests (tests/albums/album_catalogue.h) for the playlist
// windows: songs with their playing times and release dates, playlists with their entries, and the
// program's clock fixed at 15 June 2024.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "tests/albums/album_catalogue.h"

class QWidget;

struct Song {
  const char* artist;
  const char* title;
  int seconds = 0;  // playing time
  int releaseDate = 0;
  int category = 0;
};

struct EntryRow {
  qint64 song;
  const char* notes = "";
  qint64 seq = 0;  // 0: one above the entry before
};

class PlaylistTest : public AlbumCatalogueTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Adds songs numbered from 1, in the order given.
  static void songs(const std::vector<Song>& rows);
  // `count` songs "Artist n" / "Title n", numbered from 1.
  static void numberedSongs(int count);
  static void playlist(int id, const QString& description, const std::vector<EntryRow>& entries = {});
  // The entries of playlist `id` as stored, in order: "seq:song" each, separated by spaces.
  static QString entries(int id);
  static QStringList notes(int id);
  // The playlists as stored, by number: "id:description".
  static QStringList playlists();
  // How often the entries of the playlist were rewritten, all together.
  static int entryChanges(int id);

  // Opens the playlists browse on a thread of its own and waits for its first page.
  QWidget* openBrowse();
  // Opens the playlist form on the playlist of that description through the browse (opened first
  // when it is not), as a double click does.
  QWidget* openForm(const QString& description);
  // The playlist form on screen, whichever its request.
  static QWidget* form();
  // The texts the window shows in its labels (prompts and read-only fields), visible ones only.
  static QStringList labels(QWidget* window);
  // Presses the button of `window` with this text or, failing that, this tip.
  static void press(QWidget* window, const QString& textOrTip);
  // Waits until the window with this title has gone.
  static bool gone(const QString& title);
};
