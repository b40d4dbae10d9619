// CDPlayer: plays the audio CD in the drive. The window lists the disc's tracks, by the titles of
// the album the disc was read into when the catalogue has it, shows the track playing and the time
// into it on its timer, and plays, pauses, stops, steps between tracks and opens or closes the tray.
// "Add to Catalogue" starts an add wizard that reads the disc as it opens.
//
// The window holds the device, shareably so that a read of the disc (the wizard's) can join it,
// for as long as it is open. The device has one time format for everyone who holds it, so the
// window sets the one it reads positions in before every question, with no wait in between.
#include <QString>
#include <algorithm>
#include <vector>

#include "albums/albums.h"
#include "albums/cd_commands.h"
#include "albums/cd_player_disc.h"
#include "platform/runtime/control.h"
#include "platform/runtime/list_box.h"
#include "platform/runtime/message.h"
#include "platform/runtime/threads.h"
#include "platform/runtime/window.h"
#include "songs/song_texts.h"
#include "storage/requests.h"
#include "storage/settings.h"
#include "storage/window_layout.h"

namespace {

enum Control {
  kDisc = 1,
  kList,
  kTotal,
  kNow,
  kStatus,
  kPlay,
  kPause,
  kStop,
  kPrevious,
  kNext,
  kEject,
  kAddToCatalogue,
  kClose,
};

constexpr char kProcedure[] = "CDPlayer";
constexpr char kTitle[] = "CD Player";
// The first column marks the current track.
constexpr char kListFormat[] =
    "8C|M~~@s1@24R(2)|M~Track~C(0)@n2@152L(2)|M~Title~@s50@28R(2)|M~Length~C(0)@s5@";
constexpr int kTickHundredths = 50;
// "Previous" within this time into a track goes to the track before; later, to the track's start.
constexpr int kRestartSeconds = 2;

// The device, held for as long as the window is open; the play stops and the device closes on every
// way out, the end of the program included.
class HeldDevice {
 public:
  HeldDevice() : open_(OpenCdDevice()) {}
  ~HeldDevice() {
    if (!open_) return;
    SendCdCommand("stop cdaudio");
    SendCdCommand("close cdaudio");
  }
  HeldDevice(const HeldDevice&) = delete;
  HeldDevice& operator=(const HeldDevice&) = delete;
  explicit operator bool() const { return open_; }

 private:
  bool open_;
};

// Where the play is, as the device tells it.
struct Where {
  QString mode;  // "playing", "paused" or "stopped"
  int track = 0;
  int seconds = 0;  // into the track
};

Where askWhere() {
  SendCdCommand("set cdaudio time format tmsf");
  const QString position = SendCdCommand("status cdaudio position");  // tt:mm:ss:ff
  return {SendCdCommand(), ReplyNumber(SendCdCommand("status cdaudio current track")),
          position.mid(3, 2).toInt() * 60 + position.mid(6, 2).toInt()};
}

QString modeText(const QString& mode) {
  if (mode == "playing") return "Playing";
  if (mode == "paused") return "Paused";
  return "Stopped";
}

class PlayerWindow {
 public:
  explicit PlayerWindow(rt::Window& w) : w_(w) {}

  void declare();
  void open();
  void run();

 private:
  void handle(const rt::Event& e);
  // Looks at the drive: the tray, a disc come or gone, where the play is.
  void look();
  void showDisc();
  void showWhere();
  void send(const QString& command);
  void play();
  void pause();
  void stop();
  void step(bool forward);
  // Plays track `track` from its start when a play is on, else moves there.
  void goTo(int track);
  void playRow(int row);
  void eject();
  void addToCatalogue();
  std::vector<int> audioTracks() const;

