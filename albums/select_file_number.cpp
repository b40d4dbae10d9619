// Until the pick list of songs lands with the albums browse.
#include "albums/albums.h"
#include "storage/messages.h"
#include "storage/requests.h"

void SelectFileNumber() {
  GlobalRequest = NoRequest;
  NotAvailableYet("Select File Number");
  GlobalResponse = RequestCancelled;
}
