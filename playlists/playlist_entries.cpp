/*
 * Runs the entries tab of the playlist form: a Browse over PlaylistDetails shows only the entries
 * whose PlaylistID equals playlist_, and each row's song is read into the songs buffer before its
 * columns are shown. An event goes first to drop handling, then to the Browse, then to the tab's
 * buttons. Adding, changing and deleting go through UpdatePlaylistDetails with GlobalRequest set;
 * afterwards MoveEntry or CloseGap puts the numbering right. Every change ends in refresh, which
 * reloads the page (on the affected entry when its position is known) and works out the total time
 * again.
 */
#include "playlists/playlist_entries.h"

#include "albums/move_buttons.h"
#include "platform/picture/picture.h"
#include "platform/runtime/control.h"
#include "platform/runtime/list_box.h"
#include "playlists/entry_moves.h"
#include "playlists/playlists.h"
#include "storage/auto_number.h"
#include "storage/messages.h"
#include "storage/records.h"
#include "storage/requests.h"
#include "storage/window_layout.h"

namespace {

enum Control {
  kList = 301,
  kUp,
  kTop,
  kDown,
  kBottom,
  kChart,
  kAdd,
  kChange,
  kDelete,
  kTotalPrompt,
  kTotal,
  kHint,
};

const MoveButtons kMoveButtons{kUp, kTop, kDown, kBottom};
const char* const kProcedure = "UpdatePlaylist";
const char* const kListName = "Browse:1";
// Passed to RestoreListLayout; its five columns match, in order, the five getters given to
// setColumns.
const char* const kDesignedFormat =
    "24R(2)|M~Seq~C(0)@n_5@100L(2)|M~Artist~@s50@100L(2)|M~Title~@s50@32R(2)|M~Time~C(0)@t4@"
    "100L(2)|M~Notes~@s50@";

// Reads the song the entry in the buffer names into the songs buffer; a clear buffer when no song
// has that number.
void readSongOfEntry() {
  // An entry whose song number is outside 1..kMax gets a clear songs buffer without any read.
  MUS.ID = PLA.ID > 0 && PLA.ID <= MUS.ID.kMax ? PLA.ID.get() : 0;
  if (MUS.ID == 0 || !Cantorix.get(Cantorix.KeyID)) MUS.clear();
}

// On success the found song is left in the songs buffer; an id out of range is refused without a
// read.
bool songExists(qint64 id) {
  if (id <= 0 || id > MUS.ID.kMax) return false;
  MUS.ID = id;
  return Cantorix.get(Cantorix.KeyID).ok();
}

}  // namespace

void PlaylistEntries::declare(rt::Window& w, int tab) {
  using K = rt::ControlKind;
  w.add({.kind = K::List,
         .number = kList,
         .rect = {16, 72, 470, 232},
         .parent = tab,
         .status = "Browsing Records"});
  DeclareMoveButtons(w, kMoveButtons, {496, 72, 42, 26}, tab);
  const struct {
    int number;
    const char* text;
    const char* tip;
  } buttons[] = {{kChart, "Char&t", "Copy the current chart order into the last week column"},
                 {kAdd, "&Add", ""},
                 {kChange, "&Change", ""},
                 {kDelete, "&Delete", ""}};
  int y = 144;
  for (const auto& b : buttons) {
    w.add({.kind = K::Button,
           .number = b.number,
           .text = b.text,
           .rect = {496, y, 88, 28},
           .tip = b.tip,
           .parent = tab});
    y += 34;
  }
  w.add({.kind = K::Prompt,
         .number = kTotalPrompt,
         .text = "Total Time:",
         .rect = {16, 312, 76, 22},
         .parent = tab});
  w.add({.kind = K::String, .number = kTotal, .rect = {94, 312, 90, 22}, .parent = tab});
  w.add({.kind = K::String,
         .number = kHint,
         .text = "Drag from the \"Songs\" window and drop on the Playlist",
         .rect = {196, 312, 390, 22},
         .parent = tab});
}

// playlist_ is bound by name to the browse's reset expression, so the Browse filters on its
// current value.
PlaylistEntries::PlaylistEntries(rt::Window& w, qint32 playlist) : window_(w) {
  playlist_ = playlist;
  rt::ListBox& list = *window_.control(kList)->list();
  list.setFormat(RestoreListLayout(kProcedure, kListName, kDesignedFormat));
  window_.control(kList)->acceptDrops("Songs");
  browse_ = std::make_unique<Browse>(
      window_, kList, 0, PlaylistDetails,
      std::vector<BrowseTab>{{0, &PlaylistDetails.KeyPlaylistID,
                              "PLA:PlaylistID = BRW1::Sort1:Reset:PLD:PlaylistID", &playlist_}},
      BrowseButtons{.add = kAdd, .change = kChange, .remove = kDelete});
  browse_->names().bind(PLA);
  browse_->names().bind("BRW1::Sort1:Reset:PLD:PlaylistID", playlist_);
  // Reading the song for each row is what lets the Artist, Title and Time columns come from MUS.
  browse_->setRowPreparation(readSongOfEntry);
  browse_->setColumns({[] { return PLA.PlaylistSeq.value(); }, [] { return MUS.Artist.value(); },
                       [] { return MUS.Title.value(); }, [] { return MUS.Time.value(); },
                       [] { return PLA.PlaylistNotes.value(); }});
  browse_->setLocatorMode(LocatorMode::Step);
  browse_->setRowButtons({kChange, kDelete});
  browse_->setPopup({{"&Add", kAdd}, {"&Change", kChange, true}, {"&Delete", kDelete, true}});
  browse_->start();
  showTotalTime();
}

