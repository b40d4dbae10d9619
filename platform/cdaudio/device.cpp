#include <mutex>

#include "platform/cdaudio/cdaudio.h"
#include "platform/cdaudio/command.h"
#include "platform/cdaudio/default_drive.h"
#include "platform/cdaudio/disc_times.h"
#include "platform/cdaudio/play.h"

namespace cdaudio {
namespace {

using Item = Command::Item;

constexpr qsizetype kReplyLimit = 99;

// One device for the whole process, as the command interface it stands in for has.
struct Device {
  std::unique_ptr<Drive> drive;
  bool chosen = false;  // `drive` is the choice, even when null
  int opens = 0;        // more than 1 only when shareable opens joined
  bool shareable = false;
  bool tmsfFormat = false;
  PlayState play;
};

std::mutex& lock() {
  static std::mutex m;
  return m;
}

Device& device() {
  static Device d;
  return d;
}

Drive* drive() {
  Device& d = device();
  if (!d.chosen) {
    d.drive = defaultDrive();
    d.chosen = true;
  }
  return d.drive.get();
}

void close() {
  Device& d = device();
  if (d.opens == 1) d.drive->release();
  d.opens = qMax(0, d.opens - 1);
}

void closeAll() {
  Device& d = device();
  if (d.opens > 0) d.drive->release();
  d.opens = 0;
  d.play = {};
}

// An audio CD numbers its tracks 1 to 99 and addresses every frame, the lead-out's included, in
// minutes, seconds and frames of two digits each.
constexpr int kMostTracks = 99;
constexpr int kAddressableFrames = 100 * 60 * 75;

// The table of contents of a disc the device can play. One without tracks has nothing to time or
// play, and one beyond what an audio CD holds (a damaged table, a made-up script) would give
// times the replies cannot write; both count as a disc the drive cannot read.
std::optional<Toc> readableToc(Drive& drive) {
  std::optional<Toc> toc = drive.toc();
  if (toc &&
      (toc->tracks.empty() || toc->tracks.size() > size_t(kMostTracks) || toc->leadOut >= kAddressableFrames))
    return std::nullopt;
  return toc;
}

// The disc's play and the questions about it, which need a disc to read.
int discCommand(const Command& c, Drive& drive, bool tmsfFormat, QString* reply) {
  Device& d = device();
  if (drive.state() != DriveState::Ready) {
    d.play = {};  // a disc that comes back may be another one
    return kNotReady;
  }
  const std::optional<Toc> toc = readableToc(drive);
  if (!toc) return kHardware;
  if (c.verb != Command::Verb::Status || c.item == Item::Position || c.item == Item::CurrentTrack)
    return runPlayCommand(c, drive, *toc, tmsfFormat, d.play, reply);
  const int tracks = int(toc->tracks.size());
  if (c.item == Item::Tracks) {
    *reply = QString::number(tracks);
    return kOk;
  }
  if (c.item == Item::Length) {
    *reply = msf(discFrames(*toc));
    return kOk;
  }
  if (c.track < 1 || c.track > tracks) return kOutOfRange;
  const Toc::Track& track = toc->tracks[c.track - 1];
  if (c.item == Item::TrackLength)
    *reply = msf(trackFrames(*toc, c.track));
  else if (c.item == Item::TrackPosition)
    *reply = tmsfFormat ? tmsf(c.track, 0) : msf(track.start);
  else
    *reply = track.data ? "other" : "audio";
  return kOk;
}

int status(const Command& c, Drive& drive, bool tmsfFormat, QString* reply) {
  if (c.item == Item::Ready) {
    // An open tray is a drive ready to be asked; its mode says why there is nothing to read.
    const DriveState state = drive.state();
    *reply = state == DriveState::TrayOpen || (state == DriveState::Ready && readableToc(drive)) ? "true"
                                                                                                 : "false";
    return kOk;
  }
  if (c.item == Item::Mode) {
    const DriveState state = drive.state();
    if (state == DriveState::Ready) {
      const Playback::Mode mode = drive.playback().mode;
      *reply = mode == Playback::Mode::Playing  ? "playing"
               : mode == Playback::Mode::Paused ? "paused"
                                                : "stopped";
    } else {
      *reply = state == DriveState::TrayOpen ? "open" : "not ready";
    }
    return kOk;
  }
  return discCommand(c, drive, tmsfFormat, reply);
}

int setDoor(bool open, Drive& drive) {
  if (!drive.setTray(open)) return kHardware;
  device().play = {};
  return kOk;
}

int open(bool shareable, QString* reply) {
  Device& d = device();
  if (d.opens > 0) {
    if (!shareable || !d.shareable) return kDeviceOpen;
    ++d.opens;
    *reply = "2";
    return kOk;
  }
  Drive* dr = drive();
  if (!dr) return kNoDrive;
  if (!dr->acquire()) return kInUse;
  d.opens = 1;
  d.shareable = shareable;
  d.tmsfFormat = false;
  *reply = "1";
  return kOk;
}

int run(const QString& command, QString* reply) {
  const std::optional<Command> c = parseCommand(command);
  if (!c) return kUnrecognizedCommand;
  if (c->device != "cdaudio") return kInvalidDevice;
  if (c->verb == Command::Verb::Open) return c->error ? c->error : open(c->shareable, reply);
  Device& d = device();
  if (d.opens == 0) return kInvalidDevice;
  if (c->error) return c->error;
  if (c->verb == Command::Verb::Close) {
    close();
    return kOk;
  }
  if (c->verb == Command::Verb::Set) {
    if (c->door != Command::Door::Unchanged) return setDoor(c->door == Command::Door::Open, *d.drive);
    d.tmsfFormat = c->tmsf;
    return kOk;
  }
  if (c->verb == Command::Verb::Status) return status(*c, *d.drive, d.tmsfFormat, reply);
  return discCommand(*c, *d.drive, d.tmsfFormat, reply);
}

}  // namespace

void useDrive(std::unique_ptr<Drive> newDrive) {
  std::lock_guard guard(lock());
  closeAll();
  Device& d = device();
  d.drive = std::move(newDrive);
  d.chosen = d.drive != nullptr;
}

int sendString(const QString& command, QString* reply) {
  std::lock_guard guard(lock());
  const QString normal = normalised(command);
  QString text;
  int code = kOk;
  if (Drive* dr = drive()) code = dr->failure(normal);
  if (code == kOk) code = run(normal, &text);
  if (reply) *reply = code == kOk ? text.left(kReplyLimit) : QString();
  return code;
}

}  // namespace cdaudio