  rt::Window& w_;
  PlayerDisc disc_;
  QString problem_;  // what keeps the drive from playing, as the window says it; empty when nothing
  Where where_;
};

void PlayerWindow::declare() {
  using K = rt::ControlKind;
  w_.add({.kind = K::String, .number = kDisc, .rect = {10, 8, 460, 20}});
  w_.add({.kind = K::List, .number = kList, .rect = {10, 32, 460, 220}});
  w_.add({.kind = K::String, .number = kTotal, .rect = {10, 258, 200, 20}});
  w_.add({.kind = K::String, .number = kNow, .rect = {10, 280, 200, 20}});
  w_.add({.kind = K::String, .number = kStatus, .rect = {210, 280, 260, 20}, .flags = rt::kRight});
  struct Button {
    int number;
    const char* text;
    const char* tip;
  };
  const Button buttons[] = {
      {kPlay, "&Play", "Play from where the disc stands"},
      {kPause, "P&ause", "Hold the play, or go on with it"},
      {kStop, "&Stop", "Stop and go back to the first track"},
      {kPrevious, "Pre&vious", "The start of this track, or the track before"},
      {kNext, "&Next", "The next track"},
      {kEject, "&Eject", "Open or close the drive's tray"},
  };
  // The row spans the list's width, its ends lined up with the list's.
  constexpr int kButtons = int(std::size(buttons)), kWidth = 72;
  for (int i = 0; i < kButtons; ++i)
    w_.add({.kind = K::Button,
            .number = buttons[i].number,
            .text = buttons[i].text,
            .rect = {10 + i * (460 - kWidth) / (kButtons - 1), 308, kWidth, 28},
            .tip = buttons[i].tip});
  w_.add({.kind = K::Button,
          .number = kAddToCatalogue,
          .text = "Add to &Catalogue",
          .rect = {10, 344, 150, 28},
          .tip = "Enter this disc in the catalogue with an add wizard"});
  w_.add({.kind = K::Button, .number = kClose, .text = "Cl&ose", .rect = {396, 344, 74, 28}});
}

void PlayerWindow::open() {
  w_.open();
  RestoreWindowPosition(w_, kProcedure);
  w_.control(kList)->list()->showWholeQueue();
  w_.control(kList)->list()->setFormat(kListFormat);
  for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter),
                        QKeyCombination(Qt::KeypadModifier, Qt::Key_Enter).toCombined()})
    w_.alert(key, kList);
  w_.setTimer(kTickHundredths);
  showDisc();
  look();
}

void PlayerWindow::run() {
  while (w_.accept())
    handle(w_.event());
  SaveWindowPosition(w_, kProcedure);
}

void PlayerWindow::handle(const rt::Event& e) {
  using K = rt::EventKind;
  if (e.kind == K::Timer) {
    look();
  } else if (e.kind == K::AlertKey && e.control == kList) {
    playRow(w_.control(kList)->list()->selected());
  } else if (e.kind == K::Accepted) {
    switch (e.control) {
      case kPlay:
        play();
        break;
      case kPause:
        pause();
        break;
      case kStop:
        stop();
        break;
      case kPrevious:
      case kNext:
        step(e.control == kNext);
        break;
      case kEject:
        eject();
        break;
      case kAddToCatalogue:
        addToCatalogue();
        break;
      case kClose:
        w_.post(K::CloseWindow);
        break;
      default:
        break;
    }
  }
}

void PlayerWindow::look() {
  const QString mode = SendCdCommand();
  QString problem;
  if (mode == "open")
    problem = kCdDoorOpen;
  else if (mode.startsWith("Error:") || SendCdCommand("status cdaudio ready").isEmpty())
    problem = kCdNotReady;
  if (problem.isEmpty() && disc_.isEmpty()) {
    disc_ = ReadPlayerDisc();
    if (disc_.isEmpty()) problem = kCdNotReady;
    showDisc();
  }
  if (!problem.isEmpty()) {
    if (!disc_.isEmpty()) {  // the disc went: whatever comes back is read again
      disc_ = {};
      showDisc();
    }
    problem_ = problem;
    where_ = {};
    showWhere();
    return;
  }
  problem_.clear();
  const Where was = where_;
  where_ = askWhere();
  // A play that ran to the end of the disc leaves it where the next one begins.
  if (was.mode == "playing" && where_.mode == "stopped") {
    SendCdCommand("seek cdaudio to start");
    where_ = askWhere();
  }
  showWhere();
}

void PlayerWindow::showDisc() {
  std::vector<QStringList> rows;
  for (const PlayerTrack& t : disc_.tracks)
    rows.push_back({QString(), QString::number(t.number), t.title, SongTimeText(t.time)});
  w_.control(kList)->list()->setRows(std::move(rows));
  const bool loaded = !disc_.isEmpty();
  w_.control(kDisc)->setText(!loaded                 ? QString()
                             : disc_.album.isEmpty() ? "Not in the catalogue"
                                                     : disc_.album);
  w_.control(kTotal)->setText(loaded ? "Total time: " + SongTimeText(disc_.totalTime).trimmed() : QString());
  for (const int button : {kPlay, kPause, kStop, kPrevious, kNext, kAddToCatalogue})
    w_.control(button)->setEnabled(loaded);
}

