/*
 * Maps Reports menu commands to their report procedures and to the stack size each report's thread
 * is started with. StartMenuReport searches the table in order and starts the first match, so the
 * order matters only if a command were listed twice.
 */
#include "shell/menu_reports.h"

#include <cstddef>

#include "platform/runtime/threads.h"
#include "printing/printing.h"
#include "shell/frame_menu.h"

namespace {

struct MenuReport {
  int command;
  void (*report)();
  std::size_t stack;  // what the report asks for; the runtime gives every thread more
};

// The songs reports by artist, title, album and media ask for the larger stack.
constexpr std::size_t kStack = 25000, kLargeStack = 50000;

// Menu entries that only head a submenu, and ReportLabels and ReportPlaylists, are left out of
// this table; onCommand handles them after StartMenuReport returns false.
const MenuReport kMenuReports[] = {
    {cmd::SongsByArtist, ReportSongsByArtist, kLargeStack},
    {cmd::SongsByTitle, ReportSongsByTitle, kLargeStack},
    {cmd::SongsByAlbum, ReportSongsByAlbum, kLargeStack},
    {cmd::SongsByMedia, ReportSongsByMedia, kLargeStack},
    {cmd::SongsByCategory, ReportSongsByCategory, kStack},
    {cmd::SongsByBPM, ReportSongsByBPM, kStack},
    {cmd::AlbumsByArtist, ReportAlbumsByArtist, kStack},
    {cmd::AlbumsByAlbum, ReportAlbumsByAlbum, kStack},
    {cmd::AlbumsByFileNumber, ReportAlbumsByFileNumber, kStack},
    {cmd::AlbumsByCategory, ReportAlbumsByCategory, kStack},
    {cmd::PaperSaverByArtist, ReportPaperSaverByArtist, kStack},
    {cmd::PaperSaverByTitle, ReportPaperSaverByTitle, kStack},
    {cmd::DJLog, ReportDJLog, kStack},
    {cmd::CDBinderPages, CDBinderPages, kStack},
};

}  // namespace

bool StartMenuReport(int command) {
  for (const MenuReport& r : kMenuReports)
    if (r.command == command) {
      // The report runs on a thread of its own, so the frame's event loop does not wait for it.
      rt::start(r.report, r.stack);
      return true;
    }
  return false;
}
