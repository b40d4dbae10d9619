#include "albums/album_songs.h"

#include <vector>

#include "albums/assign_songs.h"
#include "albums/move_buttons.h"
#include "albums/swap_move.h"
#include "platform/runtime/control.h"
#include "platform/runtime/list_box.h"
#include "platform/runtime/list_format.h"
#include "platform/runtime/message.h"
#include "songs/song_texts.h"
#include "songs/songs.h"
#include "storage/integrity.h"
#include "storage/messages.h"
#include "storage/records.h"
#include "storage/requests.h"
#include "storage/settings.h"
#include "storage/window_layout.h"

namespace {

enum Control {
  kList = 301,
  kAdd,
  kCopy,
  kChange,
  kDelete,
  kEditAll,
  kUp,
  kTop,
  kDown,
  kBottom,
  kSidePrompt,
  kSide,
  kReassign,
};

const char* const kListName = "Browse:2";
const MoveButtons kMoveButtons{kUp, kTop, kDown, kBottom};

// What the album form and the album wizard each make of the songs.
struct Place {
  const char* procedure;
  const char* format;  // the list's designed format
  // The list shows only the songs of the current side, and "Edit All Son&gs" starts at that side.
  bool oneSide;
  const char *add, *copy, *change, *remove;
  int top;  // where the list begins
};

const Place kForm{
    "UpdateAlbum",
    "[10R|M@p(<)pb@14R|M@n3@](24)|M~Track~70L(2)|M~Artist~@s30@90L(2)|M~Title~@s30@24R(2)|M~Time~C(0)@s8@"
    "40L(2)|M~Media~@s20@40L(2)|M~File Number~@s20@40R(2)|M~Release Date~C(0)@d17b@20R(2)|M~BPM~C(0)@n_4b@"
    "40L(2)|M~In/Out~@s20@",
    false,
    "&Add",
    "Cop&y",
    "&Change",
    "&Delete",
    40};
const Place kWizard{
    "AlbumWizard",
    "[10R|M@p(<)pb@14R|M@n3@](24)|M~Track~80L(2)|M~Artist~@s30@100L(2)|M~Title~@s30@24R(2)|M~Time~C(0)@s8@"
    "40R(2)|M~Release Date~C(0)@d17b@20R(2)|M~BPM~C(0)@n_4b@40L(2)|M~In/Out~@s20@",
    true,
    "Add",
    "Copy",
    "Edit",
    "Delete",
    70};

const Place& placeOf(AlbumSongsPlace p) {
  return p == AlbumSongsPlace::AlbumForm ? kForm : kWizard;
}

// Reads the song of `id` into the buffer; false when there is none.
bool songNumbered(qint32 id) {
  MUS.ID = id;
  return Cantorix.get(Cantorix.KeyID).ok();
}

// Whether a song has the number `id`, read through the second declaration of the songs file so
// that the song in hand stays in the buffer.
bool songNumberTaken(qint32 id) {
  A_S.ID = id;
  return A_Songs.get(A_Songs.KeyID).ok();
}

// Whether the album of that number is in the file, the album buffer left as it was.
bool albumExists(qint32 id) {
  if (id == 0) return false;
  const files::Record::Snapshot kept = ALB.snapshot();
  ALB.AlbumID = id;
  const bool found = Album.get(Album.KeyAlbumID).ok();
  ALB.restore(kept);
  return found;
}

// The positions of the album's songs, by side and track.
std::vector<files::Position> songsOf(qint32 album) {
  std::vector<files::Position> out;
  MUS.clear();
  MUS.AlbumID = album;
  Cantorix.setFrom(Cantorix.KeyAlbumID);
  while (Cantorix.next() && MUS.AlbumID == album)
    out.push_back(Cantorix.position());
  return out;
}

}  // namespace

