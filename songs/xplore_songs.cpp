// XploreSongs: the songs in a list the user shapes — ordered by the column whose header he clicks,
// its columns shown, hidden, moved and formatted in "Format Listbox..." — with the songs browse's
// buttons, search, locator and drag source.
#include <QString>

#include "platform/runtime/window.h"
#include "songs/song_lists.h"
#include "songs/songs.h"
#include "storage/browse_window.h"
#include "storage/explore.h"
#include "storage/query_wizard.h"
#include "storage/records.h"
#include "storage/requests.h"

namespace {

// Ids start at 1 because the browse treats id 0 as no button: press ignores it and its popup item
// is greyed.
enum Control {
  kList = 1,
  kProperties,
  kAdd,
  kCopy,
  kChange,
  kDelete,
  kSearch,
  kResetSearch,
  kImport,
  kExport,
  kLocatorPrompt,
  kLocator,
  kPrint,
  kClose,
};

// The columns the list can show; the category's name lives in another file, which the list's
// order cannot reach, so that column is not ordered.
std::vector<ListColumnDesign> columns() {
  // Each lambda reads its field from the record buffer when called, so it shows whatever record is
  // loaded then; the Category lambda reads the CAT buffer rather than the song's.
  return {
      {"MUS:Artist", "Artist", 200, "Artist", "@s50", true, &MUS.Artist, [] { return MUS.Artist.value(); }},
      {"MUS:Title", "Title", 200, "Title", "@s50", true, &MUS.Title, [] { return MUS.Title.value(); }},
      {"MUS:Album", "Album", 200, "Album", "@s50", true, &MUS.Album, [] { return MUS.Album.value(); }},
      {"MUS:Media", "Media", 80, "Media", "@s20", true, &MUS.Media, [] { return MUS.Media.value(); }},
      {"MUS:FileNumber", "File Number", 80, "File Number", "@s20", true, &MUS.FileNumber,
       [] { return MUS.FileNumber.value(); }},
      {"CAT:Category", "Category", 120, "Category", "@s30", true, nullptr,
       [] { return CAT.Category.value(); }},
      {"MUS:Time", "Time", 32, "Time", "@t4b", true, &MUS.Time, [] { return MUS.Time.value(); }},
      {"MUS:ReleaseDate", "Release", 40, "Release Date", "@d2", true, &MUS.ReleaseDate,
       [] { return MUS.ReleaseDate.value(); }},
      {"MUS:BeatsPerMinute", "Beats Per Minute (BPM)", 16, "BPM", "@n_4b", true, &MUS.BeatsPerMinute,
       [] { return MUS.BeatsPerMinute.value(); }},
      {"MUS:UserDefinedKeyField", "User Defined Key Field", 120, "User Defined Key Field", "@s30", true,
       &MUS.UserDefinedKeyField, [] { return MUS.UserDefinedKeyField.value(); }},
      {"MUS:LastPlayed", "Date Last Played", 32, "Last Played", "@d17-", true, &MUS.LastPlayed,
       [] { return MUS.LastPlayed.value(); }},
      {"MUS:Style", "Style", 120, "Style", "@s30", true, &MUS.Style, [] { return MUS.Style.value(); }},
      {"MUS:TrackNumber", "Track", 12, "Trk", "@n3", true, &MUS.TrackNumber,
       [] { return MUS.TrackNumber.value(); }},
      {"MUS:Side", "Side / Disc", 8, "Side/Disc", "@n2b", true, &MUS.Side, [] { return MUS.Side.value(); }},
      {"MUS:Rating", "MUS:Rating", 8, "Rating", "@n2", true, &MUS.Rating, [] { return MUS.Rating.value(); }},
      {"MUS:Mix", "Mix or Version Specific Information", 120, "Mix", "@s30", false, &MUS.Mix,
       [] { return MUS.Mix.value(); }},
  };
}

// The browse's button map below takes all these ids except kProperties (Explore's), kCopy and
// kResetSearch (SongBrowseButtons') and kClose, which the event loop answers.
ExploreControls controls() {
  return {.list = kList,
          .listRect = {8, 8, 770, 420},
          .buttons = {{kProperties, "View &Properties", "Re-format Columns of BrowseBox", true},
                      {kAdd, "&Add"},
                      {kCopy, "Cop&y"},
                      {kChange, "&Change"},
                      {kDelete, "&Delete", "", true},
                      {kSearch, "&Search"},
                      {kResetSearch, "Reset Search", "", true},
                      {kImport, "&Import"},
                      {kExport, "&Export", "", true},
                      {kPrint, "&Print"},
                      {kClose, "Cl&ose"}},
          .firstButton = {788, 8, 112, 28},
          .locatorPrompt = kLocatorPrompt,
          .locator = kLocator,
          .locatorAt = {8, 438}};
}

}  // namespace

