// BrowseAlbums: the main list of the albums in five orders, two of them limited to the category the
// shared Categories buffer holds, with the buttons that add, copy, change and delete albums through
// the album form.
#include <QString>

#include "albums/album_lists.h"
#include "albums/albums.h"
#include "platform/runtime/window.h"
#include "songs/songs.h"
#include "storage/browse_window.h"
#include "storage/records.h"
#include "storage/requests.h"

namespace {

enum Control {
  kList = 1,
  kAdd,
  kCopy,
  kChange,
  kDelete,
  kPrint,
  kClose,
  kAlbumWizard,
  kLocatorPrompt,
  kLocator,
  kSheet,
  kTabAlbum = 20,
  kTabArtist,
  kTabFileNumber,
  kTabCategory,
  kTabCategoryArtist,
  kSelectCategory = 30,   // on the "Category" tab
  kSelectCategoryArtist,  // on the "Cat/Art" tab
  // Popup items that press no button.
  kCreateLabel = 40,
  kQuickCdInsert,
};

const char* const kDesignedFormat =
    "80L(2)|M~Artist~@s50@80L(2)|M~Album~@s50@49L(2)|M~Media~@s20@43L(2)|M~File Number~@s20@"
    "49R(2)|M~Released~C(0)@d17b@128R(2)|M~XCCD~C(0)@s32@";

void declareControls(rt::Window& w) {
  using K = rt::ControlKind;
  // The sheet first, so that the list lies on it.
  w.add({.kind = K::Sheet, .number = kSheet, .rect = {6, 6, 628, 404}});
  const std::pair<int, const char*> tabs[] = {{kTabAlbum, "Album"},
                                              {kTabArtist, "Artist"},
                                              {kTabFileNumber, "File #"},
                                              {kTabCategory, "Category"},
                                              {kTabCategoryArtist, "Cat/Art"}};
  for (const auto& [number, caption] : tabs)
    w.add({.kind = K::Tab, .number = number, .text = caption, .parent = kSheet});
  w.add({.kind = K::List, .number = kList, .rect = {14, 36, 612, 318}, .tip = "Right-Click for Options"});
  AddButtonColumn(w, {648, 36, 104, 28},
                  {{kAdd, "&Add"},
                   {kCopy, "Cop&y", "Copy record"},
                   {kChange, "&Change"},
                   {kDelete, "&Delete", "", true},
                   {kPrint, "&Print", "Print information"},
                   {kClose, "Cl&ose", "", true},
                   {kAlbumWizard, "Album Wi&zard"}});
  w.add({.kind = K::Prompt,
         .number = kLocatorPrompt,
         .text = "Quick Locator (select list box and type to locate):",
         .rect = {14, 420, 330, 24}});
  w.add({.kind = K::Entry, .number = kLocator, .rect = {344, 420, 100, 24}, .flags = rt::kReadOnly});
  for (const auto& [number, tab] :
       {std::pair{kSelectCategory, kTabCategory}, std::pair{kSelectCategoryArtist, kTabCategoryArtist}})
    w.add({.kind = K::Button,
           .number = number,
           .text = "Select Cate&gory",
           .rect = {14, 364, 130, 28},
           .parent = tab});
}

// The tab shown has its caption in bold with three spaces after it; the tab shown before gets its
// own caption and weight back.
class ShownTabMark {
 public:
  void follow(rt::Window& w, int shown) {
    if (shown == tab_) return;
    if (rt::Control* before = w.control(tab_)) {
      before->setText(caption_);
      before->setFontWeight(weight_);
    }
    tab_ = shown;
    rt::Control* now = w.control(shown);
    caption_ = now->text();
    weight_ = now->fontWeight();
    now->setText(caption_ + "   ");
    now->setFontWeight(rt::kBoldWeight);
  }

 private:
  int tab_ = 0;
  QString caption_;
  int weight_ = rt::kNormalWeight;
};

}  // namespace

