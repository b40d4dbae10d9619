#include "printing/printing.h"
#include "songs/report_calls.h"

void ConnectReports() {
  ReportWindows = {.songsByArtist = ReportSongsByArtist,
                   .songsByTitle = ReportSongsByTitle,
                   .songsByAlbum = ReportSongsByAlbum,
                   .songsByMedia = ReportSongsByMedia,
                   .songsByCategory = ReportSongsByCategory,
                   .songsByChartNumber = ReportSongsByChartNumber,
                   .songsByBPM = ReportSongsByBPM,
                   .songsByUserDefinedKey = ReportSongsByUserDefinedKey,
                   .albumSongs = ReportAlbumSongs,
                   .quickCdInsert = QuickCDInsert};
}
