/*
 * Points each member of the ReportWindows call table at this library's function for that report,
 * Quick CD Insert included, so that code holding only the table can start any of them.
 */
#include "printing/printing.h"
#include "songs/report_calls.h"

void ConnectReports() {
  // Member by member: the labels library fills its own.
  ReportCalls& r = ReportWindows;
  r.songsByArtist = ReportSongsByArtist;
  r.songsByTitle = ReportSongsByTitle;
  r.songsByAlbum = ReportSongsByAlbum;
  r.songsByMedia = ReportSongsByMedia;
  r.songsByCategory = ReportSongsByCategory;
  r.songsByChartNumber = ReportSongsByChartNumber;
  r.songsByBPM = ReportSongsByBPM;
  r.songsByUserDefinedKey = ReportSongsByUserDefinedKey;
  r.albumSongs = ReportAlbumSongs;
  r.playlist = ReportPlaylist;
  r.playlistTop40 = ReportPlaylistTop40;
  r.quickCdInsert = QuickCDInsert;
}
