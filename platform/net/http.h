// HTTP for the program threads: one request sent, and its whole reply waited for as a wait of the
// calling thread (rt::waitUntil), so every other window goes on meanwhile and no nested event loop
// runs.
//
//   const net::Reply r = net::send({.url = url, .timeoutMs = 20000}, [&] { return userCancelled(); });
//   if (!r.ok()) show(r.error);
//
// A request ends in one of these ways, each told by Reply::outcome with a sentence for the user in
// Reply::error: the whole body arrived with a status of 200-299 (Ok); another status (HttpError, the
// body kept); no connection, a broken connection or a reply cut short (Failed); no whole reply within
// the time-out, counted from the start (TimedOut); a body larger than the request allows, announced
// or received (TooLarge: the transfer stops there); `cancelled` became true while waiting (Cancelled).
// `cancelled` is looked at whenever the thread wakes, so whatever makes it true must wake the thread
// (an event posted to one of its windows does).
//
// Nothing here knows what is asked: the caller builds the address, the headers and the body, and
// reads the reply. Must be called on a program thread; the network work itself runs on the event
// loop while the thread waits.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace net {

struct Request {
  QUrl url;
  bool post = false;  // POST `body`; GET otherwise
  QByteArray body;
  std::vector<std::pair<QByteArray, QByteArray>> headers;
  int timeoutMs = 30000;
  qint64 maxBytes = 1 << 20;
};

enum class Outcome { Ok, HttpError, Failed, TimedOut, TooLarge, Cancelled };

struct Reply {
  Outcome outcome = Outcome::Failed;
  int status = 0;  // the HTTP status; 0 when none arrived
  QString error;   // empty for Ok
  QByteArray contentType;
  QByteArray body;
  bool ok() const { return outcome == Outcome::Ok; }
};

Reply send(const Request& request, const std::function<bool()>& cancelled = {});

// The reply's body as text, decoded by the charset its Content-Type names or, when it names none,
// by `fallbackCharset` ("UTF-8", "ISO-8859-1", "windows-1252", ...). Nullopt when the charset is
// one this does not know or the bytes are not valid in it (UTF-8 that is not UTF-8).
std::optional<QString> bodyText(const Reply& reply, const QByteArray& fallbackCharset);

}  // namespace net
