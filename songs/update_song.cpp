// UpdateSong: the form of one song. It adds, copies, changes and deletes songs for the browses and
// album windows, fills a new song from the album it is added to, adds a missing category on the
// spot, and attaches a saved song to its album (creating the album) when "AutoAddToAlbums" is on.
// A new song outside an album may go to an add wizard instead, as "AddMode" says.
#include <QString>
#include <map>
#include <tuple>
#include <vector>

#include "platform/picture/picture.h"
#include "platform/runtime/control.h"
#include "platform/runtime/window.h"
#include "songs/album_calls.h"
#include "songs/lookup_lists.h"
#include "songs/song_texts.h"
#include "songs/songs.h"
#include "storage/album_from_song.h"
#include "storage/form.h"
#include "storage/records.h"
#include "storage/requests.h"
#include "storage/settings.h"

namespace {

// Control numbers grouped by tab: the 10s General, 30s DJ, 50s Recording, 60s Custom, 70s Notes,
// and the 80s the footer. A prompt is its field's number plus 100, so the Artist prompt is 111.
enum Control {
  kSheet = 1,
  kTabGeneral = 10,
  kArtist,
  kTitle,
  kAlbum,
  kMedia,
  kTime,
  kFileNumber,
  kReleaseDate,
  kCategory,
  kTrack,
  kSide,
  kTabDj = 30,
  kBpm,
  kChart,
  kMix,
  kStyle,
  kRating,
  kInOut,
  kSkips,
  kDoNotPlay,
  kLive,
  kEndType,
  kSlow,
  kFast,
  kAbrupt,
  kTabRecording = 50,
  kRecording,
  kComposer,
  kPerformance,
  kTabCustom = 60,
  kUserDefined,
  kInfo1,
  kInfo2,
  kInfo3,
  kTabNotes = 70,
  kNotes,
  kSideTrack = 80,
  kDefaultFromAlbum,
  kOk,
  kCancel,
  kPromptOffset = 100,  // a field's prompt has the field's number plus this
};

// The song stores only CategoryID. This holds the name the combo edits; it is set from the lists
// before display, and AcceptCategory turns it back into a number.
files::String<30> CategoryName;  // what the category combo shows

struct Field {
  int number;
  int tab;
  const char* prompt;
  rt::ControlKind kind;
  files::Field* variable;
  const char* picture;
  int width;
};

void declare(rt::Window& w) {
  using K = rt::ControlKind;
  w.add({.kind = K::Sheet, .number = kSheet, .rect = {6, 6, 548, 330}});
  for (const auto& [n, caption] :
       std::vector<std::pair<int, const char*>>{{kTabGeneral, "&General"},
                                                {kTabDj, "DJ"},
                                                {kTabRecording, "Recording/Performance"},
                                                {kTabCustom, "Custom"},
                                                {kTabNotes, "&Notes"}})
    w.add({.kind = K::Tab, .number = n, .text = caption, .parent = kSheet});
  // Rows within a tab follow this order, with prompts at x 16 and controls at x 180.
  const Field fields[] = {
      {kArtist, kTabGeneral, "&Artist:", K::Entry, &MUS.Artist, "@s50", 360},
      {kTitle, kTabGeneral, "&Title:", K::Entry, &MUS.Title, "@s50", 360},
      {kAlbum, kTabGeneral, "&Album:", K::Entry, &MUS.Album, "@s50", 360},
      {kMedia, kTabGeneral, "&Media:", K::DropList, &MUS.Media, "@s20", 200},
      {kTime, kTabGeneral, "T&ime:", K::Entry, &MUS.Time, "@t4", 100},
      {kFileNumber, kTabGeneral, "&File Number:", K::Entry, &MUS.FileNumber, "@s20", 200},
      {kReleaseDate, kTabGeneral, "&Release Date:", K::Entry, &MUS.ReleaseDate, "@d17", 120},
      {kCategory, kTabGeneral, "&Category:", K::Combo, &CategoryName, "@s30", 240},
      {kTrack, kTabGeneral, "Track &Number:", K::Entry, &MUS.TrackNumber, "@n3", 60},
      {kSide, kTabGeneral, "Side/Disc:", K::Entry, &MUS.Side, "@n2b", 60},
      {kBpm, kTabDj, "Beats Per Minute:", K::Entry, &MUS.BeatsPerMinute, "@n_4b", 80},
      {kChart, kTabDj, "Highest Chart Number:", K::Entry, &MUS.ChartNumber, "@n3b", 60},
      {kMix, kTabDj, "Mix:", K::Entry, &MUS.Mix, "@s30", 240},
      {kStyle, kTabDj, "Style:", K::Entry, &MUS.Style, "@s30", 240},
      {kRating, kTabDj, "Rating:", K::Entry, &MUS.Rating, "@n2b", 60},
      {kInOut, kTabDj, "In/Out:", K::Entry, &MUS.InOut, "@s20", 200},
      {kUserDefined, kTabCustom, "User Defined Key Field:", K::Entry, &MUS.UserDefinedKeyField, "@s30", 240},
      {kInfo1, kTabCustom, "Additional Information 1:", K::Entry, &MUS.AdditionalInformation1, "@s80", 360},
      {kInfo2, kTabCustom, "Additional Information 2:", K::Entry, &MUS.AdditionalInformation2, "@s80", 360},
      {kInfo3, kTabCustom, "Additional Information 3:", K::Entry, &MUS.AdditionalInformation3, "@s80", 360},
  };
  std::map<int, int> row;
  for (const Field& f : fields) {
    // Each tab counts its rows separately: General runs 40, 68, 96 and on, while DJ starts again
    // at 40.
    const int y = 40 + 28 * row[f.tab]++;
    w.add({.kind = K::Prompt,
           .number = f.number + kPromptOffset,
           .text = f.prompt,
           .rect = {16, y, 160, 24},
           .parent = f.tab});
    w.add({.kind = f.kind,
           .number = f.number,
           .rect = {180, y, f.width, 24},
           .picture = f.picture,
           .parent = f.tab})
        .use(*f.variable);
  }
  w.control(kUserDefined + kPromptOffset)
      ->setTip("See File/Preferences/Customization to label this field to suit your needs");
  w.control(kUserDefined)
      ->setTip("See File/Preferences/Customization to label this field to suit your needs");
  // The check boxes continue under the six DJ entries, at y 208, 234 and 260.
  int y = 40 + 28 * row[kTabDj];
  for (const auto& [n, text, var] :
       std::vector<std::tuple<int, const char*, files::Field*>>{{kSkips, "Skips", &MUS.Skips},
                                                                {kDoNotPlay, "Do Not Play", &MUS.DoNotPlay},
                                                                {kLive, "Live", &MUS.Live}}) {
    w.add({.kind = K::Check, .number = n, .text = text, .rect = {180, y, 160, 24}, .parent = kTabDj})
        .use(*var);
    y += 26;
  }
  // The Type of Ending group sits beside the check boxes at the same height; its three radio
  // buttons start 22 lower and are 24 apart.
  w.add({.kind = K::Option,
         .number = kEndType,
         .text = "Type of Ending",
         .rect = {360, 40 + 28 * 6, 170, 100},
         .parent = kTabDj})
      .use(MUS.EndType);
  int ry = 40 + 28 * 6 + 22;
  for (const auto& [n, text] :
       std::vector<std::pair<int, const char*>>{{kSlow, "Slow"}, {kFast, "Fast"}, {kAbrupt, "Abrupt"}}) {
    w.add({.kind = K::Radio, .number = n, .text = text, .rect = {372, ry, 140, 22}, .parent = kEndType});
    ry += 24;
  }
  w.control(kEndType)->display();
  w.add({.kind = K::Prompt,
         .number = kRecording + kPromptOffset,
         .text = "Recording Information:",
         .rect = {16, 40, 200, 22},
         .parent = kTabRecording});
  w.add({.kind = K::Text, .number = kRecording, .rect = {16, 62, 516, 80}, .parent = kTabRecording})
      .use(MUS.Recording);
  w.add({.kind = K::Prompt,
         .number = kComposer + kPromptOffset,
         .text = "Composer:",
         .rect = {16, 152, 160, 24},
         .parent = kTabRecording});
  w.add({.kind = K::Entry,
         .number = kComposer,
         .rect = {180, 152, 352, 24},
         .picture = "@s80",
         .parent = kTabRecording})
      .use(MUS.Composer);
  w.add({.kind = K::Prompt,
         .number = kPerformance + kPromptOffset,
         .text = "Performance Notes:",
         .rect = {16, 184, 200, 22},
         .parent = kTabRecording});
  w.add({.kind = K::Text, .number = kPerformance, .rect = {16, 206, 516, 116}, .parent = kTabRecording})
      .use(MUS.PerformanceNotes);
  w.add({.kind = K::Text, .number = kNotes, .rect = {16, 40, 516, 284}, .parent = kTabNotes}).use(MUS.Notes);
  // Bound to no field; showSideAndTrack writes its text.
  w.add({.kind = K::String, .number = kSideTrack, .rect = {16, 342, 200, 22}});
  w.add({.kind = K::Button,
         .number = kDefaultFromAlbum,
         .text = "Default with Album Information",
         .rect = {10, 372, 240, 30}});
  w.add({.kind = K::Button, .number = kOk, .text = "&OK", .rect = {360, 372, 90, 30}, .flags = rt::kDefault});
  w.add({.kind = K::Button, .number = kCancel, .text = "Cancel", .rect = {458, 372, 90, 30}});
}

}  // namespace

