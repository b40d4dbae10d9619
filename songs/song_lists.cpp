/*
 * Shared behaviour of the song lists. SongBrowseButtons::press turns a control number into a
 * song-form call, a search or its reset, an import, an export or a printed report, and returns
 * whether the control was one of its own. SongsTitle and ReadSongJoins are handed to a browse as
 * its title and its per-row preparation.
 */
#include "songs/song_lists.h"

#include <QString>

#include "platform/runtime/window.h"
#include "songs/exchange_calls.h"
#include "songs/songs.h"
#include "storage/browse.h"
#include "storage/query_wizard.h"
#include "storage/records.h"
#include "storage/requests.h"

SongBrowseButtons::SongBrowseButtons(rt::Window& window, Browse& browse, WindowQuery& query, int copy,
                                     int resetSearch, std::function<void()> primeInsert,
                                     std::function<ReportProcedure()> report)
    : window_(window),
      browse_(browse),
      query_(query),
      copy_(copy),
      resetSearch_(resetSearch),
      primeInsert_(std::move(primeInsert)),
      report_(std::move(report)) {
  // No search to reset until the wizard gave one.
  window_.control(resetSearch_)->setEnabled(false);
}

bool SongBrowseButtons::press(int control) {
  const BrowseButtons& b = browse_.buttons();
  // Zero names no control, so it is turned away before the comparisons below.
  if (!control) return false;
  if (control == b.add) {
    // Cleared before priming, so a new song never inherits the row read last.
    MUS.clear();
    if (primeInsert_) primeInsert_();
    browse_.callForm(UpdateSong, InsertRecord);
  } else if (control == copy_ || control == b.change || control == b.remove) {
    // A copy is the form's request 4 on the highlighted song.
    if (browse_.readSelected())
      browse_.callForm(UpdateSong, control == copy_      ? SelectRecord
                                   : control == b.change ? ChangeRecord
                                                         : DeleteRecord);
  } else if (control == b.search) {
    // A cancelled wizard still counts as handled; the filter and Reset Search stay as they were.
    if (!query_.search()) return true;
    browse_.setSearch(query_.filter());
    window_.control(resetSearch_)->setEnabled(true);
  } else if (control == resetSearch_) {
    query_.clear();
    browse_.setSearch(QString());
    window_.control(resetSearch_)->setEnabled(false);
  } else if (control == b.import) {
    StartExchangeWindow(ExchangeWindows.importSongs, "Import");
  } else if (control == b.exportButton) {
    StartExchangeWindow(ExchangeWindows.exportSongs, "Export");
  } else if (control == b.print) {
    // Without a report chooser, Print falls back to songs by artist.
    StartReport(report_ ? report_() : ReportWindows.songsByArtist, "Print");
  } else {
    return false;
  }
  return true;
}

QString SongsTitle() {
  return QString("Songs - %1 entries").arg(Cantorix.records());
}

void ReadSongJoins() {
  CAT.CategoryID = MUS.CategoryID.get();
  // The key field is set before the read. A zero category or a failed read leaves a cleared
  // buffer, and so a blank category column.
  if (MUS.CategoryID == 0 || !Categories.get(Categories.KeyCategoryID)) CAT.clear();
  MED.Media = MUS.Media;
  if (MUS.Media.isBlank() || !Media.get(Media.KeyMedia)) MED.clear();
}