PlaylistEntries::~PlaylistEntries() = default;

void PlaylistEntries::saveLayout() {
  SaveListLayout(kProcedure, kListName, window_.control(kList)->list()->format());
}

void PlaylistEntries::refresh(files::Position pos) {
  if (pos)
    browse_->reloadOn(pos);
  else
    browse_->reload();
  showTotalTime();
}

// The songs' times added up in hundredths of a second; a sum of a day or more shows its hours in
// full ("27:03:15").
void PlaylistEntries::showTotalTime() {
  qint64 total = 0;
  // QUICKSCAN is switched off again after the loop, so nothing may leave the loop early.
  PlaylistDetails.sendOption("QUICKSCAN=on");
  PLA.clear();
  PLA.PlaylistID = playlist_.get();
  // With only PlaylistID set, the scan starts at the playlist's first entry and stops at the first
  // entry of another playlist or at the end of the file.
  PlaylistDetails.setFrom(PlaylistDetails.KeyPlaylistID);
  files::Status s;
  while ((s = PlaylistDetails.next()) && PLA.PlaylistID == playlist_) {
    readSongOfEntry();
    // Times are stored one above their hundredths: 18001 (3:00) and 6001 (1:00) add 18000 + 6000 =
    // 24000, shown as 24001, which is 4:00.
    if (MUS.Time > 0) total += MUS.Time - 1;
  }
  PlaylistDetails.sendOption("QUICKSCAN=off");
  // Reaching the end of the file is normal; any other failure is reported, and the time summed so
  // far is still shown.
  if (!s && s.code != files::kNoRecord)
    StandardMessage(msg::kRecordRetrievalError, {.file = PlaylistDetails.label(), .error = s});
  // A time is kept one above its hundredths, so that 0 can mean none.
  window_.control(kTotal)->setText(total > 0 ? pic::format(qlonglong(total + 1), "@t4") : QString());
}

bool PlaylistEntries::handle(const rt::Event& e) {
  // A drop is taken before the Browse sees the event.
  if (e.kind == rt::EventKind::Drop && e.control == kList) {
    drop(e.data);
    return true;
  }
  if (browse_->handle(e)) return true;
  if (e.kind != rt::EventKind::Accepted) return false;
  switch (e.control) {
    case kAdd:
      add();
      break;
    case kChange:
      change();
      break;
    case kDelete:
      remove();
      break;
    case kUp:
    case kTop:
    case kDown:
    case kBottom:
      move(e.control);
      break;
    case kChart:
      UpdateChart();
      refresh();
      break;
    default:
      return false;
  }
  return true;
}

// A song dragged from a song list is appended to the playlist, as often as it is dropped. A drop
// that names no song (one deleted meanwhile) is not taken: an entry must name a song that exists.
void PlaylistEntries::drop(const QString& offered) {
  bool isNumber = false;
  // The dropped text is a song number; " 42 " parses as 42, while anything not a whole number is
  // ignored.
  const qint64 id = offered.trimmed().toLongLong(&isNumber);
  if (!isNumber || !songExists(id)) return;
  PLA.clear();
  PLA.PlaylistID = playlist_.get();
  PLA.ID = id;
  if (NumberAndAdd(PlaylistDetails)) refresh(PlaylistDetails.position());
}

// The new entry comes to stand after the one highlighted now (first on an empty list).
void PlaylistEntries::add() {
  // The number of the highlighted entry, or 0 when nothing is selected, so that the new entry goes
  // first.
  const qint64 after = browse_->readSelected() ? PLA.PlaylistSeq.get() : 0;
  PLA.clear();
  PLA.PlaylistID = playlist_.get();
  GlobalRequest = InsertRecord;
  UpdatePlaylistDetails();
  if (GlobalResponse != RequestCompleted) {
    refresh();
    return;
  }
  const files::Position added = PlaylistDetails.position();
  // If seq 3 is highlighted and the form numbered the new entry 8, it is moved up to stand at 4;
  // if it is already 4, nothing moves.
  if (PLA.PlaylistSeq != after + 1) MoveEntry(SwapKind::AfterInsert, after);
  refresh(added);
}

void PlaylistEntries::change() {
  if (!browse_->readSelected()) return;
  GlobalRequest = ChangeRecord;
  UpdatePlaylistDetails();
  // When the form was not completed, the list reloads without a position.
  refresh(GlobalResponse == RequestCompleted ? PlaylistDetails.position() : 0);
}

void PlaylistEntries::remove() {
  if (!browse_->readSelected()) return;
  // The number is kept before the form runs, because CloseGap needs the number the deleted entry
  // had; an entry numbered 0 leaves no gap to close.
  const qint64 seq = PLA.PlaylistSeq;
  GlobalRequest = DeleteRecord;
  UpdatePlaylistDetails();
  if (GlobalResponse == RequestCompleted && seq > 0) CloseGap(playlist_, seq);
  refresh();
}

void PlaylistEntries::move(int button) {
  if (!browse_->readSelected()) return;
  // The position follows the moved record, so the reloaded list shows it at its new place.
  const files::Position moving = PlaylistDetails.position();
  // kindOf is dereferenced unchecked; handle calls move only for the four move buttons.
  MoveEntry(*kMoveButtons.kindOf(button));
  refresh(moving);
}
