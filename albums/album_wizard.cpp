// AlbumWizard: adds one album in three steps — the kind of album, its basic information, and its
// songs disc by disc, read from the CD in the drive or entered through the song form. Like the album
// form, it adds the album as soon as it opens and its songs are the album's from the start; "Cancel"
// takes them all away again.
#include <QString>
#include <optional>
#include <tuple>

#include "albums/album_disc.h"
#include "albums/album_fields.h"
#include "albums/album_songs.h"
#include "albums/albums.h"
#include "platform/picture/clock.h"
#include "platform/runtime/control.h"
#include "platform/runtime/message.h"
#include "platform/runtime/window.h"
#include "songs/lookup_lists.h"
#include "storage/form.h"
#include "storage/messages.h"
#include "storage/records.h"
#include "storage/requests.h"
#include "storage/settings.h"
#include "storage/wizard.h"

namespace {

// Control numbers group by step: each step's controls count up from its tab's number (10, 20, 30),
// and the buttons under the sheet count up from 90. A prompt takes its entry's number plus
// kPromptOffset, so kSide (28) has the prompt 128, which leaving hides together with the spin.
enum Control {
  kSheet = 1,
  kStepType = 10,
  kTypeText,
  kArtists,
  kSingleArtist,
  kCompilation,
  kDiscs,
  kOneDisc,
  kMultiDisc,
  kCassette,
  kStepGeneral = 20,
  kGeneralText,
  kArtist,
  kAlbumTitle,
  kMedia,
  kCategory,
  kFileNumber,
  kReleaseDate,
  kSide,
  kRequiredNote,
  kStepSongs = 30,
  kSongsText,
  kNextDisc,
  kReadCd,
  kNext = 90,
  kFinish,
  kBack,
  kCancel,
  kPromptOffset = 100,
};

// These captions are also the values the wizard sets and compares in KindOfAlbum and
// NumberOfDiscs, in open and leaving, so a change of wording here changes those tests too.
const char* const kSingleArtistText = "Single Artist Album";
const char* const kCompilationText = "Compilation";
const char* const kOneDiscText = "One Disc or Side";

// Values of the two option groups and the category combo. They are given to the controls through
// use(), and CategoryName is handed to AlbumFields, which accepts it as a category.
files::String<30> KindOfAlbum;
files::String<30> NumberOfDiscs;
files::String<30> CategoryName;

// Seeded in this order by addFirstCategories, so "Rock" gets CategoryID 1 and "Country" gets 5.
const char* const kFirstCategories[] = {"Rock", "Pop", "Jazz", "Classical", "Country"};

void declare(rt::Window& w) {
  using K = rt::ControlKind;
  w.add({.kind = K::Sheet, .number = kSheet, .rect = {6, 6, 556, 340}});
  for (const auto& [n, caption] :
       {std::pair{kStepType, "Type"}, std::pair{kStepGeneral, "General"}, std::pair{kStepSongs, "Songs"}})
    w.add({.kind = K::Tab, .number = n, .text = caption, .parent = kSheet});

  w.add({.kind = K::String,
         .number = kTypeText,
         .text = "Step 1:  Select the kind of album you are adding.",
         .rect = {20, 44, 500, 22},
         .parent = kStepType});
  w.add({.kind = K::Option,
         .number = kArtists,
         .text = "Number of Artists",
         .rect = {20, 76, 250, 90},
         .parent = kStepType})
      .use(KindOfAlbum);
  w.add({.kind = K::Option,
         .number = kDiscs,
         .text = "Number of Discs/Sides",
         .rect = {290, 76, 250, 120},
         .parent = kStepType})
      .use(NumberOfDiscs);
  // Each radio sits in its option group: the artist radios at x 36 and the disc radios at x 306.
  // Rows are 28 apart, from y 100.
  for (const auto& [n, option, text, y] :
       {std::tuple{kSingleArtist, kArtists, kSingleArtistText, 100},
        std::tuple{kCompilation, kArtists, kCompilationText, 128},
        std::tuple{kOneDisc, kDiscs, kOneDiscText, 100}, std::tuple{kMultiDisc, kDiscs, "Multi-Disc CD", 128},
        std::tuple{kCassette, kDiscs, "Cassette", 156}})
    w.add({.kind = K::Radio,
           .number = n,
           .text = text,
           .rect = {option == kArtists ? 36 : 306, y, 220, 24},
           .parent = option});

  w.add({.kind = K::String,
         .number = kGeneralText,
         .text = "Step 2:  Enter the basic album information.",
         .rect = {20, 44, 500, 22},
         .parent = kStepGeneral});
  // One row per field of step 2. Each row gives a prompt, a control kind, the buffer field the
  // control uses, a picture and a width.
  const struct {
    int number;
    const char* prompt;
    K kind;
    files::Field* variable;
    const char* picture;
    int width;
  } entries[] = {{kArtist, "&Artist*:", K::Entry, &ALB.Artist, "@s50", 380},
                 {kAlbumTitle, "A&lbum*:", K::Entry, &ALB.Album, "@s50", 380},
                 {kMedia, "&Media:", K::Combo, &ALB.Media, "@s20", 200},
                 {kCategory, "&Category:", K::Combo, &CategoryName, "@s30", 240},
                 {kFileNumber, "&File Number:", K::Entry, &ALB.FileNumber, "@s20", 200},
                 {kReleaseDate, "&Release Date:", K::Entry, &ALB.ReleaseDate, "@d17", 120},
                 {kSide, "Side/Disc:", K::Spin, &GLO::Side, "@n2b", 56}};
  // Rows start at y 76 and are 30 apart, so the seventh row (Side/Disc) is at 256. y ends at 286,
  // which puts the required note at 294.
  int y = 76;
  for (const auto& e : entries) {
    w.add({.kind = K::Prompt,
           .number = e.number + kPromptOffset,
           .text = e.prompt,
           .rect = {20, y + 2, 120, 22},
           .parent = kStepGeneral});
    w.add({.kind = e.kind,
           .number = e.number,
           .rect = {144, y, e.width, 24},
           .picture = e.picture,
           .parent = kStepGeneral})
        .use(*e.variable);
    y += 30;
  }
  w.add({.kind = K::String,
         .number = kRequiredNote,
         .text = "* - Required Field",
         .rect = {20, y + 8, 200, 22},
         .parent = kStepGeneral});

  w.add({.kind = K::String,
         .number = kSongsText,
         .text = "Step 3:  Enter the song details.",
         .rect = {20, 40, 300, 22},
         .parent = kStepSongs});
  w.add({.kind = K::Button,
         .number = kNextDisc,
         .text = "Next &Disc or Side",
         .rect = {330, 36, 150, 28},
         .parent = kStepSongs});
  // The song list belongs to the Songs step and sits between the next-disc button and the read-CD
  // button.
  AlbumSongs::declare(w, kStepSongs, AlbumSongsPlace::AlbumWizard);
  w.add({.kind = K::Button,
         .number = kReadCd,
         .text = "Read CD Information",
         .rect = {14, 312, 160, 28},
         .parent = kStepSongs});

  // The navigation buttons have no parent, so they stay under the sheet on every step, at x 184,
  // 280, 376 and 472.
  const std::pair<int, const char*> buttons[] = {
      {kBack, "&Back"}, {kNext, "&Next"}, {kFinish, "&Finish"}, {kCancel, "Cancel"}};
  int x = 184;
  for (const auto& [n, text] : buttons) {
    w.add({.kind = K::Button, .number = n, .text = text, .rect = {x, 356, 90, 30}});
    x += 96;
  }
}

// A first run has no categories yet: it gets the five most albums belong to.
bool addFirstCategories() {
  // Categories that exist already are left alone; only an empty file is seeded.
  if (Categories.records() != 0) return true;
  // The CAT buffer is saved and restored, so the category record it held before is still there
  // after the seeding.
  const files::Record::Snapshot kept = CAT.snapshot();
  int number = 0;
  for (const char* name : kFirstCategories) {
    CAT.clear();
    CAT.CategoryID = ++number;
    CAT.Category = name;
    if (const files::Status s = Categories.add(); !s) {
      StandardMessage(msg::kRecordInsertError, {.file = Categories.label(), .error = s});
      // The first failed add stops the seeding, and categories added before it stay.
      break;
    }
  }
  CAT.restore(kept);
  return true;
}

// Case-insensitive substring test: "cd", "CD-R" and "Audio CD" all count as a CD.
bool mediaIsCd() {
  return ALB.Media.str().toUpper().contains("CD");
}

// wizard_ moves between the three tabs and asks leaving before each move. fields_ and songs_ are
// built only in open, once the lookup lists are filled. completed_ decides in run whether the
// songs are given back.
class AlbumWizardWindow {
 public:
  AlbumWizardWindow(Form& form, rt::Window& w)
      : form_(form),
        w_(w),
        wizard_(w, kSheet, {kStepType, kStepGeneral, kStepSongs}, {kNext, kBack, kFinish}) {}

