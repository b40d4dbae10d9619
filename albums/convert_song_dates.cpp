// ConvertSongDates: the songs' release dates to the year-only format ("Converting Song Dates").
// Songs are walked in stored order rather than by number: songs not numbered yet (an import leaves
// them at 0) are in no order by number, and they are converted too.

#include "albums/albums.h"
#include "albums/release_dates.h"
#include "storage/records.h"

void ConvertSongDates() {
  ConvertReleaseDates(Cantorix, MUS.ReleaseDate, "Converting Song Dates");
}
