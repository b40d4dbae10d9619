// UpdateAlbum: the form of one album. It adds, copies, changes and deletes albums for the album
// lists, and keeps the album's songs: their order, the tracks of the CD in the drive, songs assigned
// by file number, and the files that go with the album (a sound file, a picture).
#include <QFileInfo>
#include <QString>
#include <optional>
#include <tuple>

#include "albums/album_disc.h"
#include "albums/album_fields.h"
#include "albums/album_songs.h"
#include "albums/albums.h"
#include "albums/cd_database.h"
#include "platform/desktop/desktop.h"
#include "platform/runtime/control.h"
#include "platform/runtime/file_dialog.h"
#include "platform/runtime/message.h"
#include "platform/runtime/window.h"
#include "songs/lookup_lists.h"
#include "storage/form.h"
#include "storage/messages.h"
#include "storage/records.h"
#include "storage/requests.h"

namespace {

// Each tab has a number ending in 0, and its controls follow it; a prompt is numbered as its field
// plus kPromptOffset, so the Artist prompt is 111.
enum Control {
  kSheet = 1,
  kTabGeneral = 10,
  kArtist,
  kAlbumTitle,
  kMedia,
  kCategory,
  kFileNumber,
  kReleaseDate,
  kTabSongs = 20,
  kReadCdInfo,
  kTabNotes = 30,
  kNotes,
  kTabFiles = 40,
  kWavFile,
  kWavBrowse,
  kPlayWav,
  kPlayAssociated,
  kOpenFile,
  kImageFile,
  kImageBrowse,
  kImage,
  kPlaylist,
  kTabCd = 50,
  kCdGroup,
  kReadSerial,
  kSerial,
  kCddbGroup,
  kXccd,
  kGetCdInfo,
  kSubmit,
  kTabOther = 60,
  kRecording,
  kPerformance,
  kRating,
  kOk = 90,
  kCancel,
  kPromptOffset = 100,  // a field's prompt has the field's number plus this
};

// The category combo is bound to this text rather than to a field of ALB; the text is handed to
// the AlbumFields helper along with the combo's number.
files::String<30> CategoryName;  // what the category box shows

// Checked both when the rating is accepted and on OK; a value outside 0 to 10 fails it.
const Form::Range kRatingRange{kRating, &ALB.Rating, 0, 10, "Rating"};

// Pairs of label and patterns separated by bars; the last pair offers all four kinds at once.
const char* const kSoundFilter =
    "WAV Files|*.WAV|MP3 Files|*.MP3|FLAC Files|*.FLAC|OGG Files|*.OGG|Sound Files|*.WAV;*.MP3;*.FLAC;*.OGG";

struct Entry {
  int number;
  int tab;
  const char* prompt;
  rt::ControlKind kind;
  files::Field* variable;
  const char* picture;
  // The prompt gets x minus 110 and width 106, so a field at x 130 has its prompt from 20 to 126.
  QRect rect;  // of the field; its prompt stands to its left
};

void declare(rt::Window& w) {
  using K = rt::ControlKind;
  // The tabs are children of the sheet, and every other control is a child of a tab or of a group
  // on a tab.
  w.add({.kind = K::Sheet, .number = kSheet, .rect = {6, 6, 556, 340}});
  for (const auto& [n, caption] : {std::pair{kTabGeneral, "General"}, std::pair{kTabSongs, "Songs"},
                                   std::pair{kTabNotes, "Notes"}, std::pair{kTabFiles, "Associated Files"},
                                   std::pair{kTabCd, "Compact Disc"}, std::pair{kTabOther, "Other"}})
    w.add({.kind = K::Tab, .number = n, .text = caption, .parent = kSheet});
  const Entry entries[] = {
      {kArtist, kTabGeneral, "&Artist:", K::Entry, &ALB.Artist, "@s50", {130, 44, 400, 24}},
      {kAlbumTitle, kTabGeneral, "A&lbum:", K::Entry, &ALB.Album, "@s50", {130, 74, 400, 24}},
      {kMedia, kTabGeneral, "&Media:", K::Combo, &ALB.Media, "@s20", {130, 104, 200, 24}},
      {kCategory, kTabGeneral, "&Category:", K::Combo, &CategoryName, "@s30", {130, 134, 240, 24}},
      {kFileNumber, kTabGeneral, "&File Number:", K::Entry, &ALB.FileNumber, "@s20", {130, 164, 200, 24}},
      {kReleaseDate, kTabGeneral, "&Release Date:", K::Entry, &ALB.ReleaseDate, "@d17", {130, 194, 120, 24}},
      {kWavFile, kTabFiles, "WAV/MP3 File:", K::Entry, &ALB.AssociatedWavFile, "@s128", {110, 44, 390, 24}},
      {kImageFile, kTabFiles, "Image:", K::Entry, &ALB.AssociatedImage, "@s128", {110, 150, 390, 24}},
      {kPlaylist, kTabFiles, "Playlist:", K::Entry, &ALB.Playlist, "@s70", {110, 306, 390, 24}},
      {kSerial, kCdGroup, "CD Serial #:", K::Entry, &ALB.CDIdentifier, "@s24", {130, 104, 240, 24}},
      {kXccd, kCddbGroup, "ID:", K::Entry, &ALB.XCCD, "@s32", {130, 204, 240, 24}},
      {kRating, kTabOther, "Rating:", K::Entry, &ALB.Rating, "@n2b", {130, 300, 50, 24}},
  };
  w.add({.kind = K::Group,
         .number = kCdGroup,
         .text = "Cantorix Pro CD Information",
         .rect = {16, 44, 530, 96},
         .parent = kTabCd});
  w.add({.kind = K::Group,
         .number = kCddbGroup,
         .text = "CDDB (Internet)",
         .rect = {16, 150, 530, 120},
         .parent = kTabCd});
  for (const Entry& e : entries) {
    w.add({.kind = K::Prompt,
           .number = e.number + kPromptOffset,
           .text = e.prompt,
           .rect = {e.rect.x() - 110, e.rect.y() + 2, 106, 22},
           .parent = e.tab});
    w.add({.kind = e.kind, .number = e.number, .rect = e.rect, .picture = e.picture, .parent = e.tab})
        .use(*e.variable);
  }
  // The songs list and its controls come from AlbumSongs and are placed on the Songs tab.
  AlbumSongs::declare(w, kTabSongs, AlbumSongsPlace::AlbumForm);
  w.add({.kind = K::Button,
         .number = kReadCdInfo,
         .text = "Read CD &Information",
         .rect = {14, 292, 160, 28},
         .parent = kTabSongs});
  w.add({.kind = K::Text, .number = kNotes, .rect = {14, 40, 532, 296}, .parent = kTabNotes}).use(ALB.Notes);

  w.add({.kind = K::Button,
         .number = kWavBrowse,
         .text = "...",
         .rect = {506, 44, 40, 24},
         .tip = "Browse and select",
         .parent = kTabFiles});
  w.add({.kind = K::Button,
         .number = kPlayWav,
         .text = "Play WAV file",
         .rect = {110, 74, 150, 26},
         .parent = kTabFiles});
  w.add({.kind = K::Button,
         .number = kPlayAssociated,
         .text = "Play using associated player (Windows Explorer File Type)",
         .rect = {110, 104, 390, 26},
         .parent = kTabFiles});
  w.add({.kind = K::Button,
         .number = kOpenFile,
         .text = "Open using Windows Explorer",
         .rect = {270, 74, 230, 26},
         .parent = kTabFiles});
  w.add({.kind = K::Button,
         .number = kImageBrowse,
         .text = "...",
         .rect = {506, 150, 40, 24},
         .tip = "Browse and select",
         .parent = kTabFiles});
  w.add({.kind = K::Image, .number = kImage, .rect = {110, 180, 200, 118}, .parent = kTabFiles});

  w.add({.kind = K::Button,
         .number = kReadSerial,
         .text = "Read",
         .rect = {30, 70, 90, 26},
         .parent = kCdGroup});
  w.add({.kind = K::Button,
         .number = kGetCdInfo,
         .text = "Get CD Information",
         .rect = {130, 234, 150, 26},
         .parent = kCddbGroup});
  w.add({.kind = K::Button,
         .number = kSubmit,
         .text = "Submit Current",
         .rect = {290, 234, 130, 26},
         .parent = kCddbGroup});

  // The two notes of the "Other" tab, each under its prompt.
  for (const auto& [n, prompt, memo, y] :
       {std::tuple<int, const char*, files::Field*, int>{kRecording, "Recording:", &ALB.Recording, 40},
        {kPerformance, "Performance:", &ALB.Performance, 168}}) {
    // Recording's prompt stands at y 40 with its text from 62 to 162; Performance's stands at 168
    // with its text from 190 to 290.
    w.add({.kind = K::Prompt,
           .number = n + kPromptOffset,
           .text = prompt,
           .rect = {16, y, 200, 22},
           .parent = kTabOther});
    w.add({.kind = K::Text, .number = n, .rect = {16, y + 22, 530, 100}, .parent = kTabOther}).use(*memo);
  }

  w.add({.kind = K::Button, .number = kOk, .text = "&OK", .rect = {376, 356, 90, 30}, .flags = rt::kDefault});
  w.add({.kind = K::Button, .number = kCancel, .text = "Cancel", .rect = {472, 356, 90, 30}});
}

// The copy of an album is named after it and has no serial number of its own.
void makeCopy() {
  // Appends to the title: an album "Blue" is copied as "Blue - Copy".
  ALB.Album = ALB.Album.str() + " - Copy";
  ALB.CDIdentifier = QString();
}

// The album's category in the category buffer, or a clear buffer when it has none.
void readCategory() {
  // Cleared first, so an album without a category, or one whose category can't be read, shows none
  // rather than the last category read.
  CAT.clear();
  if (ALB.CategoryID == 0) return;
  CAT.CategoryID = ALB.CategoryID.get();
  if (!Categories.get(Categories.KeyCategoryID)) CAT.clear();
}

// Holds the open form and window for one album; open must succeed before run, because fields_ and
// songs_ are only built there.
class AlbumForm {
 public:
  AlbumForm(Form& form, rt::Window& w) : form_(form), w_(w) {}