void AlbumSongs::declare(rt::Window& w, int tab, AlbumSongsPlace where) {
  using K = rt::ControlKind;
  const Place& place = placeOf(where);
  const int top = place.top, height = where == AlbumSongsPlace::AlbumForm ? 244 : 252;
  w.add({.kind = K::List, .number = kList, .rect = {14, top, 430, height}, .parent = tab});
  const std::pair<int, const char*> buttons[] = {{kAdd, place.add},
                                                 {kCopy, place.copy},
                                                 {kChange, place.change},
                                                 {kDelete, place.remove},
                                                 {kEditAll, "Edit All Son&gs"}};
  int y = top;
  for (const auto& [n, text] : buttons) {
    w.add({.kind = K::Button, .number = n, .text = text, .rect = {452, y, 94, 28}, .parent = tab});
    y += 32;
  }
  w.control(kCopy)->setTip("Copy record");
  DeclareMoveButtons(w, kMoveButtons, {452, y + 6, 44, 26}, tab);
  // The wizard chooses the side on a step of its own and assigns no songs.
  if (where == AlbumSongsPlace::AlbumWizard) return;
  w.add({.kind = K::Prompt,
         .number = kSidePrompt,
         .text = "Side/Disc:",
         .rect = {190, 296, 70, 22},
         .parent = tab});
  w.add({.kind = K::Spin, .number = kSide, .rect = {262, 294, 56, 24}, .picture = "@n2b", .parent = tab})
      .use(GLO::Side);
  w.add({.kind = K::Button,
         .number = kReassign,
         .text = "Re-assign Songs",
         .rect = {330, 292, 114, 28},
         .parent = tab});
}

AlbumSongs::AlbumSongs(rt::Window& w, AlbumSongsPlace where, bool newAlbum)
    : window_(w), procedure_(placeOf(where).procedure), oneSide_(placeOf(where).oneSide) {
  rt::ListBox& list = *window_.control(kList)->list();
  const QString designed = rt::replaceDatePictures(placeOf(where).format, Pref::DateFormat.str());
  list.setFormat(RestoreListLayout(procedure_, kListName, designed));
  window_.control(kList)->acceptDrops("Songs");
  albumId_ = ALB.AlbumID.get();
  // A new album owns no songs; any that already carry its number lost their album long ago, and
  // keep no album if this one is given up.
  if (newAlbum)
    for (files::Position pos : songsOf(albumId_))
      if (Cantorix.get(pos)) movedIn_.emplace(MUS.ID, 0);

  QString range = "MUS:AlbumID = BRW2::Sort1:Reset:ALB:AlbumID";
  if (oneSide_) range += " AND (MUS:Side=GLO:Side)";
  browse_ = std::make_unique<Browse>(window_, kList, 0, Cantorix,
                                     std::vector<BrowseTab>{{0, &Cantorix.KeyAlbumID, range, &albumId_}},
                                     BrowseButtons{.add = kAdd, .change = kChange, .remove = kDelete});
  browse_->names().bind(MUS);
  browse_->names().bind(ALB);
  browse_->names().bind("BRW2::Sort1:Reset:ALB:AlbumID", albumId_);
  browse_->names().bind("GLO:Side", GLO::Side);
  std::vector<std::function<QVariant()>> columns = {
      [] { return MUS.Side.value(); }, [] { return MUS.TrackNumber.value(); },
      [] { return MUS.Artist.value(); }, [] { return QVariant(SongDisplayTitle()); },
      [] { return QVariant(SongTimeText(MUS.Time)); }};
  if (where == AlbumSongsPlace::AlbumForm) {
    columns.push_back([] { return MUS.Media.value(); });
    columns.push_back([] { return MUS.FileNumber.value(); });
  }
  columns.push_back([] { return MUS.ReleaseDate.value(); });
  columns.push_back([] { return MUS.BeatsPerMinute.value(); });
  columns.push_back([] { return MUS.InOut.value(); });
  browse_->setColumns(std::move(columns));
  browse_->setDragSource("Songs", [] { return QString::number(MUS.ID); });
  const Place& place = placeOf(where);
  browse_->setPopup({{place.add, kAdd},
                     {place.change, kChange, true},
                     {place.remove, kDelete, true},
                     {"-"},
                     {place.copy, kCopy, true}});
  browse_->start();
  updateButtons();
}

AlbumSongs::~AlbumSongs() = default;

void AlbumSongs::saveLayout() {
  SaveListLayout(procedure_, kListName, window_.control(kList)->list()->format());
}

void AlbumSongs::sideChanged() {
  browse_->rangeChanged();
  updateButtons();
}

void AlbumSongs::refill() {
  if (albumId_ != ALB.AlbumID) {
    albumId_ = ALB.AlbumID.get();
    browse_->rangeChanged();
  } else {
    browse_->reload();
  }
  updateButtons();
}

void AlbumSongs::updateButtons() {
  const bool any = !browse_->isEmpty();
  for (int n : {kCopy, kChange, kDelete})
    window_.control(n)->setEnabled(any);
}

