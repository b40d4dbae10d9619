// The print previewer: a window that shows a report run's pages (the files of its page list,
// page_writer.h) as a grid of reduced pages or as one page at a chosen zoom, pages through them, and
// says whether the user asked to print them. It can also save the pages as a PDF file.
//
// The window runs on the caller's program thread as a wait of it, like a message box: the caller's
// other windows are disabled meanwhile and every other thread's windows stay usable. Only the pages on
// screen are read from their files, so a run of any length opens at once.
//
// Its parts as the user sees them: menus File ("&Print", "Save as &PDF...", "E&xit"), View ("&Next
// Page(s)", "&Previous Page(s)", "&Jump to a page", "&Change Display") and Zoom (the seven zoom
// choices); a toolbar with Print, Exit and Zoom (a pop-up of the zoom choices) and the spins "&Page:",
// "&Across:" and "&Down:"; a status bar with the page position and the zoom. PgUp and PgDn page. A
// click on a reduced page zooms to it at page width; a click on the zoomed page goes back to the grid.
#pragma once

#include <QString>
#include <QStringList>

namespace report {

// The previewer's help context: F1 in it opens the help's topic for this name.
inline constexpr const char* kHelpContext = "ReportPreview";

enum class Zoom { None, PageWidth, Half, ThreeQuarters, Full, Double, Triple };

struct PreviewOptions {
  Zoom zoom = Zoom::None;  // the zoom the window opens with
  // A settings file in which the previewer keeps the zoom the user left it at, and opens with it
  // next time; empty: none.
  QString settingsFile;
};

// Shows the pages; 1 when the user asked to print them, 2 otherwise.
int previewPages(const QStringList& pages, const PreviewOptions& options = {});

// "Jump to a Report Page": the page chosen with OK, or `current` when cancelled.
int jumpToPage(int current, int count);
// "Change the Report Display": the number of reduced pages across and down, 1 to 10 each.
void changeDisplay(int* across, int* down);

}  // namespace report
