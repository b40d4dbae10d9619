// The drive a script describes: its state and disc as the script says, a tray that opens and closes
// on command, and a disc that plays on the script clock.
#include <QElapsedTimer>

#include "platform/cdaudio/cdaudio.h"

namespace cdaudio {
namespace {

// A function-local static, so the installed clock exists, empty, before its first use.
std::function<qint64()>& installedClock() {
  static std::function<qint64()> clock;
  return clock;
}

// An installed clock wins; otherwise time is the milliseconds since the first call that reached
// the steady timer.
qint64 clockNow() {
  if (installedClock()) return installedClock()();
  static QElapsedTimer steady = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return steady.elapsed();
}

constexpr int kFramesPerSecond = 75;

class ScriptedDrive : public Drive {
 public:
  // script_ is declared before state_, so state_ is initialised from the moved-in script. It
  // changes afterwards only through setTray.
  explicit ScriptedDrive(Script script) : script_(std::move(script)), state_(script_.state) {}

  // A script marked inuse makes every acquisition fail.
  bool acquire() override { return !script_.inUse; }
  void release() override {}
  DriveState state() override { return state_; }
  std::optional<Toc> toc() override {
    if (state_ != DriveState::Ready) return std::nullopt;
    return script_.toc;
  }
  int failure(const QString& command) override {
    const auto found = script_.failures.find(command);
    // 0 when the script lists no failure for the command.
    return found == script_.failures.end() ? 0 : found->second;
  }

  bool play(int from, int to) override {
    if (state_ != DriveState::Ready) return false;
    mode_ = Playback::Mode::Playing;
    from_ = from;
    to_ = to;
    since_ = clockNow();
    return true;
  }

  bool pause() override {
    // Going through playback() first means a play that has already reached its end is not paused;
    // pause answers true either way.
    if (playback().mode == Playback::Mode::Playing) {
      held_ = playingFrame();
      mode_ = Playback::Mode::Paused;
    }
    return true;
  }

  bool resume() override {
    // Resuming restarts from the held frame toward the same end, with a new start time.
    if (mode_ == Playback::Mode::Paused) play(held_, to_);
    return true;
  }

  bool stop() override {
    mode_ = Playback::Mode::Idle;
    return true;
  }

  Playback playback() override {
    // The end of a play is noticed only here: the mode turns Idle when playback is asked after the
    // clock has passed to_.
    if (mode_ == Playback::Mode::Playing && playingFrame() >= to_) mode_ = Playback::Mode::Idle;
    switch (mode_) {
      case Playback::Mode::Playing:
        return {mode_, playingFrame()};
      case Playback::Mode::Paused:
        return {mode_, held_};
      case Playback::Mode::Idle:
        break;
    }
    return {};
  }

  bool setTray(bool open) override {
    // Any tray move ends the play. Closing restores the scripted state; if the script said open,
    // the disc counts as ready when the toc has tracks and as absent otherwise.
    mode_ = Playback::Mode::Idle;
    if (open)
      state_ = DriveState::TrayOpen;
    else if (state_ == DriveState::TrayOpen)
      state_ = script_.state != DriveState::TrayOpen ? script_.state
               : script_.toc.tracks.empty()          ? DriveState::NoDisc
                                                     : DriveState::Ready;
    return true;
  }

 private:
  // At 75 frames a second, 2000 ms after a play from 1000 gives 1000 + 2000*75/1000 = 1150.
  int playingFrame() const { return from_ + int((clockNow() - since_) * kFramesPerSecond / 1000); }

  Script script_;
  DriveState state_;
  Playback::Mode mode_ = Playback::Mode::Idle;
  int from_ = 0;
  int to_ = 0;
  int held_ = 0;  // where a paused play holds
  // Clock time at which the current play started or resumed.
  qint64 since_ = 0;
};

}  // namespace

// Installing an empty function brings back the steady timer.
void setScriptClock(std::function<qint64()> milliseconds) {
  installedClock() = std::move(milliseconds);
}

std::unique_ptr<Drive> scriptedDrive(Script script) {
  return std::make_unique<ScriptedDrive>(std::move(script));
}

}  // namespace cdaudio