  bool open();
  void run();

 private:
  bool leaving(int from, int to);
  void readCd();
  void nextDisc();
  bool finish();
  bool handle(const rt::Event& e);

  Form& form_;
  rt::Window& w_;
  Wizard wizard_;
  LookupLists lists_;
  std::optional<AlbumSongs> songs_;
  std::optional<AlbumFields> fields_;
  bool completed_ = false;
};

bool AlbumWizardWindow::open() {
  form_.show();
  // Buffer defaults are set before display, so the first step shows them: a new album starts as
  // side 1 on CD, with one disc and the kind of album the preference chooses.
  w_.setTitle("Album Wizard");
  AlbumContext = SongOfAlbum;
  GLO::Side = 1;
  KindOfAlbum = Pref::DefaultWizardCompilation == 1 ? kCompilationText : kSingleArtistText;
  NumberOfDiscs = kOneDiscText;
  ALB.Media = "CD";
  // A date picture that shows numbers holds a plain year: this year, to begin with.
  if (Pref::DateFormat.str().contains('n', Qt::CaseInsensitive)) ALB.ReleaseDate = pic::now().date().year();
  // When this fails the wizard is not shown, and AlbumWizard answers RequestCancelled.
  if (!addFirstCategories() || !lists_.fill()) return false;
  fields_.emplace(w_, lists_, AlbumFieldControls{.media = kMedia, .category = kCategory}, CategoryName);
  songs_.emplace(w_, AlbumSongsPlace::AlbumWizard, true);
  // Escape arrives as an alert key, which handle turns into a close, so it ends the wizard the
  // same way as Cancel.
  w_.alert(Qt::Key_Escape);
  w_.display();
  wizard_.start();
  return true;
}

void AlbumWizardWindow::readCd() {
  // The song list is read again only when the disc was read. The window is shown again in either
  // case.
  if (ReadAlbumDisc()) songs_->refill();
  w_.display();
}

void AlbumWizardWindow::nextDisc() {
  // Side 1 becomes 2 and so on. The window shows the new side before the disc is read, and
  // sideChanged then lists that side's songs.
  GLO::Side = GLO::Side.get() + 1;
  w_.display();
  if (mediaIsCd()) readCd();
  songs_->sideChanged();
}

bool AlbumWizardWindow::leaving(int from, int to) {
  // Going back takes no checks, so a step can always be left backwards.
  if (to < from) return true;
  if (!w_.update()) return false;
  // Leaving step 1 as a compilation with a blank artist fills in "Various".
  if (from == 1 && KindOfAlbum.str() == kCompilationText && ALB.Artist.isBlank()) ALB.Artist = "Various";
  if (from == 2) {
    // Leaving step 2 requires the media and category to be accepted, and then reads the disc when
    // the media is a CD.
    if (!fields_->acceptMedia() || !fields_->acceptCategory()) return false;
    if (mediaIsCd()) readCd();
  }
  AlbumContext = KindOfAlbum.str() == kCompilationText ? WizardCompilation : WizardSingleArtist;
  // With one disc or side there is nothing to step through, so the side spin, its prompt and the
  // next-disc button are hidden.
  const bool oneDisc = NumberOfDiscs.str() == kOneDiscText;
  for (int n : {int(kSide), kSide + kPromptOffset, int(kNextDisc)})
    w_.control(n)->setHidden(oneDisc);
  w_.display();
  return true;
}

bool AlbumWizardWindow::finish() {
  if (!w_.update() || !fields_->acceptMedia() || !fields_->acceptCategory()) return false;
  for (const auto& [field, entry, name] :
       {std::tuple{&ALB.Artist, kArtist, "Artist"}, std::tuple{&ALB.Album, kAlbumTitle, "Album"}}) {
    if (!field->isBlank()) continue;
    rt::message(QString("%1 is a required field.").arg(name), "Album Wizard", rt::Icon::Exclamation);
    wizard_.show(2);
    w_.control(entry)->setFocus();
    return false;
  }
  const Form::Outcome o = form_.complete(kArtist);
  // Only Completed counts. Any other outcome except Stay still closes the wizard, and run then
  // gives the songs back.
  completed_ = o == Form::Outcome::Completed;
  if (o == Form::Outcome::Stay) {
    wizard_.show(2);
    return false;
  }
  return true;
}

bool AlbumWizardWindow::handle(const rt::Event& e) {
  using K = rt::EventKind;
  if (e.kind == K::AlertKey && e.key == Qt::Key_Escape) {
    w_.post(K::CloseWindow);
    return true;
  }
  // The media and category combos get the event before the step's own buttons.
  if (fields_->handle(e)) return true;
  if (e.kind != K::Accepted) return false;
  switch (e.control) {
    case kSide:
      songs_->sideChanged();
      break;
    case kNextDisc:
      nextDisc();
      break;
    case kReadCd:
      readCd();
      break;
    case kFinish:
      if (finish()) w_.post(K::CloseWindow);
      break;
    case kCancel:
      w_.post(K::CloseWindow);
      break;
    default:
      return false;
  }
  return true;
}

void AlbumWizardWindow::run() {
  while (w_.accept()) {
    const rt::Event& e = w_.event();
    // Each event goes first to the form, then to the step navigation, then to the song list, and
    // only then to the wizard's own buttons.
    if (form_.handle(e)) continue;
    if (wizard_.handle(e, [this](int from, int to) { return leaving(from, to); })) continue;
    if (songs_->handle(e)) continue;
    handle(e);
  }
  // Given up: the album goes, and every song made for it.
  if (!completed_) songs_->giveBackSongs();
  // The layout is saved after the songs are given back, whichever way the wizard ended.
  songs_->saveLayout();
}

}  // namespace

void AlbumWizard() {
  // A new album of its own: nothing of the album the buffer held before is carried into it.
  ALB.clear();
  // The form opens with the insert request, so the album is added as the window opens.
  GlobalRequest = InsertRecord;
  Form form(Album, "AlbumWizard", {&Album, &Categories, &Media, &Cantorix, &A_Songs});
  if (!form || !form.number()) return;
  form.remember();
  rt::Window& w = form.window({.title = "Album Wizard",
                               .size = {568, 394},
                               .kind = rt::WindowKind::Document,
                               .strategy = rt::ResizeStrategy::Form});
  declare(w);
  AlbumWizardWindow wizard(form, w);
  // When open fails, the caller is answered RequestCancelled.
  if (!wizard.open()) {
    form.setResponse(RequestCancelled);
    return;
  }
  wizard.run();
}
