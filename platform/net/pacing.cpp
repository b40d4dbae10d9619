/*
 * Keeps calls an interval apart by waiting on a single-shot precise timer for whatever remains of
 * the interval since the last successful wait.
 */
#include "platform/net/pacing.h"

#include <QObject>
#include <QTimer>

#include "platform/runtime/threads.h"

namespace net {

bool Pacing::wait(const std::function<bool()>& cancelled) {
  const int caller = rt::thread();
  // Elapsed time is checked again after each timer wake. The first call passes at once, because
  // `last_` has not been started yet.
  while (last_.isValid() && last_.elapsed() < intervalMs_) {
    bool due = false;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      due = true;
      rt::wake(caller);
    });
    timer.start(int(intervalMs_ - last_.elapsed()));
    rt::waitUntil([&] { return due || (cancelled && cancelled()); });
    if (!due) return false;
  }
  last_.start();
  return true;
}

}  // namespace net
