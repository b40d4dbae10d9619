// PreviewLabel: the label being edited (in the LAB buffer, not saved by previewing) laid out as it
// prints, shown in the program's previewer, and printed from there when the user asks.
#include <QPrinter>
#include <QTemporaryDir>

#include "labels/label_layouts.h"
#include "labels/labels.h"
#include "platform/picture/clock.h"
#include "platform/report/output.h"
#include "platform/report/page_writer.h"
#include "platform/runtime/message.h"
#include "platform/runtime/program.h"
#include "printing/printing.h"
#include "storage/file_scope.h"
#include "storage/records.h"
#include "storage/requests.h"

void PreviewLabel() {
  const FileScope files({&Fonts});
  if (!files) return;
  if (!IsCassetteLabel()) ApplyPictureDefaults(true);
  const report::Layout layout = LabelLayout();
  QTemporaryDir folder;
  QString error;
  report::PageWriter writer(layout, folder.path(), pic::now().date());
  if (folder.isValid()) {
    writer.detail();
    if (!writer.endPage()) error = "The label's page could not be written in " + folder.path() + ".";
  } else {
    error = "No folder could be made for the label's page.";
  }
  // Printed as the reports print: as many copies as the printer is set to make.
  if (error.isEmpty() && PreviewPages(writer.pages()) == RequestCompleted)
    report::printPages(writer.pages(), qMax(1, rt::printer().copyCount()), rt::printer().collateCopies(),
                       &error);
  if (!error.isEmpty()) rt::message(error, "Preview", rt::Icon::Exclamation);
}
