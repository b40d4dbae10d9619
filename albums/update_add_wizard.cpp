// UpdateAddWizardNoArtist and UpdateAddWizard: the track forms of the add wizards, for an album by
// one artist and for a compilation (where each track names its own artist). They add, change and
// delete one scratch row of the wizard whose number `ThreadInstance` holds.
#include <vector>

#include "albums/add_wizard.h"
#include "platform/runtime/control.h"
#include "platform/runtime/window.h"
#include "songs/song_texts.h"
#include "storage/form.h"
#include "storage/records.h"
#include "storage/requests.h"

namespace {

// A field's prompt is numbered as its field plus kPromptOffset: the Title prompt is 101 and the
// Artist prompt 104.
enum Control { kTitle = 1, kTime, kTrack, kArtist, kOk = 10, kCancel, kPromptOffset = 100 };

// Lays the fields out in rows of 30 units from y 12, with the buttons below the last row: three
// rows leave y at 102 and the buttons at 108 to 138, inside the 142-high window; the artist's
// fourth row pushes them to 138 to 168, inside 172.
void declare(rt::Window& w, bool withArtist) {
  using K = rt::ControlKind;
  struct Entry {
    int number;
    const char* prompt;
    files::Field* variable;
    const char* picture;
    int width;
  };
  std::vector<Entry> entries = {{kTitle, "&Title:", &AW.Title, "@s30", 260},
                                {kTime, "T&ime:", &AW.Time, "@t4b", 90},
                                {kTrack, "Track:", &AW.Track, "@n3", 50}};
  if (withArtist) entries.push_back({kArtist, "&Artist:", &AW.Artist, "@s30", 260});
  int y = 12;
  for (const Entry& e : entries) {
    w.add({.kind = K::Prompt,
           .number = e.number + kPromptOffset,
           .text = e.prompt,
           .rect = {12, y + 2, 70, 22}});
    w.add({.kind = K::Entry, .number = e.number, .rect = {86, y, e.width, 24}, .picture = e.picture})
        .use(*e.variable);
    y += 30;
  }
  w.add(
      {.kind = K::Button, .number = kOk, .text = "&Ok", .rect = {160, y + 6, 90, 30}, .flags = rt::kDefault});
  w.add({.kind = K::Button, .number = kCancel, .text = "Cancel", .rect = {256, y + 6, 90, 30}});
}

// A time above two hours was typed as minutes and seconds, as in the song form.
void acceptTime(rt::Window& w) {
  // Only a converted time is written back and redisplayed; a time the function returns unchanged
  // changes nothing.
  const qint32 time = TypedPlayingTime(AW.Time);
  if (time == AW.Time) return;
  AW.Time = time;
  w.control(kTime)->display();
}

void edit(Form& form, bool withArtist) {
  if (form.isDelete()) {
    form.erase();  // without the window
    return;
  }
  if (form.isInsert()) {
    // A new row belongs to the wizard in ThreadInstance, on side "0"; when no number can be given,
    // the window is never opened.
    AW.Instance = ThreadInstance.get();
    AW.Side = "0";
    if (!form.number()) return;
  }
  form.remember();
  rt::Window& w = form.window(
      {.title = "Tracks", .size = {358, withArtist ? 172 : 142}, .kind = rt::WindowKind::Document});
  declare(w, withArtist);
  // Artist is a ditto field even on the form without an artist control.
  form.setDittoFields({&AW.Title, &AW.Time, &AW.Track, &AW.Artist});
  form.show();
  w.setTitle(form.isInsert() ? QString("Track Will Be Added  (New)")
                             : "Track Will Be Changed  (" + QString::number(AW.Track.get()) + ")");
  w.alert(Qt::Key_Escape);
  w.display();
  w.control(kTitle)->setFocus();
  while (w.accept()) {
    const rt::Event& e = w.event();
    if (form.handle(e)) continue;
    if (e.kind == rt::EventKind::AlertKey && e.key == Qt::Key_Escape) {
      // Escape counts as Cancel, so LastButton tells the caller which way the window closed.
      LastButton = "Cancel";
      w.post(rt::EventKind::CloseWindow);
      continue;
    }
    if (e.kind != rt::EventKind::Accepted) continue;
    if (e.control == kTime) {
      acceptTime(w);
    } else if (e.control == kCancel) {
      LastButton = "Cancel";
      w.post(rt::EventKind::CloseWindow);
    } else if (e.control == kOk) {
      LastButton = "OK";
      // A failing update keeps the window open; the time is accepted again because OK can arrive
      // without the time control's own accept.
      if (!w.update()) continue;
      acceptTime(w);
      // Only an outcome of Stay keeps the window open for more input.
      if (form.complete(kTitle) != Form::Outcome::Stay) w.post(rt::EventKind::CloseWindow);
    }
  }
}

void run(const char* procedure, bool withArtist) {
  // Cleared first, so a form that never opens its window leaves it empty rather than holding the
  // previous answer.
  LastButton = QString();
  Form form(AddWizard, procedure, {&AddWizard});
  if (form) edit(form, withArtist);
}

}  // namespace

void UpdateAddWizardNoArtist() {
  run("UpdateAddWizardNoArtist", false);
}

void UpdateAddWizard() {
  run("UpdateAddWizard", true);
}
