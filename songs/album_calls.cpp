/*
 * Calls album windows through AlbumWindows' procedures. An unset one is reported as not available
 * yet, and its request comes back cancelled.
 */
#include "songs/album_calls.h"

#include "storage/messages.h"
#include "storage/requests.h"

AlbumCalls AlbumWindows;

void CallAlbumWindow(void (*procedure)(), const QString& caption) {
  if (procedure) {
    procedure();
    return;
  }
  GlobalRequest = NoRequest;
  NotAvailableYet(caption);
  GlobalResponse = RequestCancelled;
}

QString AskAddMode() {
  if (AlbumWindows.selectAddMode) return AlbumWindows.selectAddMode();
  NotAvailableYet("Select Add Mode");
  return QString();
}
