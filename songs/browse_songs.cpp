// BrowseSongs: the main list of the songs file in eight sort orders, with the media and category
// tabs limited to a chosen value, a search filter, and the buttons that add, copy, change and delete
// songs.
#include <QString>

#include "platform/runtime/window.h"
#include "songs/report_calls.h"
#include "songs/song_lists.h"
#include "songs/songs.h"
#include "storage/browse_window.h"
#include "storage/messages.h"
#include "storage/query_wizard.h"
#include "storage/records.h"
#include "storage/requests.h"
#include "storage/settings.h"

namespace {

// Control numbers used by declareControls, the browse set-up and the event loop. The tab numbers
// run from 101 in the order the sheet shows its tabs. reportOfTab and the range code compare the
// current tab against them.
enum Control {
  kList = 1,
  kAdd = 2,
  kCopy = 3,
  kChange = 4,
  kDelete = 5,
  kSearch = 6,
  kResetSearch = 7,
  kImport = 8,
  kExport = 9,
  kLocatorPrompt = 10,
  kLocator = 11,
  kPrint = 12,
  kClose = 13,
  kSheet = 16,
  kSelectMedia = 17,
  kSelectCategory = 18,
  kTabArtist = 101,
  kTabTitle,
  kTabAlbum,
  kTabMedia,
  kTabCategory,
  kTabChart,
  kTabBpm,
  kTabUdk,
};

// The list's column format, handed to BrowseWindow as it stands. Its headings run in the same
// order as the fifteen column readers passed to setColumns in BrowseSongs, so a column added or
// moved in one must be matched in the other.
const char* const kDesignedFormat =
    "77L(2)|M~Artist~@s50@75L(2)|M~Title~@s50@76L(2)|M~Album~@s50@39L(2)|M~Media~@s20@43L(2)|M~File "
    "Number~@s20@51L(1)|M~Category~L(0)@s30@23R(2)|M~Time~C(0)@t4b@36R(2)|M~Released~C(0)@d17b@24R(2)|M~BPM~"
    "C(0)@"
    "n_4b@120R(2)|M~User Defined Key Field~C(0)@s30@42R(2)|M~Last "
    "Played~C(0)@d17-@[10R|M@p(<)pb@12R|M@n3b@](21)|"
    "M~Track~120L(2)|M~Style~C(0)@s30@12R(2)|M~Chart Number~L(0)@n3@";

// The window's title, starting size and resize strategy, given to BrowseWindow before any control
// is declared.
rt::WindowDecl windowDecl() {
  return {.title = "Browse Songs", .size = {820, 470}, .strategy = rt::ResizeStrategy::List};
}

// Adds the sheet and its eight tabs, the list, the two range buttons on their own tabs, the quick
// locator, and the column of buttons down the right side.
void declareControls(rt::Window& w) {
  using K = rt::ControlKind;
  w.add({.kind = K::Sheet, .number = kSheet, .rect = {6, 6, 700, 420}});
  const std::pair<int, const char*> tabs[] = {{kTabArtist, "By Artist"},     {kTabTitle, "By Title"},
                                              {kTabAlbum, "By Album"},       {kTabMedia, "By Media"},
                                              {kTabCategory, "By Category"}, {kTabChart, "By Chart #"},
                                              {kTabBpm, "By BPM"},           {kTabUdk, "By UDK"}};
  for (const auto& [number, caption] : tabs)
    w.add({.kind = K::Tab, .number = number, .text = caption, .parent = kSheet});
  w.add({.kind = K::List, .number = kList, .rect = {14, 36, 684, 330}, .tip = "Right-Click for Options"});
  w.add({.kind = K::Button,
         .number = kSelectMedia,
         .text = "Se&lect Media",
         .rect = {14, 372, 120, 26},
         .parent = kTabMedia});
  w.add({.kind = K::Button,
         .number = kSelectCategory,
         .text = "Se&lect Category",
         .rect = {14, 372, 120, 26},
         .parent = kTabCategory});
  w.add({.kind = K::Prompt,
         .number = kLocatorPrompt,
         .text = "Quick Locator (select list box and type to locate):",
         .rect = {14, 436, 330, 24}});
  // Read-only: it shows what the user types into the list while the list has focus, through
  // setLocatorEntry below.
  w.add({.kind = K::Entry, .number = kLocator, .rect = {344, 436, 100, 24}, .flags = rt::kReadOnly});
  const std::pair<int, const char*> buttons[] = {{kAdd, "&Add"},       {kCopy, "Cop&y"},
                                                 {kChange, "&Change"}, {kDelete, "&Delete"},
                                                 {kSearch, "&Search"}, {kResetSearch, "Reset Search"},
                                                 {kImport, "&Import"}, {kExport, "&Export"},
                                                 {kPrint, "&Print"},   {kClose, "Cl&ose"}};
  // Buttons stack 34 apart from y 36, with a 44 gap after Reset Search and after Export: Add 36,
  // Copy 70, Change 104, Delete 138, Search 172, Reset Search 206, Import 250, Export 284, Print
  // 328, Close 362.
  int y = 36;
  for (const auto& [number, text] : buttons) {
    w.add({.kind = K::Button, .number = number, .text = text, .rect = {714, y, 98, 28}});
    y += number == kExport || number == kResetSearch ? 44 : 34;
  }
}

// The report of a sort order: the songs in that order; by artist when the tab is none of them.
ReportProcedure reportOfTab(int tab) {
  // Member pointers into ReportCalls, read from ReportWindows only when Print is pressed, so a
  // pointer filled after the window opened is still found. The artist tab has no entry and falls
  // through to the default.
  const std::pair<int, ReportProcedure ReportCalls::*> reports[] = {
      {kTabTitle, &ReportCalls::songsByTitle},       {kTabAlbum, &ReportCalls::songsByAlbum},
      {kTabMedia, &ReportCalls::songsByMedia},       {kTabCategory, &ReportCalls::songsByCategory},
      {kTabChart, &ReportCalls::songsByChartNumber}, {kTabBpm, &ReportCalls::songsByBPM},
      {kTabUdk, &ReportCalls::songsByUserDefinedKey}};
  for (const auto& [number, report] : reports)
    if (number == tab) return ReportWindows.*report;
  return ReportWindows.songsByArtist;
}

// Caption of the last tab: "By " plus the first ten characters of the UDKPrompt preference, so
// "Energy Level Rank" gives "By Energy Lev". A blank preference keeps "By UDK".
QString tabCaptionForUdk() {
  const QString prompt = Pref::UDKPrompt.str();
  return prompt.isEmpty() ? QString("By UDK") : "By " + prompt.left(10);
}

}  // namespace

