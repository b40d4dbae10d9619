// UpdatePlaylistDetails: the form of one entry of a playlist: its song, picked from the song list,
// and its notes. A new entry is numbered after the playlist's last one and added before the window
// opens; the playlist form moves it to its place afterwards.
#include <tuple>

#include "albums/albums.h"
#include "platform/runtime/window.h"
#include "playlists/playlists.h"
#include "storage/form.h"
#include "storage/records.h"
#include "storage/requests.h"

namespace {

enum Control {
  kSheet = 1,
  kTabGeneral,
  kNotes,
  kSelectSong,
  kArtist,
  kTitle,
  kOk,
  kCancel,
  kPromptOffset = 100,  // a field's prompt has the field's number plus this
};

void declare(rt::Window& w, files::Field& artist, files::Field& title) {
  using K = rt::ControlKind;
  w.add({.kind = K::Sheet, .number = kSheet, .rect = {6, 6, 428, 150}});
  w.add({.kind = K::Tab, .number = kTabGeneral, .text = "General", .parent = kSheet});
  // The notes take what is stored of them: 40 characters.
  w.add({.kind = K::Prompt,
         .number = kNotes + kPromptOffset,
         .text = "&Playlist Notes:",
         .rect = {16, 42, 110, 24},
         .parent = kTabGeneral});
  w.add({.kind = K::Entry,
         .number = kNotes,
         .rect = {130, 40, 290, 24},
         .tip = "Playlist Notes",
         .picture = "@s40",
         .parent = kTabGeneral})
      .use(PLA.PlaylistNotes);
  w.add({.kind = K::Button,
         .number = kSelectSong,
         .text = "&Select Song",
         .rect = {130, 72, 110, 26},
         .parent = kTabGeneral});
  for (const auto& [n, prompt, variable, y] :
       {std::tuple<int, const char*, files::Field*, int>{kArtist, "&Artist:", &artist, 106},
        {kTitle, "&Title:", &title, 130}}) {
    w.add({.kind = K::Prompt,
           .number = n + kPromptOffset,
           .text = prompt,
           .rect = {16, y, 110, 22},
           .parent = kTabGeneral});
    w.add({.kind = K::String,
           .number = n,
           .rect = {130, y, 290, 22},
           .picture = "@s50",
           .parent = kTabGeneral})
        .use(*variable);
  }
  w.add({.kind = K::Button, .number = kOk, .text = "&Ok", .rect = {250, 164, 88, 28}, .flags = rt::kDefault});
  w.add({.kind = K::Button, .number = kCancel, .text = "Cancel", .rect = {346, 164, 88, 28}});
}

// The artist and title of the entry's song, looked up afresh; blank when no song has its number.
void showSong(rt::Window& w, files::Field& artist, files::Field& title) {
  const bool found = PLA.ID > 0 && PLA.ID <= MUS.ID.kMax && [] {
    MUS.ID = PLA.ID.get();
    return Cantorix.get(Cantorix.KeyID).ok();
  }();
  artist.setValue(found ? MUS.Artist.value() : QVariant(QString()));
  title.setValue(found ? MUS.Title.value() : QVariant(QString()));
  w.display();
}

void selectSong(rt::Window& w) {
  if (!w.update()) return;
  GlobalRequest = SelectRecord;
  SelectFileNumber();
  if (GlobalResponse == RequestCompleted) PLA.ID = MUS.ID.get();
}

void edit(Form& form) {
  if (form.isDelete()) {
    form.erase();  // without the window
    return;
  }
  if (form.isInsert() && !form.number()) return;
  form.remember();
  form.setDittoFields({&PLA.PlaylistNotes});
  files::String<50> artist, title;
  rt::Window& w = form.window({.title = "Update the PlaylistDetails File", .size = {440, 200}});
  declare(w, artist, title);
  form.show();
  w.setTitle(form.isInsert() ? "Adding a Playlist Detail" : "Changing a Playlist Detail");
  showSong(w, artist, title);
  w.control(kNotes)->setFocus();

  while (w.accept()) {
    const rt::Event& e = w.event();
    if (form.handle(e) || e.kind != rt::EventKind::Accepted) continue;
    if (e.control == kSelectSong) {
      selectSong(w);
      showSong(w, artist, title);
    } else if (e.control == kCancel) {
      w.post(rt::EventKind::CloseWindow);
    } else if (e.control == kOk && w.update()) {
      const Form::Outcome o = form.complete(kNotes);
      if (o == Form::Outcome::Stay)
        showSong(w, artist, title);
      else
        w.post(rt::EventKind::CloseWindow);
    }
  }
}

}  // namespace

void UpdatePlaylistDetails() {
  Form form(PlaylistDetails, "UpdatePlaylistDetails", {&PlaylistDetails, &Cantorix});
  if (form) edit(form);
}
