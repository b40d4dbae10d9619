/*
 * Points the four callbacks of AlbumWindows at the album functions of the same names.
 */
#include "albums/albums.h"
#include "songs/album_calls.h"

void ConnectAlbums() {
  AlbumWindows.selectAlbum = SelectAlbum;
  AlbumWindows.addSingleArtist = AddSingleArtist;
  AlbumWindows.addCompilation = AddCompilation;
  AlbumWindows.selectAddMode = SelectAddMode;
}
