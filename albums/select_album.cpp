// SelectAlbum: the pick list of albums for the song form and the printing windows, in three orders
// with step locators.
#include "albums/albums.h"
#include "platform/runtime/window.h"
#include "storage/browse_window.h"
#include "storage/records.h"

namespace {

// Tabs 10 to 12 map to the Album, Artist and File Number keys in chooseAlbum, one sort order per
// tab.
enum Control { kList = 1, kSelect, kClose, kSheet, kTabAlbum = 10, kTabArtist, kTabFileNumber };

// Its five columns are filled, in this order, by the five getters chooseAlbum sets.
const char* const kDesignedFormat =
    "80L(2)|M~Album~@s30@80L(2)|M~Artist~@s30@43L(2)|M~File Number~@s10@80L(2)|M~Media~@s20@"
    "80R(2)|M~Release Date~C(0)@d17b@";

void declareControls(rt::Window& w) {
  using K = rt::ControlKind;
  w.add({.kind = K::Sheet, .number = kSheet, .rect = {6, 6, 600, 360}});
  for (const auto& [number, caption] :
       {std::pair{kTabAlbum, "Album"}, std::pair{kTabArtist, "Artist"}, std::pair{kTabFileNumber, "File #"}})
    w.add({.kind = K::Tab, .number = number, .text = caption, .parent = kSheet});
  w.add({.kind = K::List, .number = kList, .rect = {14, 36, 584, 322}});
  w.add({.kind = K::Button,
         .number = kSelect,
         .text = "&Select",
         .rect = {404, 374, 96, 28},
         .flags = rt::kDefault});
  w.add({.kind = K::Button, .number = kClose, .text = "Cl&ose", .rect = {508, 374, 96, 28}});
}

// False straight away when the browse window cannot be built; otherwise the answer of
// chooseUntilClosed, which runs the list until Close.
bool chooseAlbum() {
  BrowseWindow bw(
      {.procedure = "SelectAlbum",
       .window = {.title = "Select An Album", .size = {612, 410}, .strategy = rt::ResizeStrategy::List},
       .files = {&Album},
       .list = kList,
       .listName = "Browse:1",
       .format = kDesignedFormat,
       .sheet = kSheet,
       .tabs = {kTabAlbum, kTabArtist, kTabFileNumber}});
  if (!bw) return false;
  rt::Window& w = bw.window();
  declareControls(w);
  bw.open();
  // The browse is built after the window opens and the controls exist, since it takes the list and
  // tab numbers declared above.
  Browse& browse = bw.browse(
      Album,
      {{kTabAlbum, &Album.KeyAlbum}, {kTabArtist, &Album.KeyArtist}, {kTabFileNumber, &Album.KeyFileNumber}},
      {.select = kSelect});
  // This window declares no locator entry, so locators work in step mode.
  browse.setLocatorMode(LocatorMode::Step);
  browse.setColumns({[] { return ALB.Album.value(); }, [] { return ALB.Artist.value(); },
                     [] { return ALB.FileNumber.value(); }, [] { return ALB.Media.value(); },
                     [] { return ALB.ReleaseDate.value(); }});
  browse.setPopup({{"&Select", kSelect, true}});
  browse.start();
  return browse.chooseUntilClosed(kClose);
}

}  // namespace

// The list runs through RunSelectionList with Album as its file.
void SelectAlbum() {
  RunSelectionList(Album, chooseAlbum);
}
