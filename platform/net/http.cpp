/*
 * Sends one request through a single program-wide network manager and blocks the calling program
 * thread in rt::waitUntil until an ending event arrives. The events are: the reply finishes, a
 * deadline timer fires, the download passes the size cap, or the cancel callback returns true.
 * Each event handler sets a flag and wakes the caller. The flags then choose one outcome by
 * precedence: cancelled, too large, timed out, HTTP error, network failure, ok. bodyText() decodes
 * a body by its Content-Type charset or by a fallback.
 */
#include "platform/net/http.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QTimer>

#include "platform/runtime/threads.h"
#include "platform/text/encoding.h"

namespace net {
namespace {

// One manager for the program: it keeps connections to a server for the next request.
QNetworkAccessManager& manager() {
  // Allocated once and never deleted, so it outlives every reply it creates.
  static QNetworkAccessManager* m = new QNetworkAccessManager;
  return *m;
}

// These errors mean no connection was made, and the message says the host could not be reached.
// Every other error is reported as a connection that broke off.
bool isReachError(QNetworkReply::NetworkError e) {
  switch (e) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
      return true;
    default:
      return false;
  }
}

QString kilobytes(qint64 bytes) {
  // Rounds up. Example: 1025 bytes give "2", and the default cap of 1048576 gives "1024".
  return QString::number((bytes + 1023) / 1024);
}

}  // namespace

Reply send(const Request& request, const std::function<bool()>& cancelled) {
  // The calling thread is noted first, so that every handler wakes this particular thread.
  const int caller = rt::thread();
  const QString host = request.url.host();
  QNetworkRequest r(request.url);
  for (const auto& [name, value] : request.headers)
    r.setRawHeader(name, value);
  QNetworkReply* reply = request.post ? manager().post(r, request.body) : manager().get(r);

  // Every connection below goes with `scope`, so nothing reaches this stack once send() returns.
  QObject scope;
  bool finished = false, timedOut = false, tooLarge = false;
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, &scope, [&] {
    timedOut = true;
    rt::wake(caller);
  });
  QObject::connect(reply, &QNetworkReply::finished, &scope, [&] {
    finished = true;
    rt::wake(caller);
  });
  QObject::connect(reply, &QNetworkReply::downloadProgress, &scope, [&](qint64 received, qint64 total) {
    // `total` is -1 when the server announced no length, so only `received` can trip the cap then.
    // An announced length over the cap stops the transfer before the body arrives.
    if (received <= request.maxBytes && total <= request.maxBytes) return;
    tooLarge = true;
    rt::wake(caller);
  });
  deadline.start(request.timeoutMs);
  bool userCancelled = false;
  rt::waitUntil([&] {
    // The cancel check runs at every wake, and its last result is kept to tell cancellation apart
    // from the other endings.
    userCancelled = cancelled && cancelled();
    return finished || timedOut || tooLarge || userCancelled;
  });
  deadline.stop();

  Reply out;
  // Status and content type are taken while the reply still holds them; the status is 0 when no
  // headers arrived.
  out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  out.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
  if (!finished) {
    // The handlers are disconnected before abort(), because abort() emits finished, whose handler
    // would otherwise mark the reply as finished.
    QObject::disconnect(reply, nullptr, &scope, nullptr);
    reply->abort();
  } else {
    out.body = reply->readAll();
  }
  const QNetworkReply::NetworkError error = reply->error();
  const QString errorText = reply->errorString();
  const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
  // The error, its text and the reason phrase are copied first, since the reply is only scheduled
  // for deletion here.
  reply->deleteLater();

  // A body that passed the cap without a progress report still counts as too large.
  if (finished && out.body.size() > request.maxBytes) tooLarge = true;
  // Cancelling after the reply has finished is ignored, so a complete answer is not thrown away.
  if (userCancelled && !finished) {
    out.outcome = Outcome::Cancelled;
    out.error = "Cancelled.";
  } else if (tooLarge) {
    out.outcome = Outcome::TooLarge;
    out.body.clear();
    out.error = QString("The reply from %1 was larger than %2 KB.").arg(host, kilobytes(request.maxBytes));
  } else if (timedOut) {
    out.outcome = Outcome::TimedOut;
    // Rounds up: 20000 ms gives 20 seconds, and 1500 ms gives 2.
    const int seconds = (request.timeoutMs + 999) / 1000;
    out.error =
        QString("%1 did not answer within %2 second%3.").arg(host).arg(seconds).arg(seconds == 1 ? "" : "s");
  } else if (out.status != 0 && (out.status < 200 || out.status > 299)) {
    out.outcome = Outcome::HttpError;
    out.error =
        QString("%1 answered with HTTP error %2 %3.").arg(host).arg(out.status).arg(reason).simplified();
    // An empty reason phrase leaves "404 ." after simplified(); the replace turns it into "404.".
    out.error.replace(" .", ".");
  } else if (error != QNetworkReply::NoError) {
    out.outcome = Outcome::Failed;
    out.body.clear();
    out.error = isReachError(error) ? QString("Could not reach %1 (%2).").arg(host, errorText)
                                    : QString("The connection to %1 broke off (%2).").arg(host, errorText);
  } else {
    out.outcome = Outcome::Ok;
  }
  return out;
}

std::optional<QString> bodyText(const Reply& reply, const QByteArray& fallbackCharset) {
  QByteArray charset = fallbackCharset;
  // The last charset parameter wins, and surrounding quotes are stripped from its value.
  for (const QByteArray& part : reply.contentType.split(';')) {
    const QByteArray p = part.trimmed();
    if (p.toLower().startsWith("charset=")) {
      charset = p.mid(8).trimmed();
      if (charset.size() >= 2 && charset.startsWith('"') && charset.endsWith('"'))
        charset = charset.mid(1, charset.size() - 2);
    }
  }
  charset = charset.toLower();
  QByteArrayView body(reply.body);
  if (charset == "utf-8" || charset == "utf8") {
    // A byte-order mark is dropped only for UTF-8.
    if (body.startsWith("\xEF\xBB\xBF")) body = body.sliced(3);
    if (!encoding::isUtf8(body)) return std::nullopt;
    return QString::fromUtf8(body);
  }
  if (charset == "us-ascii" || charset == "ascii") {
    for (char c : body)
      if (static_cast<unsigned char>(c) > 0x7F) return std::nullopt;
    return QString::fromLatin1(body);
  }
  // Latin-1 maps every byte, so this branch never fails.
  if (charset == "iso-8859-1" || charset == "iso8859-1" || charset == "latin1" || charset == "latin-1")
    return QString::fromLatin1(body);
  if (charset == "windows-1252" || charset == "cp1252") return encoding::fromWindows1252(body);
  return std::nullopt;
}

}  // namespace net
