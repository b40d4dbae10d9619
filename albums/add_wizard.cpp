// AddSingleArtist and AddCompilation: the add wizards. One window enters a whole album: on
// "&General" the details every song shares, edited in the songs buffer; on "&Songs" a line per
// track, typed one after another in the track form, read from the CD in the drive, or put in another
// order; "&OK" writes a song per line and the album. The two differ only in the artist: the album's
// for every song, or each track's own with "Various" for the album.
//
// A wizard's lines are the rows of `AddWizard` that carry its number, its thread's. ThreadInstance,
// which the CD read and the track form go by, is program-wide, so the wizard sets it to its own
// number again whenever it goes on after a wait, whichever wizard ran meanwhile; its list is limited
// by a filter bound to its own number.
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "albums/add_wizard.h"
#include "albums/add_wizard_finish.h"
#include "albums/albums.h"
#include "albums/move_buttons.h"
#include "albums/swap_move.h"
#include "albums/wizard_rows.h"
#include "platform/runtime/control.h"
#include "platform/runtime/list_box.h"
#include "platform/runtime/message.h"
#include "platform/runtime/threads.h"
#include "platform/runtime/window.h"
#include "songs/lookup_lists.h"
#include "songs/song_texts.h"
#include "storage/browse.h"
#include "storage/form.h"
#include "storage/messages.h"
#include "storage/records.h"
#include "storage/requests.h"
#include "storage/settings.h"

namespace {

enum Control {
  kSheet = 1,
  kTabGeneral = 10,
  kArtist,
  kAlbumTitle,
  kReleaseDate,
  kFileNumber,
  kCategory,
  kMedia,
  kTabSongs = 30,
  kList,
  kUp,
  kTop,
  kDown,
  kBottom,
  kAdd,
  kChange,
  kDelete,
  kReadCd,
  kEditAll,
  kLeftOver,
  kOk = 90,
  kCancel,
  kAlbumFlag,
  kPromptOffset = 100,  // a field's prompt has the field's number plus this
};

struct Variant {
  const char* procedure;  // also the section its window position is saved under
  const char* title;
  bool compilation;
  void (*trackForm)();
  const char* listFormat;
};

const Variant kSingleArtistWizard{"AddSingleArtist", "Add Album by Single Artist", false,
                                  UpdateAddWizardNoArtist,
                                  "22R(2)|M~Track~C(0)@n3@150L(2)|M~Title~@s50@26R(2)|M~Time~C(0)@s5@"};
const Variant kCompilationWizard{
    "AddCompilation", "Add Compilation", true, UpdateAddWizard,
    "22R(2)|M~Track~C(0)@n3@74L(2)|M~Artist~@s50@74L(2)|M~Title~@s50@26R(2)|M~Time~C(0)@s5@"};

const MoveButtons kMoveButtons{kUp, kTop, kDown, kBottom};

QString tracks(int n) {
  return n == 1 ? QString("1 track") : QString("%1 tracks").arg(n);
}

class AddWizardWindow {
 public:
  AddWizardWindow(const Variant& v, Form& form, rt::Window& w) : v_(v), form_(form), w_(w) {}

  void declare();
  bool open();
  // Shows the tracks and reads the CD in the drive into them, as the wizard's first act.
  void readCdFirst();
  void run();

 private:
  bool handle(const rt::Event& e);
  bool acceptMedia();
  bool acceptCategory() { return AcceptCategory(*w_.control(kCategory), lists_, MUS.CategoryID); }
  void add();
  void move(int button);
  void readCd();
  void editAll();
  void ok();
  bool mayClose();

