// The reports the songs, albums and playlists browses print, and the label wizard they start. The
// printing and labels libraries link the browses' libraries (their reports show the songs' titles and
// times, pick from the categories list and read the weekly chart), so the browses cannot name them:
// they call them through these pointers, which ConnectReports() (printing/printing.h) and
// ConnectLabels() (labels/labels.h) fill as the program starts. An empty one says the function is not
// available yet.
#pragma once

#include <QString>

using ReportProcedure = void (*)();

struct ReportCalls {
  // The songs reports, one for each sort order of the songs browse.
  ReportProcedure songsByArtist = nullptr;
  ReportProcedure songsByTitle = nullptr;
  ReportProcedure songsByAlbum = nullptr;
  ReportProcedure songsByMedia = nullptr;
  ReportProcedure songsByCategory = nullptr;
  ReportProcedure songsByChartNumber = nullptr;
  ReportProcedure songsByBPM = nullptr;
  ReportProcedure songsByUserDefinedKey = nullptr;
  // ReportAlbumSongs: the songs of the album in the Album buffer.
  ReportProcedure albumSongs = nullptr;
  // ReportPlaylist and ReportPlaylistTop40: the playlist in the PlaylistMaster buffer.
  ReportProcedure playlist = nullptr;
  ReportProcedure playlistTop40 = nullptr;
  // The label wizard ("Create Label..."), filling the label from the album in the Album buffer.
  ReportProcedure labelWizard = nullptr;
  // QuickCDInsert: the CD flap pages of the file number of the album in the Album buffer.
  ReportProcedure quickCdInsert = nullptr;
};
extern ReportCalls ReportWindows;

// Runs `report`, one of ReportWindows, on the calling thread, which waits until it ends; when it is
// empty, tells the user that the function `caption` is not available yet.
void CallReport(ReportProcedure report, const QString& caption);
// Starts `report` on a thread of its own and goes on at once; when it is empty, says so as above.
void StartReport(ReportProcedure report, const QString& caption);
