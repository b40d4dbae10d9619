// UpdateAlbum: the form of one album. Until it is built it says so and answers cancelled.
#include "albums/albums.h"
#include "storage/messages.h"
#include "storage/requests.h"

void UpdateAlbum() {
  GlobalRequest = NoRequest;
  NotAvailableYet("Update Album");
  GlobalResponse = RequestCancelled;
}