void XploreSongs() {
  AlbumContext = NoAlbumContext;
  BrowseWindow bw(
      {.procedure = "XploreSongs",
       .window = {.title = "Explore Songs", .size = {908, 470}, .strategy = rt::ResizeStrategy::List},
       .files = {&Categories, &Media, &Cantorix},
       .list = kList,
       .keepsLayout = false});
  // A window that could not be set up ends the procedure before any control is declared.
  if (!bw) return;
  rt::Window& w = bw.window();
  // Controls are declared before open(), and the browse is made only after, since Browse's
  // constructor and setDragSource look up the list control by its id.
  DeclareExploreControls(w, controls());
  bw.open();

  // Insert presses Add at any time. Delete, kMouseLeft2 and Ctrl+Enter act only when the page has
  // rows, and the last two press Change because the map has no select button.
  Browse& browse = bw.browse(Cantorix, {{0, &Cantorix.SongsByArtist}},
                             {.add = kAdd,
                              .change = kChange,
                              .remove = kDelete,
                              .print = kPrint,
                              .search = kSearch,
                              .import = kImport,
                              .exportButton = kExport});
  // These bindings are the names a search or range condition may use; applyFilter parses its
  // condition against them.
  browse.names().bind(MUS);
  browse.names().bind(CAT);
  browse.names().bind(MED);
  browse.setLocatorEntry(kLocator);
  browse.setRowPreparation(ReadSongJoins);
  // The ID is taken as each row is read, so a drag offers the song shown in its row; a row off the
  // page offers an empty string.
  browse.setDragSource("Songs", [] { return QString::number(MUS.ID); });
  browse.setTitle(SongsTitle);
  // A true third member greys that item while the page is empty; an item whose button is disabled
  // or hidden is greyed as well.
  browse.setPopup({{"&Add", kAdd},
                   {"&Change", kChange, true},
                   {"&Delete", kDelete, true},
                   {"-"},
                   {"&Print", kPrint},
                   {"&Search", kSearch},
                   {"View &Properties", kProperties},
                   {"&Import", kImport},
                   {"&Export", kExport}});
  Explore explore(bw, browse, Cantorix,
                  {.procedure = "XploreSongs",
                   .suffix = "?Browse",
                   .list = kList,
                   .properties = kProperties,
                   .columns = columns()});

  // The query wizard over the same fields as the songs browse's, in a set of its own.
  WindowQuery query(kExploreQuerySet, SongQueryRows(SongQueryFields::WithCategoryAndMedia));
  // SongBrowseButtons gets the two buttons the browse's map leaves out, with the query.
  SongBrowseButtons buttons(w, browse, query, kCopy, kResetSearch);
  // start() reads the first page from the start of the order, capturing each row's column texts
  // and drag offer, so everything above must be set first.
  browse.start();

  // Only Accepted events that neither Explore, the browse nor the buttons claimed reach Close,
  // which posts CloseWindow; the loop itself ends when accept() returns false.
  while (w.accept()) {
    const rt::Event& e = w.event();
    if (explore.handle(e) || browse.handle(e)) continue;
    if (e.kind != rt::EventKind::Accepted || buttons.press(e.control)) continue;
    if (e.control == kClose) w.post(rt::EventKind::CloseWindow);
  }
}
