/*
 * Listens on a loopback port chosen by the system and gives each accepted socket its own byte
 * buffer, which is deleted when the socket is destroyed. Each arrival of bytes is appended to that
 * buffer and passed to answer. answer returns early until the header block and the announced body
 * are complete, then parses and records the request, asks the handler and writes one reply before
 * closing. A socket is deleted once its peer disconnects.
 */
#include "tests/support/http_test_server.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace test {
namespace {

// One clock serves the whole process and starts on the first call, so receivedMs values mean
// something only as differences.
qint64 nowMs() {
  static QElapsedTimer clock = [] {
    QElapsedTimer c;
    c.start();
    return c;
  }();
  return clock.elapsed();
}

QByteArray reasonOf(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    case 503:
      return "Service Unavailable";
    default:
      return "Status";
  }
}

}  // namespace

HttpTestServer::HttpTestServer(Handler handler) : handler_(std::move(handler)), server_(new QTcpServer) {
  // Port 0 lets the system pick a free port, which port() then reports.
  server_->listen(QHostAddress::LocalHost, 0);
  QObject::connect(server_.get(), &QTcpServer::newConnection, server_.get(), [this] {
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
      auto* buffer = new QByteArray;
      QObject::connect(socket, &QObject::destroyed, [buffer] { delete buffer; });
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
        buffer->append(socket->readAll());
        answer(socket, buffer);
      });
      QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
  });
}

HttpTestServer::~HttpTestServer() = default;

quint16 HttpTestServer::port() const {
  return server_->serverPort();
}

QString HttpTestServer::address() const {
  return QString("http://127.0.0.1:%1").arg(port());
}

void HttpTestServer::answer(QTcpSocket* socket, QByteArray* buffer) {
  const qsizetype headEnd = buffer->indexOf("\r\n\r\n");
  if (headEnd < 0) return;
  HttpRequest r;
  const QList<QByteArray> lines = buffer->left(headEnd).split('\n');
  const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
  r.method = first.value(0);
  r.target = first.value(1);
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const qsizetype colon = lines[i].indexOf(':');
    if (colon > 0) r.headers[lines[i].left(colon).trimmed().toLower()] = lines[i].mid(colon + 1).trimmed();
  }
  // Without a Content-Length header the length is 0 and the body is empty. With a 40-byte head and
  // length 5, answer waits for 49 bytes: the head, the 4-byte blank line and the body.
  const qsizetype length = r.header("content-length").toLongLong();
  if (buffer->size() < headEnd + 4 + length) return;
  r.body = buffer->mid(headEnd + 4, length);
  // Clearing the buffer means a later readyRead starts parsing from fresh bytes instead of this
  // request again.
  buffer->clear();
  r.receivedMs = nowMs();
  // The request is recorded before the handler runs, so one answered Never still shows in
  // requests().
  requests_.push_back(r);
  const HttpAnswer a = handler_(r);
  if (a.way == HttpAnswer::Way::Never) return;
  QByteArray out = "HTTP/1.1 " + QByteArray::number(a.status) + ' ' + reasonOf(a.status) + "\r\n";
  out += "Content-Type: " + a.contentType + "\r\n";
  out += "Content-Length: " + QByteArray::number(a.body.size()) + "\r\n";
  out += "Connection: close\r\n\r\n";
  // Content-Length still gives the whole size, but an 11-byte body sends only its first 5 bytes.
  out += a.way == HttpAnswer::Way::CutShort ? a.body.left(a.body.size() / 2) : a.body;
  socket->write(out);
  socket->disconnectFromHost();
}

}  // namespace test