namespace {

// The song's album fields from the album in the buffer: only where the song's are blank, or all.
void defaultFromAlbum(bool overwrite) {
  // Notes, file number, artist, release date and category follow the overwrite rule; album, media,
  // album number and side below are always replaced.
  const auto take = [overwrite](files::Field& song, const files::Field& album) {
    if (overwrite || song.isBlank()) song.setValue(album.value());
  };
  take(MUS.Notes, ALB.Notes);
  take(MUS.FileNumber, ALB.FileNumber);
  take(MUS.Artist, ALB.Artist);
  take(MUS.ReleaseDate, ALB.ReleaseDate);
  take(MUS.CategoryID, ALB.CategoryID);
  MUS.Album = ALB.Album;
  MUS.Media = ALB.Media;
  MUS.AlbumID = ALB.AlbumID.get();
  // The side comes from GLO::Side, not from the album record.
  MUS.Side = GLO::Side.get();
}

void acceptTime(rt::Window& w) {
  const qint32 time = TypedPlayingTime(MUS.Time);
  // Redisplayed only when the reading changed, so an ordinary time stays as typed.
  if (time == MUS.Time) return;
  MUS.Time = time;
  w.control(kTime)->display();
}

void showSideAndTrack(rt::Window& w) {
  // The side's and the track's numbers, formatted and joined; refreshed whenever either entry is
  // accepted.
  w.control(kSideTrack)
      ->setText(pic::format(qlonglong(MUS.Side), "@p<<-pb") + pic::format(qlonglong(MUS.TrackNumber), "@n3"));
}

// Attaches a song without an album to the album of its title and artist, creating the album when
// there is none. A song without an album title stays without an album.
void attachToAlbum() {
  // Nothing happens unless AutoAddToAlbums is set, the song has no album number yet, and an album
  // title was typed.
  if (Pref::AutoAddToAlbums.isBlank() || MUS.AlbumID != 0 || MUS.Album.isBlank()) return;
  ALB.clear();
  ALB.Album = MUS.Album;
  ALB.Artist = MUS.Artist;
  // The album is looked up by title and artist. When none exists, NewAlbumFromSong builds it
  // numbered one above the highest album, or 1 for an empty file.
  if (!Album.get(Album.KeyAlbum)) {
    Album.set(Album.KeyAlbumID);
    NewAlbumFromSong(Album.previous() ? ALB.AlbumID.get() + 1 : 1);
    if (!Album.add()) return;  // not reported: the song is saved without an album
  }
  MUS.AlbumID = ALB.AlbumID.get();
}

// Bounds for track, chart and rating. run() checks each one alone, by index, when its entry is
// accepted, and all three on OK.
const std::vector<Form::Range> kRanges = {{kTrack, &MUS.TrackNumber, 0, 99, "Track"},
                                          {kChart, &MUS.ChartNumber, 0, 100, "Chart"},
                                          {kRating, &MUS.Rating, 0, 10, "MUS:Rating"}};

// Prepares the song for the request, shows the form and loops until the window closes. OK checks
// media, category and ranges before complete() writes the song.
void run(Form& form) {
  // The song as it came in, before form.number() can change the buffer; a copy needs it to get its
  // fields back under the new number.
  const files::Record::Snapshot incoming = MUS.snapshot();
  if (form.isInsert()) {
    // In an album window, the new song takes the album's file number, title, artist, date and
    // album number, and the current side, before numbering.
    if (AlbumContext != NoAlbumContext) {
      MUS.FileNumber = ALB.FileNumber;
      MUS.Album = ALB.Album;
      MUS.Artist = ALB.Artist;
      MUS.ReleaseDate = ALB.ReleaseDate.get();
      MUS.AlbumID = ALB.AlbumID.get();
      MUS.Side = GLO::Side.get();
    }
    if (!form.number()) return;
    // A copy keeps the number just given and takes every other field from the incoming song.
    if (form.isCopy()) {
      const qint32 id = MUS.ID;
      MUS.restore(incoming);
      MUS.ID = id;
    }
    if (MUS.Media.isBlank()) MUS.Media = "CD";
    // After numbering, the album fills only what is still blank.
    if (AlbumContext != NoAlbumContext) defaultFromAlbum(false);
  } else if (form.isDelete()) {
    form.erase();
    return;
  }
  form.remember();

  rt::Window& w = form.window(
      {.title = "Update the Cantorix Database", .size = {560, 412}, .kind = rt::WindowKind::Document});
  declare(w);
  form.show();
  if (!Pref::UDKPrompt.isBlank())
    w.control(kUserDefined + kPromptOffset)->setText(Pref::UDKPrompt.str() + ":");
  // Album and media come from the album and are locked; the single-artist wizard locks the artist
  // as well.
  if (AlbumContext != NoAlbumContext) {
    w.control(kDefaultFromAlbum)->setHidden(true);
    w.control(kAlbum)->setEnabled(false);
    w.control(kMedia)->setEnabled(false);
    if (AlbumContext == WizardSingleArtist) {
      MUS.Artist = ALB.Artist;
      w.control(kArtist)->setEnabled(false);
    }
  }
  // Escape arrives as an alert event, which the loop turns into closing the window.
  w.alert(Qt::Key_Escape);
  w.setTitle(form.isInsert() ? "Adding Information" : "Changing Information");

  LookupLists lists;
  // Without the lists the form cannot offer media or categories, so it ends cancelled.
  if (!lists.fill()) {
    form.setResponse(RequestCancelled);
    return;
  }
  w.control(kMedia)->setItems(lists.media);
  if (MUS.Media.isBlank() && !lists.media.isEmpty()) MUS.Media = lists.media.first();
  w.control(kCategory)->setItems(lists.categoryNames());
  // An unknown or zero category shows as a blank name.
  CategoryName = lists.nameOf(MUS.CategoryID);
  w.display();
  showSideAndTrack(w);
  w.control(kArtist)->setFocus();

  while (w.accept()) {
    const rt::Event& e = w.event();
    if (form.handle(e)) continue;
    if (e.kind == rt::EventKind::AlertKey && e.key == Qt::Key_Escape) {
      w.post(rt::EventKind::CloseWindow);
      continue;
    }
    if (e.kind != rt::EventKind::Accepted) continue;
    switch (e.control) {
      case kMedia:
        AcceptMedia(*w.control(kMedia));
        break;
      case kTime:
        acceptTime(w);
        break;
      case kCategory:
        AcceptCategory(*w.control(kCategory), lists, MUS.CategoryID);
        break;
      case kTrack:
      case kSide:
        showSideAndTrack(w);
        // Side only redraws the combined text; track also checks its range of 0 to 99.
        if (e.control == kTrack) form.checkRanges({kRanges[0]});
        break;
      case kChart:
        form.checkRanges({kRanges[1]});
        break;
      case kRating:
        form.checkRanges({kRanges[2]});
        break;
      case kDefaultFromAlbum:
        // Request 4 asks the album window for a pick. Only a completed pick overwrites the song's
        // album fields, after which the name and the side/track text are refreshed.
        GlobalRequest = SelectRecord;
        CallAlbumWindow(AlbumWindows.selectAlbum, "Select Album");
        if (GlobalResponse != RequestCompleted) break;
        defaultFromAlbum(true);
        CategoryName = lists.nameOf(MUS.CategoryID);
        w.display();
        showSideAndTrack(w);
        break;
      case kCancel:
        LastButton = "Cancel";
        w.post(rt::EventKind::CloseWindow);
        break;
      case kOk: {
        LastButton = "OK";
        // A failed update leaves the form open.
        if (!w.update()) break;
        // Runs before the checks, so the album number it sets is in the buffer when complete()
        // writes the song.
        attachToAlbum();
        acceptTime(w);
        // Checked in this order, stopping at the first failure, which leaves the form open.
        if (!AcceptMedia(*w.control(kMedia)) ||
            !AcceptCategory(*w.control(kCategory), lists, MUS.CategoryID) || !form.checkRanges(kRanges))
          break;
        // Stay keeps the form open with the cursor in Artist; any other outcome closes it.
        const Form::Outcome o = form.complete(kArtist);
        if (o != Form::Outcome::Stay) w.post(rt::EventKind::CloseWindow);
        break;
      }
      default:
        break;
    }
  }
}

// An insert outside an album goes to the add wizard the "AddMode" setting names ("S" single artist,
// "C" compilation; "A" asks, for a song with nothing typed yet). True when a wizard took it: the
// form then ends, cancelled, without showing itself.
bool handedToAddWizard() {
  // Only the first letter of the setting counts.
  QString mode = Pref::AddMode.str().left(1);
  if (mode == "A" && MUS.Title.isBlank() && MUS.Artist.isBlank() && MUS.FileNumber.isBlank() &&
      MUS.Album.isBlank()) {
    const int request = GlobalRequest;
    mode = AskAddMode().left(1);
    GlobalRequest = request;  // other windows may have called forms while the question waited
  }
  // Any other letter, including a blank answer, lets the form open as usual.
  if (mode != "S" && mode != "C") return false;
  // The wizard takes the request insert: it reserves a song as this form would have.
  if (mode == "S")
    CallAlbumWindow(AlbumWindows.addSingleArtist, "Quick Single Artist Album");
  else
    CallAlbumWindow(AlbumWindows.addCompilation, "Quick Compilation");
  // The wizard's own outcome is discarded; this caller always sees cancelled.
  GlobalResponse = RequestCancelled;
  return true;
}

}  // namespace

// Entry point of the song form. It defaults the media and lets an insert outside an album go to an
// add wizard. Otherwise it opens the song with the album, category and media files at hand.
void UpdateSong() {
  LastButton = QString();
  // A blank media becomes CD before the wizard choice, whatever the request.
  if (MUS.Media.isBlank()) MUS.Media = "CD";
  if (GlobalRequest == InsertRecord && AlbumContext == NoAlbumContext && handedToAddWizard()) return;
  // Opens the files the form needs; run() starts only when the Form converts to true.
  Form form(Cantorix, "UpdateSong", {&Album, &Categories, &Media, &Cantorix});
  if (form) run(form);
}
