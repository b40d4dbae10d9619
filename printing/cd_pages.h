// What the CD binder pages and the CD flap pages share: their run over a range of file numbers, one
// album a timer tick, and the texts their listings are made of.
//
// The run, in order: the files open (Cantorix, Album); the progress window "Generating Report"
// opens with "Cancel"; the albums are read along ALB:KeyFileNumber from the starting file number
// (CDStartingFileNumber, its first 20 characters) for as long as their file number does not come
// after the ending one (CDEndingFileNumber, likewise), compared as the key orders them; each is
// handed to `printAlbum` with its record in the Album buffer, one a tick, the status counting them
// ("  3 Records Completed") and the bar against all albums of the file. At the end the pages go to
// the previewer (PreviewPages's stand-in for the outside previewer), which may print them; no page
// is "Nothing to Preview.". Albums without a file number are not on the key and never printed.
//
// "Cancel" asks as the list reports do (report_output.h); an album is printed whole in its tick, so
// the pages so far hold whole albums. A read error is reported (message 35) and ends the run like
// the end of the file. The working directory is kept.
#pragma once

#include <QString>
#include <functional>

#include "platform/report/layout.h"
#include "platform/report/page_writer.h"

// The texts of a song line, worked out for each song before its line is printed.
struct SongTexts {
  QString artist, title, time;
};

// One printout: the run above with the layout's pages (its page size and margins; the listings are
// bands of the printout's own, which read heading_ and song_).
class CDPages {
 public:
  virtual ~CDPages() = default;
  CDPages(const CDPages&) = delete;
  CDPages& operator=(const CDPages&) = delete;

  // Runs it; the response: completed when the pages were printed.
  int print();

 protected:
  explicit CDPages(report::Layout layout) : layout_(std::move(layout)) {}
  // Prints the listing of the album in the Album buffer.
  virtual void printAlbum(report::PageWriter& writer) = 0;

  const report::Layout layout_;
  QString heading_;  // the album's heading
  SongTexts song_;   // the song line's texts
};

// Calls `printSong` with each song of the album in the Album buffer in the Cantorix buffer, by side
// and track (MUS:KeyAlbumID). A read error is reported (message 35) and ends the album's songs.
void ForEachSongOfAlbum(const std::function<void()>& printSong);

// The album's heading: its title, then " - " and `artist` unless the album's artist is "Various"
// (exactly so written).
QString AlbumHeading(const QString& artist);

// A text followed by `dots` dots, as a leader filling its column to the right edge.
QString WithLeader(const QString& text, int dots);
