/*
 * Sends a run's page files to the program's printer or to a PDF file. Both paths size the device
 * from the first page file, begin a QPainter on it, and pass the pages to drawAll. drawAll calls
 * drawPage for each page and asks the device for a new page between them. printPages first decides
 * whether copies are left to the printer or written out as repeated pages.
 */
#include "platform/report/output.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/report/page_writer.h"
#include "platform/runtime/program.h"

namespace report {
namespace {

// Falls back to Letter for no pages or an unreadable first page. Thousandths of an inch become
// inches: 8500 x 11000 gives 8.5 x 11.
QPageSize pageSizeOf(const QStringList& pages) {
  const QSize size = pages.isEmpty() ? QSize() : pageSize(pages.first());
  if (size.isEmpty()) return QPageSize(QPageSize::Letter);
  return QPageSize(QSizeF(size.width() / 1000.0, size.height() / 1000.0), QPageSize::Inch);
}

// Draws the pages in the order given onto a device begun by `painter`, a new page before each but
// the first.
bool drawAll(QPainter& painter, QPagedPaintDevice& device, const QStringList& order, QString* error) {
  // The whole device area, so drawPage scales each page's thousandths to fill it.
  const QRectF whole(QPointF(0, 0), QSizeF(device.width(), device.height()));
  bool first = true;
  for (const QString& page : order) {
    if (!first && !device.newPage()) {
      *error = "The printer did not take another page.";
      return false;
    }
    first = false;
    if (!drawPage(painter, page, whole)) {
      *error = "A page of the report could not be read (" + QFileInfo(page).fileName() + ").";
      return false;
    }
  }
  return true;
}

}  // namespace

bool printerMakesCopies() {
  return rt::printer().supportsMultipleCopies();
}

bool canPrint() {
  const QPrinter& p = rt::printer();
  return !p.outputFileName().isEmpty() || !QPrinterInfo::availablePrinters().isEmpty();
}

bool printPages(const QStringList& pages, int copies, bool collate, QString* error) {
  if (!canPrint()) {
    *error = "No printer is set up on this computer. The report can be previewed and saved as a PDF file.";
    return false;
  }
  QPrinter& printer = rt::printer();
  // A copy count below 1 prints once.
  copies = qMax(1, copies);
  // A printer that makes copies gets the pages once; otherwise they are sent as often as needed.
  QStringList order;
  if (printerMakesCopies()) {
    printer.setCopyCount(copies);
    printer.setCollateCopies(collate);
    order = pages;
  } else {
    printer.setCopyCount(1);
    // Pages A and B with 2 copies give A B A B when collated and A A B B otherwise.
    for (int set = 0; set < (collate ? copies : 1); ++set)
      for (const QString& page : pages)
        for (int c = 0; c < (collate ? 1 : copies); ++c)
          order << page;
  }
  printer.setPageSize(pageSizeOf(pages));
  // Coordinates start at the paper's edge, as the page files hold their margins in their own
  // positions.
  printer.setFullPage(true);
  QPainter painter;
  if (!painter.begin(&printer)) {
    *error = "The printer could not be started.";
    return false;
  }
  const bool drawn = drawAll(painter, printer, order, error);
  // The painter is ended on failure too, closing the print job.
  painter.end();
  return drawn;
}

bool writePdf(const QStringList& pages, const QString& path, QString* error) {
  QPdfWriter pdf(path);
  // 1200 dots an inch is the PDF's drawing unit.
  pdf.setResolution(1200);
  pdf.setPageSize(pageSizeOf(pages));
  // Zero margins make the device area the whole page, matching printPages' full-page setting.
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  pdf.setCreator("Cantorix Pro 98");
  QPainter painter;
  if (!painter.begin(&pdf)) {
    *error = "The file " + path + " could not be written.";
    return false;
  }
  const bool drawn = drawAll(painter, pdf, pages, error);
  painter.end();
  return drawn;
}

}  // namespace report
