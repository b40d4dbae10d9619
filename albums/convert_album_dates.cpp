// ConvertAlbumDates: the albums' release dates to the year-only format ("Converting Album Dates"),
// after the songs' (ConvertSongDates).

#include "albums/albums.h"
#include "albums/release_dates.h"
#include "storage/records.h"

void ConvertAlbumDates() {
  ConvertReleaseDates(Album, ALB.ReleaseDate, "Converting Album Dates");
}