  const Variant& v_;
  Form& form_;
  rt::Window& w_;
  files::Long instance_;        // the wizard's number: its thread's
  files::String<30> category_;  // the name the category box shows
  LookupLists lists_;
  std::unique_ptr<Browse> tracks_;
  QString serial_;  // of the CD read in this wizard
  bool finished_ = false;
};

void AddWizardWindow::declare() {
  using K = rt::ControlKind;
  w_.add({.kind = K::Sheet, .number = kSheet, .rect = {6, 6, 556, 340}});
  w_.add({.kind = K::Tab, .number = kTabGeneral, .text = "&General", .parent = kSheet});
  w_.add({.kind = K::Tab, .number = kTabSongs, .text = "&Songs", .parent = kSheet});
  struct Entry {
    int number;
    const char* prompt;
    rt::ControlKind kind;
    files::Field* variable;
    const char* picture;
    int width;
  };
  std::vector<Entry> entries;
  if (!v_.compilation) entries.push_back({kArtist, "&Artist:", K::Entry, &MUS.Artist, "@s50", 400});
  entries.push_back(
      {kAlbumTitle, v_.compilation ? "&Compilation Name:" : "A&lbum:", K::Entry, &MUS.Album, "@s50", 400});
  entries.push_back({kReleaseDate, "&Release Date:", K::Entry, &MUS.ReleaseDate, "@d17", 120});
  entries.push_back({kFileNumber, "&File Number:", K::Entry, &MUS.FileNumber, "@s20", 200});
  entries.push_back({kCategory, "&Category:", K::Combo, &category_, "@s30", 240});
  entries.push_back({kMedia, "&Media:", K::Combo, &MUS.Media, "@s20", 200});
  int y = 44;
  for (const Entry& e : entries) {
    w_.add({.kind = K::Prompt,
            .number = e.number + kPromptOffset,
            .text = e.prompt,
            .rect = {16, y + 2, 124, 22},
            .parent = kTabGeneral});
    w_.add({.kind = e.kind,
            .number = e.number,
            .rect = {144, y, e.width, 24},
            .picture = e.picture,
            .parent = kTabGeneral})
        .use(*e.variable);
    y += 30;
  }

  w_.add({.kind = K::List, .number = kList, .rect = {14, 40, 424, 230}, .parent = kTabSongs});
  w_.add({.kind = K::String, .number = kLeftOver, .rect = {14, 274, 424, 20}, .parent = kTabSongs});
  y = 40;
  for (const auto& [n, text] : {std::pair{kAdd, "&Add"}, std::pair{kChange, "&Change"},
                                std::pair{kDelete, "&Delete"}, std::pair{kEditAll, "Edit All Son&gs"}}) {
    w_.add({.kind = K::Button, .number = n, .text = text, .rect = {446, y, 100, 28}, .parent = kTabSongs});
    y += 32;
  }
  DeclareMoveButtons(w_, kMoveButtons, {446, 196, 48, 26}, kTabSongs);
  w_.add({.kind = K::Button,
          .number = kReadCd,
          .text = "&Read Compact Disc Information",
          .rect = {14, 298, 250, 28},
          .parent = kTabSongs});

  w_.add({.kind = K::Check,
          .number = kAlbumFlag,
          .text = "Add Information to Album Database",
          .rect = {10, 358, 300, 24}})
      .use(Pref::AutoAddToAlbums);
  w_.add(
      {.kind = K::Button, .number = kOk, .text = "&OK", .rect = {376, 356, 90, 30}, .flags = rt::kDefault});
  w_.add({.kind = K::Button, .number = kCancel, .text = "Cancel", .rect = {472, 356, 90, 30}});
}

bool AddWizardWindow::open() {
  instance_ = rt::thread();
  form_.show();
  w_.alert(Qt::Key_Escape);
  if (!lists_.fill()) return false;
  w_.control(kMedia)->setItems(lists_.media);
  if (MUS.Media.isBlank() && !lists_.media.isEmpty()) MUS.Media = lists_.media.first();
  w_.control(kCategory)->setItems(lists_.categoryNames());
  category_ = lists_.nameOf(MUS.CategoryID);

  // Rows a wizard of the same number left unfinished are this wizard's: it says so.
  std::vector<WizardRow> left;
  if (const files::Status s = ReadWizardRows(instance_.get(), &left); !s) {
    StandardMessage(msg::kRecordRetrievalError, {.file = AddWizard.label(), .error = s});
    return false;
  }
  if (!left.empty())
    w_.control(kLeftOver)->setText(tracks(int(left.size())) + " left from an earlier unfinished wizard.");

  w_.control(kList)->list()->setFormat(v_.listFormat);
  tracks_ = std::make_unique<Browse>(
      w_, kList, 0, AddWizard,
      std::vector<BrowseTab>{{0, &AddWizard.KeyInstance, "(AW:Instance=ThreadInstance)", &instance_}},
      BrowseButtons{.add = kAdd, .change = kChange, .remove = kDelete});
  tracks_->names().bind(AW);
  tracks_->names().bind("ThreadInstance", instance_);
  std::vector<std::function<QVariant()>> columns = {[] { return AW.Track.value(); }};
  if (v_.compilation) columns.push_back([] { return AW.Artist.value(); });
  columns.push_back([] { return AW.Title.value(); });
  columns.push_back([] { return QVariant(SongTimeText(AW.Time)); });
  tracks_->setColumns(std::move(columns));
  tracks_->setPopup({{"&Add", kAdd}, {"&Change", kChange, true}, {"&Delete", kDelete, true}});
  tracks_->start();
  w_.display();
  w_.control(v_.compilation ? kAlbumTitle : kArtist)->setFocus();
  return true;
}

void AddWizardWindow::readCdFirst() {
  w_.control(kSheet)->selectTab(kTabSongs);
  w_.post(rt::EventKind::Accepted, kReadCd);
}

void AddWizardWindow::run() {
  while (w_.accept()) {
    ThreadInstance = instance_.get();  // another wizard may have set it while this one waited
    const rt::Event& e = w_.event();
    if (e.kind == rt::EventKind::CloseWindow) {
      if (!finished_ && !mayClose()) w_.cancelClose();
      continue;
    }
    if (tracks_->handle(e)) continue;
    handle(e);
  }
}

// True when the event was the wizard's own.
bool AddWizardWindow::handle(const rt::Event& e) {
  using K = rt::EventKind;
  if (e.kind == K::AlertKey && e.key == Qt::Key_Escape) {
    w_.post(K::CloseWindow);
    return true;
  }
  if (e.kind != K::Accepted) return false;
  switch (e.control) {
    case kMedia:
      acceptMedia();
      break;
    case kCategory:
      acceptCategory();
      break;
    case kAdd:
      add();
      break;
    case kChange:
    case kDelete:
      if (tracks_->readSelected())
        tracks_->callForm(v_.trackForm, e.control == kChange ? ChangeRecord : DeleteRecord);
      break;
    case kUp:
    case kTop:
    case kDown:
    case kBottom:
      move(e.control);
      break;
    case kReadCd:
      readCd();
      break;
    case kEditAll:
      editAll();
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

// The name must be one of the list's (as the list spells it), and still a record of `Media`.
bool AddWizardWindow::acceptMedia() {
  rt::Control& box = *w_.control(kMedia);
  box.update();
  if (const std::optional<QString> known = lists_.mediaNamed(MUS.Media.str())) {
    MUS.Media = *known;
    box.display();
  }
  return AcceptMedia(box);
}

// Tracks are added one after another until a track form is cancelled.
void AddWizardWindow::add() {
  AW.clear();
  tracks_->callForm(v_.trackForm, InsertRecord);
  if (GlobalResponse == RequestCompleted) w_.post(rt::EventKind::Accepted, kAdd);
}

void AddWizardWindow::move(int button) {
  if (!tracks_->readSelected()) return;
  const files::Position moving = AddWizard.position();
  SwapMove(AddWizard, AddWizard.KeyInstance, *kMoveButtons.kindOf(button), kNoFloor);
  tracks_->reloadOn(moving);
}

void AddWizardWindow::readCd() {
  // The rows the read adds take the album's artist: for a compilation none, so they say "Various".
  ALB.Artist = v_.compilation ? QString() : MUS.Artist.str();
  if (!ReadCompactDisc(false, true)) return;
  serial_ = ALB.CDIdentifier.str();
  tracks_->reload();
}

void AddWizardWindow::editAll() {
  std::vector<WizardRow> rows;
  const auto unexpected = [](const files::Status& s) {
    rt::message(ErrorText(s) + "\n" + AddWizard.path(), "Unexpected Error", rt::Icon::Exclamation);
  };
  if (const files::Status s = ReadWizardRows(instance_.get(), &rows); !s) unexpected(s);
  bool walkedThrough = true;
  for (const WizardRow& row : rows) {
    if (const files::Status s = AddWizard.get(row.pos); !s) {
      unexpected(s);
      continue;
    }
    ThreadInstance = instance_.get();
    GlobalRequest = ChangeRecord;
    v_.trackForm();
    if (LastButton.str() != "OK") {
      walkedThrough = false;
      break;
    }
  }
  if (walkedThrough) rt::message("End of songs on this album.", "Information", rt::Icon::Information);
  tracks_->reload();
}

void AddWizardWindow::ok() {
  if (!w_.update() || !acceptMedia() || !acceptCategory()) return;
  if (!FinishAddWizard(v_.compilation, instance_.get(), !Pref::AutoAddToAlbums.isBlank(), serial_)) {
    tracks_->reload();
    return;
  }
  finished_ = true;
  w_.post(rt::EventKind::CloseWindow);
}

// Cancelling: a reserved song whose fields were edited asks first; tracks not added may be kept for
// the next wizard of this number or let go.
bool AddWizardWindow::mayClose() {
  if (form_.isInsert() && form_.changed() && StandardMessage(msg::kUpdateCancelled) != rt::kYes) return false;
  std::vector<WizardRow> rows;
  (void)ReadWizardRows(instance_.get(), &rows);  // a row that cannot be read is kept in any case
  if (rows.empty()) return true;
  const rt::Button answer =
      rt::message("Keep the " + tracks(int(rows.size())) + " not added for the next add wizard?", v_.title,
                  rt::Icon::Question, rt::kYesNoCancel, rt::kYes);
  if (answer == rt::kCancel) return false;
  if (answer == rt::kYes) return true;
  if (const files::Status s = DiscardWizardRows(instance_.get()); !s) {
    StandardMessage(msg::kProcessError, {.file = AddWizard.label(), .error = s});
    return false;
  }
  return true;
}

void edit(Form& form, const Variant& v, bool fromCd) {
  ThreadInstance = rt::thread();
  Pref::AutoAddToAlbums = "1";
  if (form.isInsert()) {
    // Called by the song form in its place: a song is reserved as that form would have.
    if (MUS.Media.isBlank()) MUS.Media = "CD";
    if (ALB.Media.isBlank()) ALB.Media = "CD";
    if (!form.number()) return;
  }
  form.remember();
  rt::Window& w = form.window({.title = v.title,
                               .size = {568, 394},
                               .kind = rt::WindowKind::Document,
                               .strategy = rt::ResizeStrategy::Form});
  AddWizardWindow wizard(v, form, w);
  wizard.declare();
  if (!wizard.open()) return;
  if (fromCd) wizard.readCdFirst();
  wizard.run();
}

void runWizard(const Variant& v, bool fromCd) {
  {
    Form form(Cantorix, v.procedure, {&AddWizard, &Album, &Categories, &Media, &Cantorix});
    if (form) edit(form, v, fromCd);
  }
  // The album flag this wizard forced on goes back to the setting.
  Pref::AutoAddToAlbums = ReadSetting("Settings", "AutoAddToAlbums", "1");
}

}  // namespace

void AddSingleArtist() {
  runWizard(kSingleArtistWizard, false);
}

void AddCompilation() {
  runWizard(kCompilationWizard, false);
}

void AddSingleArtistFromCd() {
  runWizard(kSingleArtistWizard, true);
}

void AddCompilationFromCd() {
  runWizard(kCompilationWizard, true);
}
