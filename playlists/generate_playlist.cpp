// GeneratePlaylist: a new playlist of songs drawn at random ("Generate Play List"): how many, the
// release dates and the category they must have, and a weighting towards songs added or released
// lately or long ago. The songs are drawn first; the playlist and its entries are then added in one
// transaction, so that they appear together or not at all.
#include <QString>
#include <vector>

#include "platform/files/transaction.h"
#include "platform/picture/day_numbers.h"
#include "platform/runtime/control.h"
#include "platform/runtime/message.h"
#include "platform/runtime/window.h"
#include "playlists/playlists.h"
#include "playlists/song_draw.h"
#include "songs/lookup_lists.h"
#include "storage/file_scope.h"
#include "storage/integrity.h"
#include "storage/messages.h"
#include "storage/records.h"
#include "storage/requests.h"
#include "storage/window_layout.h"

namespace {

enum Control {
  kSize = 1,
  kStart,
  kEnd,
  kCategory,
  kWeighting,
  kOk,
  kCancel,
  kRadios = 10,         // the weightings' radios, in the order of kWeightings
  kPromptOffset = 100,  // a field's prompt has the field's number plus this
};

constexpr int kLargestSize = 99;

const std::pair<const char*, Weighting> kWeightings[] = {{"No Weighting", Weighting::None},
                                                         {"Recent Addition", Weighting::RecentAddition},
                                                         {"Recent Release", Weighting::RecentRelease},
                                                         {"Older Addition", Weighting::OlderAddition},
                                                         {"Older Release", Weighting::OlderRelease}};

// What the user asks for; all empty each time the window opens.
struct Inputs {
  files::Byte size;
  files::Long start, end;
  // As long as a category's name, so that every category can be named.
  files::String<30> category;
  files::String<20> weighting;
};

void declare(rt::Window& w, Inputs& in) {
  using K = rt::ControlKind;
  const struct {
    int number;
    const char* prompt;
    K kind;
    files::Field* variable;
    const char* picture;
    int width;
  } fields[] = {{kSize, "Play List Size (Number of Songs):", K::Entry, &in.size, "@n2", 50},
                {kStart, "Starting Release Date:", K::Entry, &in.start, "@d17", 120},
                {kEnd, "Ending Release Date:", K::Entry, &in.end, "@d17", 120},
                {kCategory, "Category (Blank for All):", K::Combo, &in.category, "@s30", 190}};
  int y = 16;
  for (const auto& f : fields) {
    w.add({.kind = K::Prompt,
           .number = f.number + kPromptOffset,
           .text = f.prompt,
           .rect = {16, y + 2, 210, 22}});
    w.add({.kind = f.kind, .number = f.number, .rect = {230, y, f.width, 24}, .picture = f.picture})
        .use(*f.variable);
    y += 32;
  }
  w.add({.kind = K::Option, .number = kWeighting, .text = "Weighting", .rect = {16, y, 404, 76}})
      .use(in.weighting);
  int n = 0;
  for (const auto& [text, weighting] : kWeightings) {
    w.add({.kind = K::Radio,
           .number = kRadios + n,
           .text = text,
           .rect = {28 + 132 * (n % 3), y + 22 + 26 * (n / 3), 128, 22},
           .parent = kWeighting});
    ++n;
  }
  y += 88;
  w.add({.kind = K::Button, .number = kOk, .text = "&Ok", .rect = {244, y, 84, 28}, .flags = rt::kDefault});
  w.add({.kind = K::Button, .number = kCancel, .text = "Cancel", .rect = {336, y, 84, 28}});
}

Weighting weightingOf(const QString& text) {
  for (const auto& [name, weighting] : kWeightings)
    if (text == name) return weighting;
  return Weighting::None;  // none chosen
}

// The category box takes a name as the list spells it; a name the list does not have keeps the
// cursor in the box.
bool acceptCategory(rt::Window& w, const LookupLists& lists, files::Field& category) {
  rt::Control& box = *w.control(kCategory);
  box.update();
  const QString typed = category.value().toString().trimmed();
  if (typed.isEmpty()) return true;
  if (const std::optional<qint64> id = lists.categoryNamed(typed)) {
    category.setValue(lists.nameOf(*id));
    box.display();
    return true;
  }
  box.setFocus();
  return false;
}

void reportAddError(const files::Status& s, const QString& file) {
  rt::message(
      QString("There was an error (%1 - %2) adding to the %3 file").arg(s.code).arg(s.text.trimmed(), file),
      "Error", rt::Icon::Exclamation);
}

// Puts the new playlist in the buffer: one above the highest number, or 1; described as "Play List
// #" and its number; one higher again while another playlist has that number or that description.
files::Status numberNewPlaylist() {
  PlaylistMaster.set(PlaylistMaster.KeyPlaylistID);
  const files::Status last = PlaylistMaster.previous();
  if (!last && last.code != files::kNoRecord) return last;
  for (qint32 id = last ? PLD.PlaylistID + 1 : 1;; ++id) {
    const auto prepare = [id] {
      PLD.clear();
      PLD.PlaylistID = id;
      PLD.PlaylistDescription = QString("Play List #%1").arg(id);
    };
    bool taken = false;
    for (const files::Key* key : {&PlaylistMaster.KeyPlaylistID, &PlaylistMaster.KeyPlaylistDescription}) {
      prepare();
      const files::Status found = PlaylistMaster.get(*key);
      if (found.code != files::kRecordNotFound && !found) return found;
      taken = taken || found;
    }
    if (taken) continue;
    prepare();
    PLD.LastEditDate = pic::today();
    return files::Status::success();
  }
}

// Adds the new playlist and an entry for each song, all or nothing. A failure is reported after
// everything was undone, so that nothing waits on the user inside the transaction.
bool addPlaylist(const std::vector<qint32>& songs) {
  if (const files::Status s = files::beginTransaction(kIntegrityWaitMs, {&PlaylistMaster, &PlaylistDetails});
      !s) {
    StandardMessage(msg::kTransactionFramingError,
                    {.file = PlaylistMaster.label(), .action = "Update", .error = s});
    return false;
  }
  const auto fail = [](const files::Status& s, const QString& file) {
    files::rollback();
    reportAddError(s, file);
    return false;
  };
  if (const files::Status s = numberNewPlaylist(); !s) {
    files::rollback();
    StandardMessage(msg::kRecordRetrievalError, {.file = PlaylistMaster.label(), .error = s});
    return false;
  }
  if (const files::Status s = PlaylistMaster.add(); !s) return fail(s, "Play List Master");
  for (size_t i = 0; i < songs.size(); ++i) {
    PLA.clear();
    PLA.PlaylistID = PLD.PlaylistID.get();
    PLA.PlaylistSeq = qint64(i) + 1;
    PLA.ID = songs[i];
    if (const files::Status s = PlaylistDetails.add(); !s) return fail(s, "Play List Details");
  }
  if (const files::Status s = files::commit(); !s) {  // a failed commit is rolled back
    reportAddError(s, "Play List Details");
    return false;
  }
  return true;
}

// "&Ok": true when the window is done (the playlist made, or no songs to draw from).
bool generate(rt::Window& w, Inputs& in, const LookupLists& lists, bool* made) {
  if (!w.update() || !acceptCategory(w, lists, in.category)) return false;
  if (in.size > kLargestSize) {
    StandardMessage(msg::kRangeError,
                    {.field = "Play List Size", .range = QString("0 and %1").arg(kLargestSize)});
    w.control(kSize)->setFocus();
    return false;
  }
  if (Cantorix.records() == 0) {
    rt::message("There are no songs to select from", "Error", rt::Icon::Exclamation);
    return true;
  }
  DrawRules rules{
      .size = in.size, .startDate = in.start, .endDate = in.end, .weighting = weightingOf(in.weighting)};
  if (!in.category.isBlank()) rules.category = lists.categoryNamed(in.category);
  const std::optional<std::vector<qint32>> songs = DrawSongs(rules);
  *made = songs && addPlaylist(*songs);
  return *made;
}

}  // namespace

void GeneratePlaylist() {
  bool made = false;
  {
    const FileScope files({&Categories, &Media, &Cantorix, &PlaylistMaster, &PlaylistDetails});
    LookupLists lists;
    if (files && lists.fill()) {
      Inputs in;
      rt::Window w({.title = "Generate Play List", .size = {436, 260}});
      declare(w, in);
      w.open();
      RestoreWindowPosition(w, "GeneratePlaylist");
      ApplyDateFormat(w);
      w.control(kCategory)->setItems(lists.categoryNames());
      w.display();
      w.control(kSize)->setFocus();
      while (w.accept()) {
        const rt::Event& e = w.event();
        if (e.kind != rt::EventKind::Accepted) continue;
        if (e.control == kCategory) acceptCategory(w, lists, in.category);
        if ((e.control == kOk && generate(w, in, lists, &made)) || e.control == kCancel)
          w.post(rt::EventKind::CloseWindow);
      }
      SaveWindowPosition(w, "GeneratePlaylist");
      w.close();
    }
  }
  // Set with no wait since the window closed: the response is this caller's.
  GlobalResponse = made ? RequestCompleted : RequestCancelled;
}
