#include "albums/albums.h"
#include "songs/album_calls.h"

void ConnectAlbums() {
  AlbumWindows.selectAlbum = SelectAlbum;
}
