// Keeps requests to one service at least an interval apart, as services that limit their callers
// ask (one request a second, say). Program-wide: keep one Pacing per service for the program's life.
//
//   static net::Pacing service(1000);
//   if (!service.wait(cancelled)) return;  // cancelled while waiting for its turn
//   net::send(...);
#pragma once

#include <QElapsedTimer>
#include <functional>

namespace net {

class Pacing {
 public:
  explicit Pacing(int intervalMs) : intervalMs_(intervalMs) {}

  // Waits (a wait of the calling program thread) until the interval has passed since the last
  // wait that returned true, and counts the request as made now. False, without counting, when
  // `cancelled` became true meanwhile.
  bool wait(const std::function<bool()>& cancelled = {});

 private:
  int intervalMs_;
  QElapsedTimer last_;
};

}  // namespace net