void PlayerWindow::showWhere() {
  rt::ListBox& list = *w_.control(kList)->list();
  const bool loaded = !disc_.isEmpty() && problem_.isEmpty();
  std::vector<QStringList> rows;
  bool moved = false;
  for (int row = 0; row < list.rowCount(); ++row) {
    rows.push_back(list.row(row));
    const QString mark = loaded && row + 1 == where_.track ? ">" : "";
    moved = moved || rows.back()[0] != mark;
    rows.back()[0] = mark;
  }
  // Only a mark that moved rewrites the rows, which keeps the user's highlight where it was.
  if (moved) {
    const int highlighted = list.selected();
    list.setRows(std::move(rows));
    if (highlighted >= 0) list.select(highlighted);
  }
  w_.control(kNow)->setText(loaded ? QString("Track %1   %2:%3")
                                         .arg(where_.track)
                                         .arg(where_.seconds / 60, 2, 10, QChar('0'))
                                         .arg(where_.seconds % 60, 2, 10, QChar('0'))
                                   : QString());
  w_.control(kStatus)->setText(problem_.isEmpty() ? modeText(where_.mode) : problem_);
}

// A command the drive refuses (the disc taken out meanwhile) shows as what the drive is now.
void PlayerWindow::send(const QString& command) {
  SendCdCommand(command);
  look();
}

void PlayerWindow::play() {
  if (where_.mode == "paused")
    send("resume cdaudio");
  else if (where_.mode != "playing")
    send("play cdaudio");
}

void PlayerWindow::pause() {
  if (where_.mode == "playing")
    send("pause cdaudio");
  else if (where_.mode == "paused")
    send("resume cdaudio");
}

void PlayerWindow::stop() {
  SendCdCommand("stop cdaudio");
  send("seek cdaudio to start");
}

std::vector<int> PlayerWindow::audioTracks() const {
  std::vector<int> tracks;
  for (const PlayerTrack& t : disc_.tracks)
    if (!t.data) tracks.push_back(t.number);
  return tracks;
}

// At the last track "Next" stays; at the first, "Previous" goes to its start.
void PlayerWindow::step(bool forward) {
  const std::vector<int> tracks = audioTracks();
  if (tracks.empty()) return;
  const int current = where_.track;
  if (forward) {
    const auto next = std::upper_bound(tracks.begin(), tracks.end(), current);
    if (next != tracks.end()) goTo(*next);
    return;
  }
  const auto here = std::lower_bound(tracks.begin(), tracks.end(), current);
  const bool restart = where_.seconds >= kRestartSeconds || here == tracks.begin();
  goTo(restart && here != tracks.end() ? *here : *std::prev(here));
}

void PlayerWindow::goTo(int track) {
  SendCdCommand("set cdaudio time format tmsf");
  if (where_.mode == "playing")
    send("play cdaudio from " + QString::number(track));
  else
    send("seek cdaudio to " + QString::number(track));
}

void PlayerWindow::playRow(int row) {
  if (row < 0 || row >= int(disc_.tracks.size())) return;
  const PlayerTrack& t = disc_.tracks[row];
  if (t.data) {
    rt::message(QString("Track %1 holds data, not music.").arg(t.number), kTitle, rt::Icon::Exclamation);
    return;
  }
  SendCdCommand("set cdaudio time format tmsf");
  send("play cdaudio from " + QString::number(t.number));
}

void PlayerWindow::eject() {
  if (problem_ == kCdDoorOpen) {
    send("set cdaudio door closed");
    return;
  }
  SendCdCommand("stop cdaudio");
  send("set cdaudio door open");
}

// The wizard runs on a thread of its own beside the player, which goes on playing.
void PlayerWindow::addToCatalogue() {
  const bool compilation = Pref::DefaultWizardCompilation == 1;
  rt::start(
      [compilation] {
        GlobalRequest = NoRequest;  // nobody's callee: the wizard reserves no song
        compilation ? AddCompilationFromCd() : AddSingleArtistFromCd();
      },
      25000);
}

int playerThread = 0;

}  // namespace

void CDPlayer() {
  const HeldDevice device;
  if (!device) {
    rt::message(kCdNotAvailable, "Error", rt::Icon::Hand);
    return;
  }
  rt::Window w({.title = kTitle, .size = {480, 382}, .strategy = rt::ResizeStrategy::List});
  PlayerWindow player(w);
  player.declare();
  player.open();
  player.run();
  w.close();
}

void StartCDPlayer() {
  if (rt::isAlive(playerThread)) {
    if (rt::Window* open = rt::Window::topOf(playerThread)) open->activate();
    return;
  }
  playerThread = rt::start(CDPlayer, 25000);
}