bool AlbumSongs::handle(const rt::Event& e) {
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
    case kCopy:
      callSongForm(SelectRecord);
      break;
    case kChange:
      callSongForm(ChangeRecord);
      break;
    case kDelete:
      remove();
      break;
    case kEditAll:
      editAll();
      break;
    case kUp:
    case kTop:
    case kDown:
    case kBottom:
      move(e.control);
      break;
    case kReassign:
      AssignSongsToAlbum([this](qint32 song, qint32 previous) { movedIn(song, previous); });
      refill();
      break;
    case kSide:
      break;  // the side the next songs get: nothing else to do
    default:
      return false;
  }
  return true;
}

void AlbumSongs::callSongForm(int request) {
  if (!browse_->readSelected()) return;
  GlobalRequest = request;
  UpdateSong();
  if (GlobalResponse == RequestCompleted)
    browse_->reloadOn(Cantorix.position());
  else
    browse_->reload();
  updateButtons();
}

void AlbumSongs::add() {
  // The new song comes to stand after the one highlighted now.
  const qint64 floor = browse_->readSelected() ? MUS.TrackNumber.get() : 0;
  MUS.clear();
  MUS.AlbumID = albumId_.get();
  GlobalRequest = InsertRecord;
  UpdateSong();
  if (GlobalResponse != RequestCompleted) {
    browse_->reload();
    return;
  }
  const files::Position added = Cantorix.position();
  if (MUS.TrackNumber != floor + 1 && MUS.AlbumID == albumId_)
    SwapMove(Cantorix, Cantorix.KeyAlbumID, SwapKind::AfterInsert, floor);
  browse_->reloadOn(added);
  updateButtons();
}

void AlbumSongs::remove() {
  if (!browse_->readSelected()) return;
  const qint32 side = MUS.Side, track = MUS.TrackNumber;
  GlobalRequest = DeleteRecord;
  UpdateSong();
  if (GlobalResponse == RequestCompleted && track > 0)
    RenumberRun(Cantorix, Cantorix.KeyAlbumID, albumId_.get(), side, track);
  refill();
}

void AlbumSongs::editAll() {
  // The songs as they stand now: a song the form moves to another place is not met twice.
  const qint32 firstSide = oneSide_ ? GLO::Side.get() : 0;
  for (files::Position pos : songsOf(albumId_)) {
    if (!Cantorix.get(pos) || MUS.AlbumID != albumId_ || MUS.Side < firstSide) continue;
    GlobalRequest = ChangeRecord;
    UpdateSong();
    if (LastButton.str() != "OK") break;
  }
  refill();
}

void AlbumSongs::move(int button) {
  if (!browse_->readSelected()) return;
  const files::Position moving = Cantorix.position();
  SwapMove(Cantorix, Cantorix.KeyAlbumID, *kMoveButtons.kindOf(button));
  browse_->reloadOn(moving);
}

// A song dragged from a song list becomes a song of this album: a copy under a new number, or the
// song itself when no new number can be found.
void AlbumSongs::drop(const QString& offered) {
  bool isNumber = false;
  const qint32 id = offered.trimmed().toInt(&isNumber);
  if (!isNumber || !songNumbered(id) || MUS.AlbumID == albumId_) return;
  const qint32 previous = MUS.AlbumID;
  MUS.AlbumID = albumId_.get();
  qint64 number = Cantorix.records() + 1;
  for (int attempts = 1; songNumberTaken(qint32(number)); ++attempts) {
    if (attempts > 100) {
      number = id;
      break;
    }
    number += attempts > 50 ? 3 : 1;
  }
  files::Status s;
  if (number != id) {
    MUS.ID = number;
    s = Cantorix.add();
  } else {
    s = Cantorix.put();
    if (s) movedIn(id, previous);
  }
  if (!s) rt::message("Error updating song database - " + ErrorText(s), "Error", rt::Icon::Exclamation);
  browse_->reloadOn(Cantorix.position());
  updateButtons();
}

void AlbumSongs::movedIn(qint32 songId, qint32 previousAlbum) {
  movedIn_.emplace(songId, previousAlbum);  // the first album it had counts
}

void AlbumSongs::giveBackSongs() {
  for (files::Position pos : songsOf(albumId_)) {
    if (!Cantorix.get(pos)) continue;
    const auto moved = movedIn_.find(MUS.ID);
    if (moved == movedIn_.end() && RIDelete(Cantorix)) continue;
    // A song from elsewhere, or one made here that must stay (a playlist holds it): it keeps no
    // album that is not there.
    if (!Cantorix.get(pos)) continue;
    MUS.AlbumID = moved != movedIn_.end() && albumExists(moved->second) ? moved->second : 0;
    if (const files::Status s = Cantorix.put(); !s)
      StandardMessage(msg::kUpdateOperationError, {.file = Cantorix.label(), .error = s});
  }
}
