// The playlists subsystem's procedures, for the other subsystems.
//
// BrowsePlayLists runs on a thread of its own, started from the frame. The others run on their
// caller's thread: UpdatePlaylist and UpdatePlaylistDetails are the forms of a playlist and of one
// of its entries, following the request and response convention (storage/requests.h);
// GeneratePlaylist makes a playlist of songs drawn at random; UpdateChart rolls a playlist's chart
// over to a new week.
#pragma once

#include <QString>

void BrowsePlayLists();
void UpdatePlaylist();
void UpdatePlaylistDetails();
// Asks for the size, the release dates, the category and the weighting, and adds the playlist with
// its entries in one transaction. Completed, with the new playlist in the PlaylistMaster buffer as
// its current record, when one was made; cancelled otherwise.
void GeneratePlaylist();
// The chart process for the playlist in the PlaylistMaster buffer: after the user agreed, every
// entry's notes take its place in the order as the last-week mark ("LW:" and the place).
void UpdateChart();

// One line of the top-chart report: this week's place, last week's and the movement between them.
struct ChartLine {
  qint64 thisWeek = 0;
  QString lastWeek;  // the digits of the last-week mark, or "--" when the entry has none
  QString movement;  // "*" up more than ten places, "^" up, "=" the same place, blank otherwise
};
// The chart line of the entry in the PlaylistDetails buffer (its current record), the `count`-th of
// its playlist in order, counted from 1. An entry numbered otherwise is renumbered to its count
// first, so printing the chart closes gaps in the numbering; a failed rewrite is not reported and
// the line shows the count all the same.
ChartLine ReadChartLine(qint64 count);
