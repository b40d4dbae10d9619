// A web server on the loopback address, for tests of the program's exchanges with servers on the
// internet: it answers every request with what the test's handler says, records what came, and
// never reaches beyond 127.0.0.1. It serves from the event loop, so a test drives it with
// test::runUntil like any window. Each connection carries one request and is closed after the answer.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace test {

struct HttpRequest {
  QByteArray method;
  QByteArray target;                         // path and query, as sent
  std::map<QByteArray, QByteArray> headers;  // names in lower case
  QByteArray body;
  qint64 receivedMs = 0;  // when it had come whole, on a monotonic clock
  QByteArray header(const QByteArray& name) const {
    const auto it = headers.find(name.toLower());
    return it == headers.end() ? QByteArray() : it->second;
  }
};

struct HttpAnswer {
  enum class Way {
    Whole,     // the status, the headers and the whole body
    CutShort,  // a Content-Length for the whole body, half the body, then the connection closed
    Never,     // nothing: the connection stays open and silent until the server goes
  };
  int status = 200;
  QByteArray contentType = "text/plain; charset=UTF-8";
  QByteArray body;
  Way way = Way::Whole;
};

class HttpTestServer {
 public:
  using Handler = std::function<HttpAnswer(const HttpRequest&)>;
  explicit HttpTestServer(Handler handler);
  ~HttpTestServer();
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  quint16 port() const;
  // "http://127.0.0.1:<port>"
  QString address() const;
  const std::vector<HttpRequest>& requests() const { return requests_; }
  void setHandler(Handler handler) { handler_ = std::move(handler); }

 private:
  void answer(QTcpSocket* socket, QByteArray* buffer);

  Handler handler_;
  std::unique_ptr<QTcpServer> server_;
  std::vector<HttpRequest> requests_;
};

}  // namespace test
