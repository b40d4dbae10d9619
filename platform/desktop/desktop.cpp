/*
 * Plays sound files through one program-wide QMediaPlayer and opens files with the desktop's
 * handler or an installed replacement. playSound clears the old source and connects to the
 * player's status and error signals. It then sets the new source and holds the calling thread in
 * rt::waitUntil until a signal decides or the deadline fires. Only after that does it start
 * playing. openFile makes the path absolute and passes it to the installed opener, or to
 * QDesktopServices when none is set.
 */
#include "platform/desktop/desktop.h"

#include <QAudioOutput>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

#include "platform/runtime/threads.h"

namespace desktop {
namespace {

// How long the player may take to decide whether it can play a file.
constexpr int kLoadWaitMs = 5000;

std::function<bool(const QString&)>& fileOpener() {
  static std::function<bool(const QString&)> opener;
  return opener;
}

// One player for the program, as one sound plays at a time.
QMediaPlayer& player() {
  // Made once and never deleted; the audio output is the player's child, so it lives as long as
  // the player.
  static QMediaPlayer* p = [] {
    auto* made = new QMediaPlayer;
    made->setAudioOutput(new QAudioOutput(made));
    return made;
  }();
  return *p;
}

bool isReadableFile(const QString& path) {
  const QFileInfo info(path);
  return !path.isEmpty() && info.isFile() && info.isReadable();
}

}  // namespace

bool playSound(const QString& path) {
  if (!isReadableFile(path)) return false;
  QMediaPlayer& p = player();
  p.stop();
  // The source is cleared before the handlers are connected, so status changes of the previous
  // sound are not taken for the new one.
  p.setSource(QUrl());
  bool decided = false, playable = false, timedOut = false;
  // The handlers wake this thread by its id, so the id is taken before anything can fire.
  const int caller = rt::thread();
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, [&] {
    timedOut = true;
    rt::wake(caller);
  });
  const auto statusSeen =
      QObject::connect(&p, &QMediaPlayer::mediaStatusChanged, [&](QMediaPlayer::MediaStatus s) {
        // Loaded or buffering counts as playable and InvalidMedia as a decision against; other
        // statuses, such as loading, keep the wait going.
        if (s == QMediaPlayer::LoadedMedia || s == QMediaPlayer::BufferedMedia ||
            s == QMediaPlayer::BufferingMedia) {
          decided = playable = true;
        } else if (s == QMediaPlayer::InvalidMedia) {
          decided = true;
        }
        if (decided) rt::wake(caller);
      });
  const auto errorSeen =
      QObject::connect(&p, &QMediaPlayer::errorOccurred, [&](QMediaPlayer::Error e, const QString&) {
        // A NoError report decides nothing and does not wake the caller.
        if (e == QMediaPlayer::NoError) return;
        decided = true;
        playable = false;
        rt::wake(caller);
      });
  deadline.start(kLoadWaitMs);
  p.setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
  rt::waitUntil([&] { return decided || timedOut; });
  // The handlers capture locals by reference, so they are disconnected before those locals go out
  // of scope.
  QObject::disconnect(statusSeen);
  QObject::disconnect(errorSeen);
  // A timeout leaves playable false, so a file the player cannot judge within kLoadWaitMs is
  // refused and its source cleared.
  if (!playable) {
    p.setSource(QUrl());
    return false;
  }
  p.play();
  return true;
}

bool openFile(const QString& path) {
  if (!isReadableFile(path)) return false;
  const QString absolute = QFileInfo(path).absoluteFilePath();
  // The installed opener gets the absolute path, the same one the desktop would be given.
  if (fileOpener()) return fileOpener()(absolute);
  return QDesktopServices::openUrl(QUrl::fromLocalFile(absolute));
}

void setFileOpener(std::function<bool(const QString& path)> opener) {
  fileOpener() = std::move(opener);
}

}  // namespace desktop