// Runs the songs browse until the window closes. It sets up the window and binds each tab to a key
// of Cantorix. Each event then goes first to the browse, then to the shared song buttons; Close
// and the two range pickers are handled here.
void BrowseSongs() {
  // Cleared so the song form called from this list does not treat a new song as added to an album.
  AlbumContext = NoAlbumContext;
  // The values the two range tabs are limited to, under the names their conditions use; they last
  // as long as the window.
  files::String<20> rangeMedia;
  files::Long rangeCategory;
  BrowseWindow bw(
      {.procedure = "BrowseSongs",
       .window = windowDecl(),
       .files = {&Categories, &Media, &Cantorix},
       .list = kList,
       .format = kDesignedFormat,
       .minimumSize = {748, 340},
       .sheet = kSheet,
       .tabs = {kTabArtist, kTabTitle, kTabAlbum, kTabMedia, kTabCategory, kTabChart, kTabBpm, kTabUdk},
       .tabSetting = "SongTab"});
  if (!bw) return;
  rt::Window& w = bw.window();
  declareControls(w);
  w.control(kTabUdk)->setText(tabCaptionForUdk());
  bw.open();

  // Each tab picks a key of Cantorix. The media and category tabs also carry a condition that
  // limits the list to the chosen value, and the variable that condition reads; those names are
  // bound below.
  Browse& browse = bw.browse(Cantorix,
                             {
                                 {kTabArtist, &Cantorix.SongsByArtist},
                                 {kTabTitle, &Cantorix.SongsByTitle},
                                 {kTabAlbum, &Cantorix.SongsByAlbum},
                                 {kTabMedia, &Cantorix.SongsByMedia,
                                  "UPPER(MUS:Media) = UPPER(BRW1::Sort3:Reset:MED:Media)", &rangeMedia},
                                 {kTabCategory, &Cantorix.SongsByCategory,
                                  "MUS:CategoryID = BRW1::Sort4:Reset:CAT:CategoryID", &rangeCategory},
                                 {kTabChart, &Cantorix.SongsByChartNumber},
                                 {kTabBpm, &Cantorix.KeyBeatsPerMinute},
                                 {kTabUdk, &Cantorix.SongsByUserDefinedKey},
                             },
                             {.add = kAdd,
                              .change = kChange,
                              .remove = kDelete,
                              .print = kPrint,
                              .search = kSearch,
                              .import = kImport,
                              .exportButton = kExport});
  // Binds the record prefixes and the two range names the conditions use, so each condition reads
  // the live buffers and rangeMedia and rangeCategory.
  browse.names().bind(MUS);
  browse.names().bind(CAT);
  browse.names().bind(MED);
  browse.names().bind("BRW1::Sort3:Reset:MED:Media", rangeMedia);
  browse.names().bind("BRW1::Sort4:Reset:CAT:CategoryID", rangeCategory);
  browse.setLocatorEntry(kLocator);
  // Runs for each row before its columns are read, so the category column and any filter on CAT or
  // MED see that row's category and media.
  browse.setRowPreparation(ReadSongJoins);
  browse.setColumns({[] { return MUS.Artist.value(); }, [] { return MUS.Title.value(); },
                     [] { return MUS.Album.value(); }, [] { return MUS.Media.value(); },
                     [] { return MUS.FileNumber.value(); }, [] { return CAT.Category.value(); },
                     [] { return MUS.Time.value(); }, [] { return MUS.ReleaseDate.value(); },
                     [] { return MUS.BeatsPerMinute.value(); },
                     [] { return MUS.UserDefinedKeyField.value(); }, [] { return MUS.LastPlayed.value(); },
                     [] { return MUS.Side.value(); }, [] { return MUS.TrackNumber.value(); },
                     [] { return MUS.Style.value(); }, [] { return MUS.ChartNumber.value(); }});
  browse.setDragSource("Songs", [] { return QString::number(MUS.ID); });
  browse.setTitle(SongsTitle);

  // The query wizard over the songs' fields with the category's and the media's, in the set the song
  // reports share; its filter is the search filter until "Reset Search".
  WindowQuery query(kSongsQuerySet, SongQueryRows(SongQueryFields::WithCategoryAndMedia));
  // The insert primer and the report chooser capture this procedure's locals by reference; they
  // stay valid because buttons lives no longer than the loop below.
  SongBrowseButtons buttons(
      w, browse, query, kCopy, kResetSearch,
      [&] {
        // A new song on a range tab starts with the range's value.
        if (browse.currentTab() == kTabMedia) MUS.Media = rangeMedia;
        if (browse.currentTab() == kTabCategory) MUS.CategoryID = rangeCategory.get();
      },
      [&browse] { return reportOfTab(browse.currentTab()); });
  browse.start();

  while (w.accept()) {
    const rt::Event& e = w.event();
    if (browse.handle(e)) continue;
    // Only Accepted events reach the buttons. Those the shared buttons take are done; the rest
    // fall to the switch.
    if (e.kind != rt::EventKind::Accepted || buttons.press(e.control)) continue;
    switch (e.control) {
      case kClose:
        w.post(rt::EventKind::CloseWindow);
        break;
      case kSelectMedia:
        // Request 4 makes BrowseMedia a selection list. On completion MED holds the chosen media,
        // which becomes the range and refilters the list.
        GlobalRequest = SelectRecord;
        BrowseMedia();
        if (GlobalResponse == RequestCompleted) {
          rangeMedia = MED.Media;
          browse.rangeChanged();
        }
        break;
      case kSelectCategory:
        GlobalRequest = SelectRecord;
        BrowseCategories();
        if (GlobalResponse == RequestCompleted) {
          rangeCategory = CAT.CategoryID.get();
          browse.rangeChanged();
        }
        break;
      default:
        break;
    }
  }
}
