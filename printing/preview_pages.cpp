// PreviewPages: the program's previewer on pages it rendered itself (labels), opening on the reduced
// pages; the caller prints them when the user asks.
#include "platform/report/preview.h"
#include "printing/printing.h"
#include "storage/requests.h"

int PreviewPages(const QStringList& pages) {
  return report::previewPages(pages, {.zoom = report::Zoom::None}) == 1 ? RequestCompleted : RequestCancelled;
}
