// XploreAlbums: the albums in a list the user shapes — ordered by the column whose header he clicks,
// its columns shown, hidden, moved and formatted in "Format Listbox..." — with the albums browse's
// buttons and popup, and the two add wizards.
#include <QString>

#include "albums/album_lists.h"
#include "albums/albums.h"
#include "platform/runtime/window.h"
#include "storage/browse_window.h"
#include "storage/explore.h"
#include "storage/records.h"
#include "storage/requests.h"

namespace {

// Control numbers of the window's controls. The list is 1 and the buttons follow in order;
// popup-only items start at 40 so they never collide with a button number.
enum Control {
  kList = 1,
  kAdd,
  kCopy,
  kChange,
  kDelete,
  kSingleArtist,
  kCompilation,
  kClose,
  kLocatorPrompt,
  kLocator,
  kProperties,
  // Popup items that press no button.
  kCreateLabel = 40,
  kQuickCdInsert,
};

// Column designs that Explore offers for formatting. Each entry ties a column to a field of ALB
// and to a lambda that reads that field's current value.
std::vector<ListColumnDesign> columns() {
  return {
      {"ALB:Album", "Album", 200, "Album", "@s50", true, &ALB.Album, [] { return ALB.Album.value(); }},
      {"ALB:Artist", "Artist", 200, "Artist", "@s50", true, &ALB.Artist, [] { return ALB.Artist.value(); }},
      {"ALB:Media", "Media", 80, "Media", "@s20", true, &ALB.Media, [] { return ALB.Media.value(); }},
      {"ALB:FileNumber", "File Number", 80, "File Number", "@s20", true, &ALB.FileNumber,
       [] { return ALB.FileNumber.value(); }},
      {"ALB:ReleaseDate", "Release", 40, "Release Date", "@d2", true, &ALB.ReleaseDate,
       [] { return ALB.ReleaseDate.value(); }},
      {"ALB:XCCD", "CDDB Number (Internet)", 128, "XCCD", "@s32", true, &ALB.XCCD,
       [] { return ALB.XCCD.value(); }},
  };
}

ExploreControls controls() {
  return {.list = kList,
          .listRect = {8, 8, 640, 400},
          .buttons = {{kProperties, "View &Properties", "Re-format Columns of BrowseBox", true},
                      {kAdd, "&Add"},
                      {kCopy, "Cop&y", "Copy record"},
                      {kChange, "&Change"},
                      {kDelete, "&Delete", "", true},
                      {kSingleArtist, "Single Artist Wi&zard"},
                      {kCompilation, "Compilation Wizard", "", true},
                      {kClose, "Cl&ose"}},
          .firstButton = {658, 8, 140, 28},
          .locatorPrompt = kLocatorPrompt,
          .locator = kLocator,
          .locatorAt = {8, 418}};
}

}  // namespace

// Runs the Albums window until it closes. The browse lists Album records, Explore reshapes the
// columns, and AlbumBrowseButtons answers Copy, Create Label and Quick CD Insert.
void XploreAlbums() {
  BrowseWindow bw({.procedure = "XploreAlbums",
                   .window = {.title = "Albums", .size = {808, 450}, .strategy = rt::ResizeStrategy::List},
                   .files = {&Album, &Categories},
                   .list = kList,
                   .keepsLayout = false});
  // When the window cannot be set up there is nothing to declare or open, so the procedure ends at
  // once.
  if (!bw) return;
  rt::Window& w = bw.window();
  // Controls are declared before the window opens, and the browse is only built after open().
  DeclareExploreControls(w, controls());
  bw.open();

  // The browse reads Album in KeyAlbum order as its single order, and its add, change and delete
  // actions are bound to those buttons.
  Browse& browse =
      bw.browse(Album, {{0, &Album.KeyAlbum}}, {.add = kAdd, .change = kChange, .remove = kDelete});
  browse.names().bind(ALB);
  browse.setLocatorEntry(kLocator);
  browse.setRowButtons({kCopy, kChange, kDelete});
  browse.setTitle(AlbumsTitle);
  browse.setPopup({{"&Add", kAdd},
                   {"&Change", kChange, true},
                   {"&Delete", kDelete, true},
                   {"-"},
                   {"Cop&y", kCopy, true},
                   {"View &Properties", kProperties},
                   {"-"},
                   {"Create Label...", kCreateLabel, true},
                   {"Quick CD Insert", kQuickCdInsert, true}});
  // Explore is created after the browse is configured, because it is given that browse along with
  // the columns and the Properties control.
  Explore explore(bw, browse, Album,
                  {.procedure = "XploreAlbums",
                   .suffix = "?Browse:1",
                   .list = kList,
                   .properties = kProperties,
                   .columns = columns()});
  AlbumBrowseButtons buttons(browse, kCopy, kCreateLabel, kQuickCdInsert);
  browse.start();

  // Explore and the browse see each event first. Only Accepted events that neither they nor the
  // album buttons consume reach the switch.
  while (w.accept()) {
    const rt::Event& e = w.event();
    if (explore.handle(e) || browse.handle(e)) continue;
    if (e.kind != rt::EventKind::Accepted || buttons.press(e.control)) continue;
    switch (e.control) {
      case kClose:
        w.post(rt::EventKind::CloseWindow);
        break;
      case kSingleArtist:
      case kCompilation:
        // The wizards enter a whole album of their own, not a song the form reserved.
        GlobalRequest = NoRequest;
        e.control == kSingleArtist ? AddSingleArtist() : AddCompilation();
        // Reloads so the album the wizard wrote shows in the list.
        browse.reload();
        break;
      default:
        break;
    }
  }
}
