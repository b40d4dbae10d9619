// Where a report's pages go besides the screen: the printer the user set up (the program's printer,
// platform/runtime/program.h) and PDF files.
//
// Both draw the run's page files (page_writer.h) as vectors: text stays text, so a PDF can be
// searched and copied from, and a page prints sharp at any resolution.
#pragma once

#include <QString>
#include <QStringList>

namespace report {

// Whether the printer makes several copies itself (else the pages are sent that many times).
bool printerMakesCopies();
// Whether there is anywhere to print: a printer of the system, or a file the user chose to print to.
bool canPrint();

// Prints the pages `copies` times, whole sets one after another when `collate` (else each page
// `copies` times before the next). False with the reason in `error` when nothing could be printed.
bool printPages(const QStringList& pages, int copies, bool collate, QString* error);

// Writes the pages as a PDF file; false with the reason in `error`.
bool writePdf(const QStringList& pages, const QString& path, QString* error);

}  // namespace report
