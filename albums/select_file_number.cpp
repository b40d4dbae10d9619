// SelectFileNumber: the pick list of songs for the album form, the playlist entries and the label
// wizard, in six orders, the category order limited to the category the Categories buffer holds.
#include <QString>

#include "albums/albums.h"
#include "platform/runtime/window.h"
#include "songs/songs.h"
#include "storage/browse_window.h"
#include "storage/records.h"
#include "storage/requests.h"

namespace {

// Tab numbers 10 to 15 map to the six Cantorix song orders in chooseSong; kSelectCategory belongs
// to the By Category tab.
enum Control {
  kList = 1,
  kSelect,
  kClose,
  kLocatorPrompt,
  kLocator,
  kSheet,
  kSelectCategory,
  kTabArtist = 10,
  kTabTitle,
  kTabAlbum,
  kTabMedia,
  kTabCategory,
  kTabChart,
};

// Its seven columns are filled, in this order, by the getters chooseSong sets, the last from
// categoryName.
const char* const kDesignedFormat =
    "75L(2)|M~Artist~@s30@75L(2)|M~Title~@s30@76L(2)|M~Album~@s30@74L(2)|M~Media~@s20@"
    "48L(2)|M~File Number~@s10@45R(2)|M~Release Date~C(0)@d17b@120L(2)|M~Category~@s30@";

void declareControls(rt::Window& w) {
  using K = rt::ControlKind;
  w.add({.kind = K::Sheet, .number = kSheet, .rect = {6, 6, 760, 390}});
  const std::pair<int, const char*> tabs[] = {{kTabArtist, "By Artist"},     {kTabTitle, "By Title"},
                                              {kTabAlbum, "By Album"},       {kTabMedia, "By Media"},
                                              {kTabCategory, "By Category"}, {kTabChart, "By Chart #"}};
  for (const auto& [number, caption] : tabs)
    w.add({.kind = K::Tab, .number = number, .text = caption, .parent = kSheet});
  w.add({.kind = K::List, .number = kList, .rect = {14, 36, 744, 318}});
  w.add({.kind = K::Button,
         .number = kSelectCategory,
         .text = "&Select Category",
         .rect = {14, 362, 130, 28},
         .parent = kTabCategory});
  w.add({.kind = K::Prompt, .number = kLocatorPrompt, .text = "Locator:", .rect = {14, 406, 60, 24}});
  // Read-only entry that setLocatorEntry hands to the browse as its locator.
  w.add({.kind = K::Entry, .number = kLocator, .rect = {76, 406, 200, 24}, .flags = rt::kReadOnly});
  w.add({.kind = K::Button,
         .number = kSelect,
         .text = "&Select",
         .rect = {560, 404, 96, 28},
         .flags = rt::kDefault});
  w.add({.kind = K::Button, .number = kClose, .text = "Cl&ose", .rect = {664, 404, 96, 28}});
}

// category and categoryName are locals captured by reference in the browse's callbacks, and are
// valid only while this call runs.
bool chooseSong() {
  // The category the category order was last read for; it follows the Categories buffer.
  files::Decimal<11> category;
  // The name of the song's category, read without disturbing the Categories buffer, which holds the
  // current category.
  files::String<30> categoryName;
  BrowseWindow bw(
      {.procedure = "SelectFileNumber",
       .window = {.title = "Select File Number", .size = {772, 440}, .strategy = rt::ResizeStrategy::List},
       .files = {&Cantorix, &Categories},
       .list = kList,
       .listName = "Browse:1",
       .format = kDesignedFormat,
       .sheet = kSheet,
       .tabs = {kTabArtist, kTabTitle, kTabAlbum, kTabMedia, kTabCategory, kTabChart}});
  if (!bw) return false;
  rt::Window& w = bw.window();
  declareControls(w);
  bw.open();
  // The category order is ranged: only songs whose MUS:CategoryID equals category, which resets
  // from CAT:CategoryID, are listed; the two binds below give the range expression those names.
  Browse& browse =
      bw.browse(Cantorix,
                {{kTabArtist, &Cantorix.SongsByArtist},
                 {kTabTitle, &Cantorix.SongsByTitle},
                 {kTabAlbum, &Cantorix.SongsByAlbum},
                 {kTabMedia, &Cantorix.SongsByMedia},
                 {kTabCategory, &Cantorix.SongsByCategory,
                  "MUS:CategoryID = BRW1::Sort4:Reset:CAT:CategoryID", &category, &CAT.CategoryID},
                 {kTabChart, &Cantorix.SongsByChartNumber}},
                {.select = kSelect});
  browse.names().bind(MUS);
  browse.names().bind("BRW1::Sort4:Reset:CAT:CategoryID", category);
  browse.setLocatorEntry(kLocator);
  browse.setQuickScan(true);
  // The title counts every record of Cantorix, not just those in the current range.
  browse.setTitle([] { return QString("Browse Music Database - %1 entries").arg(Cantorix.records()); });
  // For each row: snapshot CAT, load the song's category by ID, copy its name, restore CAT, so the
  // category the range follows stays current. A CategoryID of 0 or one not found gives a blank
  // name.
  browse.setRowPreparation([&categoryName] {
    const files::Record::Snapshot current = CAT.snapshot();
    CAT.CategoryID = MUS.CategoryID.get();
    categoryName =
        MUS.CategoryID != 0 && Categories.get(Categories.KeyCategoryID) ? CAT.Category.str() : QString();
    CAT.restore(current);
  });
  browse.setColumns({[] { return MUS.Artist.value(); }, [] { return MUS.Title.value(); },
                     [] { return MUS.Album.value(); }, [] { return MUS.Media.value(); },
                     [] { return MUS.FileNumber.value(); }, [] { return MUS.ReleaseDate.value(); },
                     [&categoryName] { return categoryName.value(); }});
  browse.setPopup({{"&Select", kSelect, true}});
  browse.start();
  // The callback gets button numbers and acts only on Select Category: it sets the request to
  // SelectRecord, lets the user pick in BrowseCategories, which can change CAT, and rangeChanged
  // then rereads the category order for it.
  return browse.chooseUntilClosed(kClose, [&browse](int button) {
    if (button != kSelectCategory) return;
    GlobalRequest = SelectRecord;
    BrowseCategories();
    browse.rangeChanged();
  });
}

}  // namespace

// The list runs through RunSelectionList with Cantorix as its file.
void SelectFileNumber() {
  RunSelectionList(Cantorix, chooseSong);
}