void BrowseAlbums() {
  // The category each category order was last read for; they follow the Categories buffer.
  files::Decimal<11> categoryOfAlbums, categoryOfArtists;
  BrowseWindow bw({.procedure = "BrowseAlbums",
                   .window = {.title = "Albums", .size = {764, 452}, .strategy = rt::ResizeStrategy::List},
                   .files = {&Album, &Categories},
                   .list = kList,
                   .listName = "Browse:1",
                   .format = kDesignedFormat,
                   .sheet = kSheet,
                   .tabs = {kTabAlbum, kTabArtist, kTabFileNumber, kTabCategory, kTabCategoryArtist},
                   .tabSetting = "AlbumTab"});
  if (!bw) return;
  rt::Window& w = bw.window();
  declareControls(w);
  bw.open();

  // An optional category key leaves out the albums without a category; within one category the
  // category keys are in the order of the album and artist keys, which hold those albums too.
  Browse& browse = bw.browse(
      Album,
      {
          {kTabAlbum, &Album.KeyAlbum},
          {kTabArtist, &Album.KeyArtist},
          {kTabFileNumber, &Album.KeyFileNumber},
          {kTabCategory, &Album.KeyCategory, "ALB:CategoryID = BRW1::Sort3:Reset:CAT:CategoryID",
           &categoryOfAlbums, &CAT.CategoryID, &Album.KeyAlbum},
          {kTabCategoryArtist, &Album.KeyCategoryArtist, "ALB:CategoryID = BRW1::Sort4:Reset:CAT:CategoryID",
           &categoryOfArtists, &CAT.CategoryID, &Album.KeyArtist},
      },
      {.add = kAdd, .change = kChange, .remove = kDelete, .print = kPrint});
  browse.names().bind(ALB);
  browse.names().bind(CAT);
  browse.names().bind("BRW1::Sort3:Reset:CAT:CategoryID", categoryOfAlbums);
  browse.names().bind("BRW1::Sort4:Reset:CAT:CategoryID", categoryOfArtists);
  browse.setLocatorEntry(kLocator);
  browse.setRowButtons({kCopy, kChange, kDelete});
  browse.setTitle(AlbumsTitle);
  browse.setColumns({[] { return ALB.Artist.value(); }, [] { return ALB.Album.value(); },
                     [] { return ALB.Media.value(); }, [] { return ALB.FileNumber.value(); },
                     [] { return ALB.ReleaseDate.value(); }, [] { return ALB.XCCD.value(); }});
  browse.setPopup({{"&Add", kAdd},
                   {"&Change", kChange, true},
                   {"&Delete", kDelete, true},
                   {"-"},
                   {"Cop&y", kCopy, true},
                   {"-"},
                   {w.control(kAlbumWizard)->text(), kAlbumWizard},
                   {"-"},
                   {w.control(kPrint)->text(), kPrint},
                   {"-"},
                   {"Create Label...", kCreateLabel},
                   {"Quick CD Insert", kQuickCdInsert}});
  AlbumBrowseButtons buttons(browse, kCopy, kCreateLabel, kQuickCdInsert, [&] {
    // A new album on a category tab starts in that category.
    if (browse.tab().rangeVariable) ALB.CategoryID.setValue(browse.tab().rangeVariable->value());
  });
  ShownTabMark mark;
  mark.follow(w, browse.currentTab());
  browse.start();

  while (w.accept()) {
    const rt::Event& e = w.event();
    mark.follow(w, browse.currentTab());
    if (browse.handle(e)) continue;
    if (e.kind != rt::EventKind::Accepted || buttons.press(e.control)) continue;
    switch (e.control) {
      case kClose:
        w.post(rt::EventKind::CloseWindow);
        break;
      case kSelectCategory:
      case kSelectCategoryArtist:
        GlobalRequest = SelectRecord;
        BrowseCategories();
        browse.rangeChanged();
        break;
      case kAlbumWizard:
        browse.callForm(AlbumWizard, InsertRecord);
        break;
      default:
        break;
    }
  }
}
