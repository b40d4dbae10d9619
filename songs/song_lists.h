// What the two lists of the songs have in common, the songs browse and the songs explore view: the
// buttons — add, copy, change and delete through the song form, the search through the query wizard
// and its reset, the import, export and report of the list — the title, and the records each row
// joins. Both windows pass their Accepted events to SongBrowseButtons::press().
#pragma once

#include <QString>
#include <functional>

#include "songs/report_calls.h"

class Browse;
class WindowQuery;
namespace rt {
class Window;
}

class SongBrowseButtons {
 public:
  // The browse's own buttons, with "Cop&y" and "Reset Search"; `primeInsert` fills a new song's
  // fields from the list's range before the form opens (may be empty); `report` is the report
  // "&Print" starts (empty: songs by artist).
  SongBrowseButtons(rt::Window& window, Browse& browse, WindowQuery& query, int copy, int resetSearch,
                    std::function<void()> primeInsert = {}, std::function<ReportProcedure()> report = {});
  // Acts on the button `control`; false when it is none of these.
  bool press(int control);

 private:
  rt::Window& window_;
  Browse& browse_;
  WindowQuery& query_;
  int copy_;
  int resetSearch_;
  std::function<void()> primeInsert_;
  std::function<ReportProcedure()> report_;
};

// The title of both song lists: "Songs - " + the number of songs + " entries".
QString SongsTitle();

// Reads the song in the buffer's category (for its name) and media record, for the category column
// and for filters on them; a song without one gets a cleared buffer.
void ReadSongJoins();