  bool open();
  void run();

 private:
  void showFiles();
  void redisplay();
  bool readWholeCd();
  void readSerialNumber();
  void chooseFile(int entry, const char* title, const char* filter);
  void playOrOpen(bool play, bool withDesktop);
  bool handle(const rt::Event& e);
  void ok();

  Form& form_;
  rt::Window& w_;
  LookupLists lists_;
  std::optional<AlbumFields> fields_;
  std::optional<AlbumSongs> songs_;
  // Set only by ok, and true only for a Completed outcome; run uses it to decide whether a new
  // album's songs are given back.
  bool completed_ = false;
};

bool AlbumForm::open() {
  // The notes, the recording and performance texts, and the category are not ditto fields.
  form_.setDittoFields({&ALB.Artist, &ALB.Album, &ALB.Media, &ALB.FileNumber, &ALB.ReleaseDate,
                        &ALB.AssociatedWavFile, &ALB.AssociatedImage, &ALB.Playlist, &ALB.CDIdentifier,
                        &ALB.XCCD, &ALB.Rating});
  form_.show();
  w_.setTitle(form_.isInsert() ? "Adding an Album Record" : "Changing an Album Record");
  GLO::Side = 1;
  AlbumContext = SongOfAlbum;
  // Selecting the ID field raises a Selected event, which handle answers by reading the whole CD
  // when the ID is blank.
  w_.alertSelected(kXccd);
  w_.alert(Qt::Key_Escape);
  // A failed fill makes open return false, and edit then answers the request as cancelled without
  // running the window.
  if (!lists_.fill()) return false;
  fields_.emplace(w_, lists_, AlbumFieldControls{.media = kMedia, .category = kCategory}, CategoryName);
  songs_.emplace(w_, AlbumSongsPlace::AlbumForm, form_.isInsert());
  redisplay();
  w_.control(kArtist)->setFocus();
  return true;
}

// The category is read before it is shown; showFiles comes after display because it sets the
// buttons' state and the picture, which no field binding covers.
void AlbumForm::redisplay() {
  readCategory();
  fields_->showCategory();
  w_.display();
  showFiles();
}

void AlbumForm::showFiles() {
  // A blank sound file disables the play and open buttons; any text at all enables them.
  const bool sound = !ALB.AssociatedWavFile.isBlank();
  for (int n : {kPlayWav, kPlayAssociated, kOpenFile})
    w_.control(n)->setEnabled(sound);
  w_.control(kImage)->setImage(ALB.AssociatedImage.str());
}

// The full read: the disc's numbers into the album and a song for each track of this side, then
// the CDDB identifier and playing time from the read's table of tracks.
bool AlbumForm::readWholeCd() {
  // A failed read returns false and leaves the songs and the window as they were.
  if (!ReadAlbumDisc()) return false;
  songs_->refill();
  redisplay();
  return true;
}

void AlbumForm::readSerialNumber() {
  const QString before = ALB.CDIdentifier.str();
  if (!ReadCompactDisc(true, false)) return;
  redisplay();
  rt::message(
      ALB.CDIdentifier.str() != before ? "CD Identification updated." : "CD Identification not updated.",
      "Process complete", rt::Icon::Information);
}

void AlbumForm::chooseFile(int entry, const char* title, const char* filter) {
  // Uses the entry's own bound field, so one method serves both the sound file and the image.
  files::Field& field = *w_.control(entry)->variable();
  const QString chosen = rt::askOpenFile(title, filter, field.value().toString());
  // An empty answer from the dialog leaves the field unchanged.
  if (chosen.isEmpty()) return;
  field.setValue(chosen);
  w_.control(entry)->display();
  showFiles();
}

void AlbumForm::playOrOpen(bool play, bool withDesktop) {
  const QString file = ALB.AssociatedWavFile.str().trimmed();
  // withDesktop picks the call, and play only picks the wording of the error: the
  // associated-player button opens the file through the desktop yet reports "Could not play".
  const bool done = withDesktop ? desktop::openFile(file) : desktop::playSound(file);
  if (!done)
    rt::message((play ? "Could not play " : "Could not open ") + file + ".", "Error", rt::Icon::Exclamation);
}

void AlbumForm::ok() {
  // When the window's values fail to update, the window stays open and nothing is checked.
  if (!w_.update()) return;
  // Media, category and rating are checked in that order, and the first failure stops the OK.
  if (!fields_->acceptMedia() || !fields_->acceptCategory() || !form_.checkRanges({kRatingRange})) return;
  const Form::Outcome o = form_.complete(kArtist);
  completed_ = o == Form::Outcome::Completed;
  // On Stay, a new album goes back to the General tab; any other outcome closes the window, though
  // only Completed marks the album as done.
  if (o == Form::Outcome::Stay) {
    if (form_.isInsert()) w_.control(kSheet)->selectTab(kTabGeneral);
    redisplay();
    return;
  }
  w_.post(rt::EventKind::CloseWindow);
}

// True when the event was the form's own.
bool AlbumForm::handle(const rt::Event& e) {
  using K = rt::EventKind;
  if (e.kind == K::Selected && e.control == kXccd) {
    // The event is taken even when the ID is already set, so it never reaches the other handlers.
    if (ALB.XCCD.isBlank()) readWholeCd();
    return true;
  }
  if (e.kind == K::AlertKey && e.key == Qt::Key_Escape) {
    w_.post(K::CloseWindow);
    return true;
  }
  // The fields helper gets each event before the switch on accepted controls.
  if (fields_->handle(e)) return true;
  if (e.kind != K::Accepted) return false;
  switch (e.control) {
    case kRating:
      // The check's result is not used here; OK checks the range again.
      form_.checkRanges({kRatingRange});
      break;
    case kWavFile:
    case kImageFile:
      showFiles();
      break;
    case kWavBrowse:
      chooseFile(kWavFile, "Select WAV File", kSoundFilter);
      break;
    case kImageBrowse:
      chooseFile(kImageFile, "Choose a File", "All Files|*.*");
      break;
    case kPlayWav:
      playOrOpen(true, false);
      break;
    case kPlayAssociated:
      playOrOpen(true, true);
      break;
    case kOpenFile:
      playOrOpen(false, true);
      break;
    case kReadCdInfo:
      readWholeCd();
      break;
    case kReadSerial:
      readSerialNumber();
      break;
    case kGetCdInfo:
      // Stops when the window can't be updated, or when there is no ID and reading the CD to get
      // one fails; otherwise the songs are refilled only when the lookup succeeds, and the window
      // redisplays either way.
      if (!w_.update() || (ALB.XCCD.isBlank() && !readWholeCd())) break;
      if (GetCdInformation()) songs_->refill();
      redisplay();
      break;
    case kSubmit:
      if (w_.update()) SubmitCdInformation();
      break;
    case kOk:
      ok();
      break;
    case kCancel:
      w_.post(K::CloseWindow);
      break;
    default:
      return false;
  }
  return true;
}

void AlbumForm::run() {
  while (w_.accept()) {
    const rt::Event& e = w_.event();
    // The form, then the songs list, then the album's own handler get each event; every event the
    // songs list takes is followed by a full redisplay.
    if (form_.handle(e)) continue;
    if (songs_->handle(e)) {
      redisplay();
      continue;
    }
    handle(e);
  }
  // A new album given up takes the songs made for it along, and gives back the ones it took.
  if (form_.isInsert() && !completed_) songs_->giveBackSongs();
  // The list's layout is saved on every close, whatever the outcome.
  songs_->saveLayout();
}

void edit(Form& form) {
  if (form.isDelete()) {
    form.erase();  // without the window
    return;
  }
  if (form.isInsert()) {
    // A new record whose buffer already holds an album becomes a copy of it.
    if (!ALB.Album.isBlank()) makeCopy();
    // No window is opened when the record can't be given a number.
    if (!form.number()) return;
  }
  form.remember();
  rt::Window& w = form.window({.title = "Update Album",
                               .size = {568, 394},
                               .kind = rt::WindowKind::Document,
                               .strategy = rt::ResizeStrategy::Form});
  declare(w);
  AlbumForm album(form, w);
  // A failed open answers the request as cancelled.
  if (!album.open()) {
    form.setResponse(RequestCancelled);
    return;
  }
  album.run();
}

}  // namespace

void UpdateAlbum() {
  // Opens the form over the album file together with the category, media, song and album-song
  // files it uses.
  Form form(Album, "UpdateAlbum", {&Album, &Categories, &Media, &Cantorix, &A_Songs});
  if (form) edit(form);
}
