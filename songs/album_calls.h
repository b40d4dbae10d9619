// The album windows the song form calls. The albums library links this one (the album windows call
// the song form), so the song form cannot name them: it calls them through these pointers, which
// ConnectAlbums() (albums/albums.h) fills as the program starts. A window whose pointer is empty
// says "This function is not available yet." instead.
#pragma once

#include <QString>

struct AlbumCalls {
  void (*selectAlbum)() = nullptr;  // SelectAlbum, the album pick list
  // The add wizards AddSingleArtist and AddCompilation, which take a new song's insert over.
  void (*addSingleArtist)() = nullptr;
  void (*addCompilation)() = nullptr;
  // SelectAddMode: "Compilation", "Single Artist" or "Normal" as the user chose (blank: none).
  QString (*selectAddMode)() = nullptr;
};
extern AlbumCalls AlbumWindows;

// Calls `procedure`, one of AlbumWindows, with the request its caller set; when it is empty, tells
// the user that the function `caption` is not available yet and answers cancelled.
void CallAlbumWindow(void (*procedure)(), const QString& caption);

// Asks how a new song is to be added (SelectAddMode); blank, after saying so, while it is not
// available.
QString AskAddMode();
