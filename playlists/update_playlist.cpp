// UpdatePlaylist: the form of one playlist: its description, notes and entries. A new playlist is
// numbered and added when the form opens, so that entries can refer to it at once; giving it up
// takes it away again with every entry it received.
#include <optional>

#include "platform/files/held_buffers.h"
#include "platform/picture/day_numbers.h"
#include "platform/runtime/control.h"
#include "platform/runtime/message.h"
#include "platform/runtime/window.h"
#include "playlists/playlist_entries.h"
#include "playlists/playlists.h"
#include "storage/form.h"
#include "storage/integrity.h"
#include "storage/messages.h"
#include "storage/records.h"
#include "storage/requests.h"

namespace {

enum Control {
  kSheet = 1,
  kTabList = 10,
  kDescription,
  kTabNotes = 20,
  kNotes,
  kLastEdit,
  kOk = 90,
  kCancel,
  kPromptOffset = 100,  // a field's prompt has the field's number plus this
};

void declare(rt::Window& w) {
  using K = rt::ControlKind;
  w.add({.kind = K::Sheet, .number = kSheet, .rect = {6, 6, 588, 348}});
  w.add({.kind = K::Tab, .number = kTabList, .text = "Play List", .parent = kSheet});
  w.add({.kind = K::Tab, .number = kTabNotes, .text = "Notes", .parent = kSheet});
  w.add({.kind = K::Prompt,
         .number = kDescription + kPromptOffset,
         .text = "&Playlist Description:",
         .rect = {16, 42, 140, 24},
         .parent = kTabList});
  w.add({.kind = K::Entry,
         .number = kDescription,
         .rect = {160, 40, 200, 24},
         .tip = "Playlist Description",
         .picture = "@S20",
         .parent = kTabList})
      .use(PLD.PlaylistDescription);
  PlaylistEntries::declare(w, kTabList);
  w.add({.kind = K::Text, .number = kNotes, .rect = {16, 40, 568, 262}, .tip = "Notes", .parent = kTabNotes})
      .use(PLD.Notes);
  w.add({.kind = K::Prompt,
         .number = kLastEdit + kPromptOffset,
         .text = "Last Edit Date:",
         .rect = {16, 314, 110, 24},
         .parent = kTabNotes});
  w.add({.kind = K::Entry,
         .number = kLastEdit,
         .rect = {130, 312, 120, 24},
         .tip = "Last Edited",
         .picture = "@d17",
         .parent = kTabNotes})
      .use(PLD.LastEditDate);
  w.add({.kind = K::Button, .number = kOk, .text = "&Ok", .rect = {410, 362, 88, 28}, .flags = rt::kDefault});
  w.add({.kind = K::Button, .number = kCancel, .text = "Cancel", .rect = {506, 362, 88, 28}});
}

// Whether another playlist has the description in the buffer, in any letter case. The form's
// record, its place and its watch for other stations' changes are kept.
bool descriptionTaken() {
  const files::HeldBuffers held = files::HeldBuffers::take();
  const qint32 own = PLD.PlaylistID;
  const bool taken = PlaylistMaster.get(PlaylistMaster.KeyPlaylistDescription).ok() && PLD.PlaylistID != own;
  held.putBack();
  return taken;
}

class PlaylistForm {
 public:
  PlaylistForm(Form& form, rt::Window& w) : form_(form), w_(w) {}

  // Until the window closes; true when the playlist was saved.
  bool run();

 private:
  void refuse(int tab, int field) {
    w_.control(kSheet)->selectTab(tab);
    w_.control(field)->setFocus();
  }
  void ok();

  Form& form_;
  rt::Window& w_;
  bool completed_ = false;
};

bool PlaylistForm::run() {
  PlaylistEntries entries(w_, PLD.PlaylistID);
  w_.display();
  w_.control(kDescription)->setFocus();
  while (w_.accept()) {
    const rt::Event& e = w_.event();
    if (form_.handle(e) || entries.handle(e) || e.kind != rt::EventKind::Accepted) continue;
    if (e.control == kOk) ok();
    if (e.control == kCancel) w_.post(rt::EventKind::CloseWindow);
  }
  entries.saveLayout();
  return completed_;
}

void PlaylistForm::ok() {
  if (!w_.update()) return;
  PLD.LastEditDate = pic::today();
  w_.display();
  // The list of playlists is ordered by description and shows no playlist without one.
  if (PLD.PlaylistDescription.isBlank()) {
    rt::message("Please enter a description of the playlist.", "Playlist Description", rt::Icon::Exclamation);
    refuse(kTabList, kDescription);
    return;
  }
  if (descriptionTaken()) {
    StandardMessage(msg::kDuplicateKeyError, {.file = PlaylistMaster.KeyPlaylistDescription.description()});
    refuse(kTabList, kDescription);
    return;
  }
  const Form::Outcome o = form_.complete(kDescription);
  if (o == Form::Outcome::Stay) {
    w_.control(kSheet)->selectTab(kTabList);
    w_.display();
    return;
  }
  completed_ = o == Form::Outcome::Completed;
  w_.post(rt::EventKind::CloseWindow);
}

// A new playlist given up goes with its entries, all in one transaction. When that fails the
// playlist stays whole, entries and all, rather than leave entries behind that a later playlist
// of the same number would take over.
void giveUp(Form& form, files::Position playlist) {
  while (PlaylistMaster.get(playlist) && !RIDelete(PlaylistMaster))
    if (StandardMessage(msg::kDeleteRetry) != rt::kYes) break;
  form.releaseProvisional();
}

void edit(Form& form) {
  if (form.isDelete()) {
    form.erase();  // without the window: the playlist goes with its entries
    return;
  }
  if (form.isInsert() && !form.number()) return;
  const files::Position playlist = PlaylistMaster.position();
  form.remember();
  form.setDittoFields({&PLD.PlaylistDescription, &PLD.LastEditDate});
  rt::Window& w = form.window({.title = "Update Playlist", .size = {600, 398}});
  declare(w);
  form.show();
  w.setTitle(form.isInsert() ? "Adding a Playlist Record" : "Changing a Playlist Record");
  const bool saved = PlaylistForm(form, w).run();
  if (form.isInsert() && !saved) giveUp(form, playlist);
}

}  // namespace

void UpdatePlaylist() {
  Form form(PlaylistMaster, "UpdatePlaylist", {&PlaylistMaster, &PlaylistDetails, &Cantorix});
  if (form) edit(form);
}
