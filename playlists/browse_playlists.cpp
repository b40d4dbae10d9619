// BrowsePlayLists: the playlists by description, with the buttons that add, change and delete them
// through the playlist form and print the highlighted one as a list or as the weekly chart (the
// browse waits for its report), and, in its popup menu, the generation of a playlist at random.
#include <QString>

#include "platform/runtime/window.h"
#include "playlists/playlists.h"
#include "songs/report_calls.h"
#include "storage/browse_window.h"
#include "storage/records.h"
#include "storage/requests.h"

namespace {

// These numbers identify the controls in the window and in the Accepted events' control field; the
// switch in the loop picks its case by them.
enum Control {
  kList = 1,
  kAdd,
  kChange,
  kDelete,
  kPrint,
  kTop40,
  kClose,
  kSheet,
  kTabPlaylists,
  // A popup item that presses no button.
  kGenerate = 40,
};

const char* const kDesignedFormat = "120L(2)|M~Playlist Description~@S20@";

void declareControls(rt::Window& w) {
  using K = rt::ControlKind;
  w.add({.kind = K::Sheet, .number = kSheet, .rect = {6, 6, 262, 300}});
  w.add({.kind = K::Tab, .number = kTabPlaylists, .text = "Playlists", .parent = kSheet});
  w.add({.kind = K::List,
         .number = kList,
         .rect = {14, 36, 246, 262},
         .tip = "Right-Click for Options",
         .status = "Browsing Records"});
  AddButtonColumn(w, {278, 36, 90, 28},
                  {{kAdd, "&Add"},
                   {kChange, "&Change"},
                   {kDelete, "&Delete", "", true},
                   {kPrint, "&Print", "Print playlist (basic format)"},
                   {kTop40, "&Top 40", "Print playlist in a top-?? chart format", true},
                   {kClose, "Cl&ose"}});
}

}  // namespace

void BrowsePlayLists() {
  BrowseWindow bw({.procedure = "BrowsePlayLists",
                   .window = {.title = "Playlists", .size = {378, 314}, .strategy = rt::ResizeStrategy::List},
                   .files = {&PlaylistMaster},
                   .list = kList,
                   .listName = "Browse:1",
                   .format = kDesignedFormat,
                   .sheet = kSheet,
                   .tabs = {kTabPlaylists}});
  // A BrowseWindow that tests false ends the procedure before any control is declared or the
  // window is opened.
  if (!bw) return;
  rt::Window& w = bw.window();
  // The controls go in before bw.open(), the order the window's own usage shows; the browse set up
  // after opening refers to the list and the buttons only by these numbers.
  declareControls(w);
  bw.open();
  Browse& browse = bw.browse(PlaylistMaster, {{kTabPlaylists, &PlaylistMaster.KeyPlaylistDescription}},
                             {.add = kAdd, .change = kChange, .remove = kDelete});
  browse.names().bind(PLD);
  browse.setColumns({[] { return PLD.PlaylistDescription.value(); }});
  browse.setLocatorMode(LocatorMode::Step);
  browse.setRowButtons({kChange, kDelete});
  browse.setPopup({{"&Add", kAdd},
                   {"&Change", kChange, true},
                   {"&Delete", kDelete, true},
                   {"-"},
                   {"&Print", kPrint},
                   {"&Top 40", kTop40},
                   {"-"},
                   {"Generate Play List", kGenerate}});
  browse.start();

  while (w.accept()) {
    const rt::Event& e = w.event();
    // Events that browse.handle takes go no further, and of the rest only Accepted events reach
    // the switch; every other kind just waits for the next accept().
    if (browse.handle(e) || e.kind != rt::EventKind::Accepted) continue;
    switch (e.control) {
      case kAdd:
        // PLD is cleared so the insert form starts from an empty record, not from whatever the
        // browse last read into it.
        PLD.clear();
        browse.callForm(UpdatePlaylist, InsertRecord);
        break;
      case kChange:
      case kDelete:
        // Change and Delete work on the highlighted record; when it cannot be read, the button
        // does nothing.
        if (browse.readSelected())
          browse.callForm(UpdatePlaylist, e.control == kChange ? ChangeRecord : DeleteRecord);
        break;
      case kGenerate:
        GeneratePlaylist();
        // After a completed generation the list is reloaded positioned at PlaylistMaster's current
        // record; otherwise it is only reloaded.
        if (GlobalResponse == RequestCompleted)
          browse.reloadOn(PlaylistMaster.position());
        else
          browse.reload();
        break;
      case kPrint:
      case kTop40:
        if (!browse.readSelected()) PLD.clear();  // no playlist: nothing to print
        // The report is handed whatever PLD holds, so a cleared PLD gives it no playlist; Print
        // maps to the plain playlist report and Top 40 to the chart report.
        CallReport(e.control == kPrint ? ReportWindows.playlist : ReportWindows.playlistTop40,
                   e.control == kPrint ? "Print" : "Top 40");
        break;
      case kClose:
        // Close posts CloseWindow instead of leaving the loop, so the loop ends through accept()
        // returning false, the same way as any other close.
        w.post(rt::EventKind::CloseWindow);
        break;
      default:
        break;
    }
  }
}
