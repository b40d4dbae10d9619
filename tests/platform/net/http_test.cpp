/*
 * Exercises net::send against a local test server whose handler picks each answer, checking the
 * outcome, error text and body a request ends with, a POST's headers and body, and a cancel during
 * the wait. Requests go out from a program thread started by test::runOnThread, while the test's
 * own thread pumps events with test::runUntil until that thread is done. bodyText's choice of
 * character set and Pacing's spacing of requests are checked on their own.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>

#include "platform/net/http.h"
#include "platform/net/pacing.h"
#include "platform/runtime/threads.h"
#include "tests/support/http_test_server.h"
#include "tests/support/ui_driver.h"

namespace {

using test::HttpAnswer;

// Sends on a program thread, as a window's procedure would, and returns the reply.
net::Reply sent(const net::Request& request, const std::function<bool()>& cancelled = {}) {
  net::Reply reply;
  bool done = false;
  EXPECT_TRUE(test::runOnThread([&] { reply = net::send(request, cancelled); }, &done));
  EXPECT_TRUE(test::runUntil([&done] { return done; }, 10000));
  return reply;
}

TEST(Http, EachWayARequestEndsIsTold) {
  HttpAnswer answer;
  // The handler captures answer by reference, so assigning it in the loop changes what the server
  // gives the next request.
  test::HttpTestServer server([&answer](const test::HttpRequest&) { return answer; });
  const QUrl url(server.address() + "/x?a=1");
  // Each case names the server's answer, the request, the outcome expected and a part of the error
  // text; the limits appear in the messages rounded, 1000 bytes as 1 KB and a 300 ms timeout as 1
  // second.
  const struct {
    const char* name;
    HttpAnswer answer;
    net::Request request;
    net::Outcome outcome;
    const char* error;  // a part of it
  } cases[] = {
      {"whole", {.body = "hello"}, {.url = url}, net::Outcome::Ok, ""},
      {"an HTTP error keeps its body",
       {.status = 500, .body = "oops"},
       {.url = url},
       net::Outcome::HttpError,
       "127.0.0.1 answered with HTTP error 500"},
      {"cut short",
       {.body = QByteArray(4000, 'x'), .way = HttpAnswer::Way::CutShort},
       {.url = url},
       net::Outcome::Failed,
       "The connection to 127.0.0.1 broke off"},
      {"larger than allowed",
       {.body = QByteArray(5000, 'x')},
       {.url = url, .maxBytes = 1000},
       net::Outcome::TooLarge,
       "larger than 1 KB"},
      {"silent",
       {.way = HttpAnswer::Way::Never},
       {.url = url, .timeoutMs = 300},
       net::Outcome::TimedOut,
       "127.0.0.1 did not answer within 1 second."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    answer = c.answer;
    const net::Reply r = sent(c.request);
    EXPECT_EQ(int(r.outcome), int(c.outcome));
    // An empty expected error is a part of any text, so the Ok case checks nothing here.
    EXPECT_TRUE(r.error.contains(c.error)) << r.error.toStdString();
    // Only a whole reply and an HTTP error keep the body; a cut-short, oversized or timed-out one
    // comes back empty.
    const bool bodyKept = c.outcome == net::Outcome::Ok || c.outcome == net::Outcome::HttpError;
    EXPECT_EQ(r.body, bodyKept ? c.answer.body : QByteArray());
  }
  // The path and query string reach the server as given.
  EXPECT_EQ(server.requests().back().target, "/x?a=1");
}

TEST(Http, APostCarriesItsHeadersAndBody) {
  test::HttpTestServer server([](const test::HttpRequest&) { return HttpAnswer{.body = "200 OK"}; });
  const net::Reply r =
      sent({.url = QUrl(server.address() + "/submit"),
            .post = true,
            .body = "line one\r\nline two\r\n",
            .headers = {{"Content-Type", "text/plain"}, {"Category", "rock"}, {"Discid", "3404f606"}}});
  ASSERT_TRUE(r.ok()) << r.error.toStdString();
  ASSERT_EQ(server.requests().size(), 1u);
  const test::HttpRequest& got = server.requests()[0];
  EXPECT_EQ(got.method, "POST");
  // The headers of the request's own arrive unchanged under their names.
  EXPECT_EQ(got.header("Category"), "rock");
  EXPECT_EQ(got.header("Discid"), "3404f606");
  EXPECT_EQ(got.body, "line one\r\nline two\r\n");
}

TEST(Http, ACancelEndsTheWaitAtOnce) {
  test::HttpTestServer server(
      [](const test::HttpRequest&) { return HttpAnswer{.way = HttpAnswer::Way::Never}; });
  bool stop = false;
  int thread = 0;
  // After 200 ms the timer, on this thread, sets stop and wakes the sending thread by the id it
  // recorded, so the cancel check runs without any answer from the server.
  QTimer::singleShot(200, [&] {
    stop = true;
    rt::wake(thread);
  });
  QElapsedTimer clock;
  clock.start();
  net::Reply reply;
  bool done = false;
  test::runOnThread(
      [&] {
        thread = rt::thread();
        // The 30,000 ms timeout lies far beyond the 5,000 ms checked below, so only the cancel can
        // end the send in time.
        reply = net::send({.url = QUrl(server.address()), .timeoutMs = 30000}, [&stop] { return stop; });
      },
      &done);
  ASSERT_TRUE(test::runUntil([&done] { return done; }));
  EXPECT_EQ(int(reply.outcome), int(net::Outcome::Cancelled));
  EXPECT_LT(clock.elapsed(), 5000);
}

TEST(Http, TextIsDecodedByTheCharsetTheReplyNames) {
  const struct {
    QByteArray contentType;
    QByteArray body;
    std::optional<QString> text;
  } cases[] = {
      {"text/plain; charset=UTF-8", "Caf\xC3\xA9", QString("Caf\u00e9")},
      {"text/plain; charset=\"utf-8\"", "\xEF\xBB\xBFok", QString("ok")},
      {"text/plain; charset=ISO-8859-1", "Caf\xE9", QString("Caf\u00e9")},
      {"text/plain; charset=windows-1252", "\x80", QString("\u20ac")},
      {"text/plain", "Caf\xC3\xA9", QString("Caf\u00e9")},  // the fallback
      {"text/plain; charset=UTF-8", "Caf\xE9", std::nullopt},
      {"text/plain; charset=us-ascii", "Caf\xE9", std::nullopt},
      {"text/plain; charset=klingon", "abc", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.contentType.toStdString());
    net::Reply r;
    r.contentType = c.contentType;
    r.body = c.body;
    // The second argument is the charset for a reply that names none; a byte order mark is
    // dropped, and text that does not decode by the named charset, or a charset that is not known,
    // gives no text.
    EXPECT_EQ(net::bodyText(r, "UTF-8"), c.text);
  }
}

TEST(Http, PacingKeepsRequestsAnIntervalApart) {
  // 300 ms between requests: the first wait returns at once, and each later one only 300 ms after
  // the one before.
  net::Pacing pacing(300);
  std::vector<qint64> at;
  QElapsedTimer clock;
  clock.start();
  bool done = false;
  test::runOnThread(
      [&] {
        for (int i = 0; i < 3; ++i) {
          ASSERT_TRUE(pacing.wait());
          at.push_back(clock.elapsed());
        }
        // A wait whose cancel check is already true returns false instead of waiting its turn.
        EXPECT_FALSE(pacing.wait([] { return true; })) << "cancelled while waiting its turn";
      },
      &done);
  ASSERT_TRUE(test::runUntil([&done] { return done; }));
  ASSERT_EQ(at.size(), 3u);
  EXPECT_LT(at[0], 100) << "the first goes at once";
  EXPECT_GE(at[1] - at[0], 300);
  EXPECT_GE(at[2] - at[1], 300);
}

}  // namespace
