#include "albums/album_lists.h"

#include "albums/albums.h"
#include "songs/report_calls.h"
#include "storage/browse.h"
#include "storage/records.h"
#include "storage/requests.h"

AlbumBrowseButtons::AlbumBrowseButtons(Browse& browse, int copy, int createLabel, int quickCdInsert,
                                       std::function<void()> primeInsert)
    : browse_(browse),
      copy_(copy),
      createLabel_(createLabel),
      quickCdInsert_(quickCdInsert),
      primeInsert_(std::move(primeInsert)) {}

bool AlbumBrowseButtons::press(int control) {
  const BrowseButtons& b = browse_.buttons();
  if (!control) return false;
  if (control == b.add) {
    ALB.clear();
    if (primeInsert_) primeInsert_();
    browse_.callForm(UpdateAlbum, InsertRecord);
  } else if (control == copy_ || control == b.change || control == b.remove) {
    // A copy is an insert of the album in the buffer, which the form turns into its copy.
    if (browse_.readSelected())
      browse_.callForm(UpdateAlbum, control == b.change   ? ChangeRecord
                                    : control == b.remove ? DeleteRecord
                                                          : InsertRecord);
  } else if (control == b.print) {
    if (!browse_.readSelected()) ALB.clear();  // no album: nothing to print
    CallReport(ReportWindows.albumSongs, "Print");
  } else if (control == createLabel_) {
    // The label is filled from the highlighted album; with none, it starts empty.
    GlobalRequest = browse_.readSelected() ? NoRequest : InsertRecord;
    CallReport(ReportWindows.labelWizard, "Create Label");
  } else if (control == quickCdInsert_) {
    if (!browse_.readSelected()) ALB.clear();  // no album: no file number, nothing to print
    CallReport(ReportWindows.quickCdInsert, "Quick CD Insert");
  } else {
    return false;
  }
  return true;
}

QString AlbumsTitle() {
  return QString("Albums - %1 entries").arg(Album.records());
}
