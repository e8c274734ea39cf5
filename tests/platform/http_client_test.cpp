/*
 * Runs HttpClient against a real HTTP server on loopback, so that answers, limits, timeouts and
 * cancellation are checked over actual sockets. A test starts requests and then calls pump() until
 * the callback has stored its answer. The tests count on callbacks running inside pump(), on their
 * own thread, which is why callbacks write to plain locals without a lock. The server handles
 * requests on other threads, so the state it shares with a test is atomic or guarded by a mutex.
 */
#include "platform/http_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/log_capture.h"

namespace zintara::platform {
namespace {

using namespace std::chrono_literals;
using testing::LogCapture;
using Request = HttpClient::Request;
using Response = HttpClient::Response;

// A loopback server on a port picked at start, answering from its own thread.
class LocalServer {
 public:
  // Routes are registered before the listening thread exists, so the handler table does not change
  // while requests are served. The constructor returns only once the server runs, so a test may
  // connect at once.
  LocalServer() {
    // Of the routes here, only the two /echo ones record the request. last_request() therefore
    // stays empty while a test uses other routes or sends nothing.
    server_.Get("/echo", [this](const httplib::Request& req, httplib::Response& res) {
      remember(req);
      res.set_content("got " + req.get_param_value("q"), "text/plain");
    });
    server_.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
      remember(req);
      res.set_content(req.body, "application/octet-stream");
    });
    server_.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("boom", "text/plain");
    });
    // Holds the answer back for up to 500 naps of 10 ms, about 5 s, well past the 100 ms and 200
    // ms limits the tests use with it. Setting released_ ends the wait early, so tearing the
    // server down does not sit out the rest.
    server_.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
      for (int i = 0; i < 500 && !released_; ++i) std::this_thread::sleep_for(10ms);
      res.set_content("late", "text/plain");
    });
    // set_redirect answers 302 unless told otherwise. A client that followed it would raise the
    // count kept by /target.
    server_.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("/target");
    });
    server_.Get("/target", [this](const httplib::Request&, httplib::Response& res) {
      ++target_hits_;
      res.set_content("target", "text/plain");
    });
    // set_content knows the whole body, so the answer carries a Content-Length and the client can
    // learn the size before any of the body arrives.
    server_.Get("/sized", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(std::string(std::stoul(req.get_param_value("n")), 'x'), "text/plain");
    });
    server_.Get("/chunked", [](const httplib::Request& req, httplib::Response& res) {
      const std::size_t total = std::stoul(req.get_param_value("n"));
      // No length is announced here, so the client can only find the size by counting. The
      // provider is called again and again with the number of bytes already sent: for n=10001 it
      // writes ten pieces of 1000, then one of 1, and then calls done().
      res.set_chunked_content_provider(
          "text/plain", [total](std::size_t offset, httplib::DataSink& sink) {
            if (offset >= total) {
              sink.done();
              return true;
            }
            const std::string piece(std::min<std::size_t>(1000, total - offset), 'y');
            return sink.write(piece.data(), piece.size());
          });
    });
    // Binding on the constructing thread sets port_ before the listener starts, so url() and
    // port() can read it without a lock.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() before the listen loop has begun is lost and join() would hang.
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
  }
  // The order matters: a handler waiting in /stall is let go first, then the listen loop is told
  // to end, and only then is its thread joined. A std::thread destroyed while still joinable would
  // terminate the program.
  ~LocalServer() {
    released_ = true;
    server_.stop();
    thread_.join();
  }

  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int port() const { return port_; }
  int target_hits() const { return target_hits_; }
  // Returns a copy made under the lock, so the test can inspect it while the server goes on
  // handling requests.
  std::optional<httplib::Request> last_request() {
    std::lock_guard lock(mutex_);
    return last_;
  }

 private:
  // Runs on a server thread. Each call replaces the request before it, so only the latest one is
  // kept.
  void remember(const httplib::Request& req) {
    std::lock_guard lock(mutex_);
    last_ = req;
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<bool> released_{false};
  std::atomic<int> target_hits_{0};
  std::mutex mutex_;
  std::optional<httplib::Request> last_;
};

// A loopback port bound but not listening: connecting to it is refused for
// as long as this lives.
class RefusingPort {
 public:
  // The socket stays open for the object's whole life, which keeps the port reserved, so no other
  // program can start listening on it in the middle of a test.
  RefusingPort() : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    auto* raw = reinterpret_cast<sockaddr*>(&address);
    // The zeroed sin_port asks the system for any free port. getsockname then reports the one it
    // picked, in network byte order, hence ntohs.
    if (::bind(fd_, raw, size) == 0 && ::getsockname(fd_, raw, &size) == 0) {
      port_ = ntohs(address.sin_port);
    }
  }
  ~RefusingPort() { ::close(fd_); }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  int fd_;
  int port_ = 0;
};

class HttpClientTest : public ::testing::Test {
 protected:
  // Pumps as a frame loop would, until `done` or a deadline far beyond any
  // transfer here.
  template <typename Pred>
  bool pump_until(Pred done, std::chrono::milliseconds limit = 10s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the clock, so one that already holds returns true without a
    // pump, even with a limit of zero.
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      client_.pump();
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }

  // Runs one request to its end.
  Response fetch(Request request) {
    std::optional<Response> answer;
    // The response is copied out of the callback, so it can still be used after the pump that
    // delivered it.
    client_.start(std::move(request), [&answer](const Response& r) { answer = r; });
    EXPECT_TRUE(pump_until([&] { return answer.has_value(); }));
    // After a missed deadline this gives an empty Response instead of throwing, so the calling
    // test goes on to its own checks.
    return answer.value_or(Response{});
  }

  // Members are destroyed in reverse order, so client_ goes first and the server is still up while
  // the client drops its transfers.
  LocalServer server_;
  HttpClient client_;
};

TEST_F(HttpClientTest, GetSendsHeadersAndReadsTheAnswer) {
  const Response r = fetch({.url = server_.url("/echo?q=hello"), .headers = {{"X-Token", "abc"}}});
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "got hello");
  EXPECT_TRUE(r.error.empty());
  EXPECT_FALSE(r.timed_out);
  EXPECT_TRUE(r.ok());
  const auto seen = server_.last_request();
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->method, "GET");
  EXPECT_EQ(seen->get_header_value("X-Token"), "abc");
  // A request stops counting as pending once its callback has been called.
  EXPECT_EQ(client_.pending(), 0u);
}

TEST_F(HttpClientTest, PostSendsTheWholeBodyUnchanged) {
  // Binary, with a NUL, and large enough that libcurl would ask for
  // "100 Continue" first.
  std::string body = "{\"a\":1}";
  // The NUL is added on its own because a string literal would be cut there when turned into a
  // std::string. The body is 7 + 1 + 5000 = 5008 bytes, and code that treated it as a C string
  // would send only the first 7.
  body.push_back('\0');
  body += std::string(5000, 'z');
  const Response r = fetch({.method = "POST",
                            .url = server_.url("/echo"),
                            .headers = {{"Content-Type", "application/json"}},
                            .body = body});
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, body);
  const auto seen = server_.last_request();
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->method, "POST");
  EXPECT_EQ(seen->get_header_value("Content-Type"), "application/json");
  // With an Expect header libcurl would hold the body back until the server agreed or a wait ran
  // out.
  EXPECT_FALSE(seen->has_header("Expect"));
}

TEST_F(HttpClientTest, ErrorStatusKeepsStatusAndBody) {
  const Response r = fetch({.url = server_.url("/fail")});
  EXPECT_EQ(r.status, 500);
  EXPECT_EQ(r.body, "boom");
  // An HTTP error status is still a complete answer: error stays empty, and only ok() turns false.
  EXPECT_TRUE(r.error.empty());
  EXPECT_FALSE(r.ok());
}

TEST_F(HttpClientTest, RedirectIsReturnedNotFollowed) {
  const Response r = fetch({.url = server_.url("/moved")});
  EXPECT_EQ(r.status, 302);
  // The status shows what the caller received; the hit count shows that no second request was made
  // behind its back.
  EXPECT_EQ(server_.target_hits(), 0);
}

TEST_F(HttpClientTest, RefusedConnectionIsANetworkError) {
  RefusingPort closed;
  LogCapture log;
  const Response r = fetch({.url = closed.url("/echo")});
  // Status 0 means that no HTTP answer is reported. The error text then says why, and timed_out
  // sets a slow server apart from other failures.
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(r.error.empty());
  EXPECT_FALSE(r.timed_out);
  EXPECT_FALSE(r.ok());
  EXPECT_TRUE(log.contains("failed"));
}

TEST_F(HttpClientTest, StalledServerTimesOut) {
  // The 200 ms limit ends the request long before the route would answer by itself, so "late"
  // can't arrive first.
  const Response r = fetch({.url = server_.url("/stall"), .timeout = 200ms});
  EXPECT_TRUE(r.timed_out);
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.body.empty());
  EXPECT_NE(r.error.find("timed out"), std::string::npos);
}

TEST_F(HttpClientTest, NonPositiveTimeoutFallsBackToTheDefault) {
  LogCapture log;
  // Success shows that 0 ms is not taken as a deadline that has already passed, and the log line
  // shows that the value was noticed.
  const Response r = fetch({.url = server_.url("/echo?q=x"), .timeout = 0ms});
  EXPECT_EQ(r.status, 200);
  EXPECT_TRUE(log.contains("not positive"));
}

// Bodies with and without a length up front, at and just past the limit.
TEST(HttpClientLimit, BodyOverTheLimitIsAnError) {
  LocalServer server;
  constexpr std::size_t kLimit = 10'000;
  // The limit is a constructor argument, so this test makes its own client instead of using the
  // fixture and has to repeat the pump loop below.
  HttpClient client(kLimit);
  struct Case {
    std::string path;
    std::size_t size;
    bool accepted;
  };
  // The limit is inclusive: 10000 bytes pass and 10001 fail. Each size runs through both routes
  // because a length known from the headers and one found by counting can be checked at different
  // points of a transfer.
  const Case cases[] = {{"/sized", kLimit, true},
                        {"/sized", kLimit + 1, false},
                        {"/chunked", kLimit, true},
                        {"/chunked", kLimit + 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path + " " + std::to_string(c.size));
    // A fresh, empty answer for each case keeps the result of the case before from ending the wait
    // too early.
    std::optional<Response> answer;
    client.start({.url = server.url(c.path + "?n=" + std::to_string(c.size))},
                 [&answer](const Response& r) { answer = r; });
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!answer && std::chrono::steady_clock::now() < deadline) {
      client.pump();
      std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(answer.has_value());
    if (c.accepted) {
      EXPECT_EQ(answer->status, 200);
      EXPECT_EQ(answer->body.size(), c.size);
    } else {
      // The server did send 200, but a body over the limit turns the whole answer into a failure:
      // status 0 and no partial body for the caller to mistake for a full one.
      EXPECT_EQ(answer->status, 0);
      EXPECT_TRUE(answer->body.empty());
      EXPECT_NE(answer->error.find("larger than"), std::string::npos);
    }
  }
}

TEST_F(HttpClientTest, CancelDropsTheCallback) {
  bool cancelled_ran = false;
  const auto id = client_.start({.url = server_.url("/echo?q=1")},
                                [&](const Response&) { cancelled_ran = true; });
  // The first cancel removes the request, so the same id is refused the second time, just like the
  // made-up id after it.
  EXPECT_TRUE(client_.cancel(id));
  EXPECT_FALSE(client_.cancel(id));
  EXPECT_FALSE(client_.cancel(9999));
  EXPECT_EQ(client_.pending(), 0u);

  // A request cancelled by another's callback: whether it is still running
  // or already finished in the same pump, its callback must not run. (It
  // may also have answered in an earlier pump; then the cancel is refused.)
  bool second_ran = false;
  bool first_ran = false;
  bool second_cancelled = false;
  // Declared before the first request because that request's callback captures it by reference.
  // Callbacks wait for a pump, so the real id has been assigned by the time the callback reads it.
  HttpClient::RequestId second = 0;
  client_.start({.url = server_.url("/echo?q=a")}, [&](const Response&) {
    first_ran = true;
    second_cancelled = client_.cancel(second);
  });
  second =
      client_.start({.url = server_.url("/echo?q=b")}, [&](const Response&) { second_ran = true; });
  ASSERT_TRUE(pump_until([&] { return first_ran; }));
  // Running one more request to its end gives the client further pumps, in which a callback that
  // should have been dropped would show itself.
  const Response last = fetch({.url = server_.url("/echo?q=c")});
  EXPECT_EQ(last.status, 200);
  EXPECT_FALSE(cancelled_ran);
  EXPECT_NE(second_ran, second_cancelled);  // exactly one of the two
  EXPECT_EQ(client_.pending(), 0u);
}

TEST_F(HttpClientTest, CallbackMayStartTheNextRequest) {
  std::vector<std::string> answers;
  client_.start({.url = server_.url("/echo?q=one")}, [&](const Response& first) {
    answers.push_back(first.body);
    EXPECT_EQ(client_.pending(), 0u);  // the running request no longer counts
    // Starting from inside a callback changes the client's list of requests while pump() is still
    // at work, so pump() must allow for that. The count goes from 0 to 1 because the finished
    // request has already left it.
    client_.start({.url = server_.url("/echo?q=two")},
                  [&](const Response& second) { answers.push_back(second.body); });
    EXPECT_EQ(client_.pending(), 1u);
  });
  ASSERT_TRUE(pump_until([&] { return answers.size() == 2; }));
  EXPECT_EQ(answers, (std::vector<std::string>{"got one", "got two"}));
  EXPECT_EQ(client_.pending(), 0u);
}

TEST_F(HttpClientTest, BadRequestsAreAnsweredWithAnErrorOnTheNextPump) {
  // These cover schemes other than http and https, a missing scheme, an empty address, an
  // unsupported method and two malformed headers. A line break in a value would begin a header
  // line of its own on the wire, and a header name may not contain a space.
  const std::vector<Request> bad = {
      {.url = "ftp://127.0.0.1/file"},
      {.url = "file:///etc/passwd"},
      {.url = "127.0.0.1/no-scheme"},
      {.url = ""},
      {.method = "DELETE", .url = server_.url("/echo")},
      {.url = server_.url("/echo"), .headers = {{"X-Bad", "a\r\nInjected: yes"}}},
      {.url = server_.url("/echo"), .headers = {{"Bad Name", "v"}}},
  };
  for (const auto& request : bad) {
    SCOPED_TRACE(request.method + " " + request.url);
    LogCapture log;
    std::optional<Response> answer;
    client_.start(request, [&answer](const Response& r) { answer = r; });
    EXPECT_FALSE(answer.has_value());  // never inside start()
    EXPECT_EQ(client_.pending(), 1u);
    // One pump is enough, since a refused request has no network work to wait for.
    client_.pump();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->status, 0);
    EXPECT_NE(answer->error.find("refused"), std::string::npos);
    EXPECT_TRUE(log.contains("refused"));
    EXPECT_EQ(client_.pending(), 0u);
  }
  // The two requests with malformed headers aim at a route that records what it gets, so an empty
  // record shows that they never left the client.
  EXPECT_FALSE(server_.last_request().has_value());
}

TEST_F(HttpClientTest, UpperCaseSchemeAndHttpsAreAccepted) {
  std::string upper = server_.url("/echo?q=up");
  // Replaces the first four characters, "http", with capitals. URL schemes are case-insensitive,
  // so the request must work as before.
  upper.replace(0, 4, "HTTP");
  EXPECT_EQ(fetch({.url = upper}).status, 200);

  // https to a plain server gets past the scheme check and fails in TLS.
  const Response tls =
      fetch({.url = "https://127.0.0.1:" + std::to_string(server_.port()) + "/echo"});
  EXPECT_EQ(tls.status, 0);
  // "refused" is the client's word for a request it turns down before sending. Its absence,
  // together with a non-empty error, places the failure in the transfer itself.
  EXPECT_EQ(tls.error.find("refused"), std::string::npos);
  EXPECT_FALSE(tls.error.empty());
}

TEST_F(HttpClientTest, SecretsNeverReachTheLog) {
  const std::string secret = "s3cr3t-value";
  const std::vector<HttpClient::Header> headers = {{"X-Client-Secret", secret}};
  RefusingPort closed;
  LogCapture log;
  std::vector<Response> answers;
  auto keep = [&answers](const Response& r) { answers.push_back(r); };
  const auto with_credentials = [&](const std::string& url) {
    return "http://user:pw-" + secret + "@" + url.substr(7) + "&token=" + secret;
  };
  // The six requests take different ways to an end: a normal answer, an error status, a timeout, a
  // refused connection, an unsupported method and a malformed header. Each may word its log line
  // and error differently, so each carries the secret.
  client_.start({.url = with_credentials(server_.url("/echo?q=1")), .headers = headers}, keep);
  client_.start({.url = server_.url("/fail"), .headers = headers}, keep);
  client_.start({.url = server_.url("/stall"), .headers = headers, .timeout = 100ms}, keep);
  client_.start({.url = with_credentials(closed.url("/echo?q=1")), .headers = headers}, keep);
  client_.start(
      {.method = "PUT", .url = with_credentials(server_.url("/echo?q=1")), .headers = headers},
      keep);
  // The added line break gets the header refused while its value still holds the secret, so the
  // message about it must not quote the value.
  client_.start({.url = server_.url("/echo"), .headers = {{"X-Client-Secret", secret + "\n"}}},
                keep);
  ASSERT_TRUE(pump_until([&] { return answers.size() == 6; }));

  // Only the first of the six gets as far as a recording route, so this is the request whose
  // header is checked.
  const auto seen = server_.last_request();
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->get_header_value("X-Client-Secret"), secret);  // it was sent
  EXPECT_TRUE(log.contains("/echo"));                            // and requests were logged
  EXPECT_TRUE(log.contains("refused"));
  EXPECT_TRUE(log.contains("failed"));
  EXPECT_FALSE(log.contains(secret)) << log.text();
  for (const auto& r : answers) EXPECT_EQ(r.error.find(secret), std::string::npos) << r.error;
}

// Waiting advances the transfers but leaves their callbacks to the next
// pump, so the answers reach the caller at the same point of its frame.
TEST_F(HttpClientTest, WaitingForAnswersRunsNoCallbackUntilThePump) {
  std::vector<std::string> bodies;
  auto keep = [&bodies](const Response& r) { bodies.push_back(r.body); };
  client_.start({.url = server_.url("/echo?q=one")}, keep);
  client_.start({.method = "POST", .url = server_.url("/echo"), .body = "two"}, keep);
  client_.start({.url = "ftp://x/"}, keep);  // refused: never in flight
  // True means that nothing is left in flight, not that any callback has run.
  EXPECT_TRUE(client_.wait_for_answers(10s));
  EXPECT_TRUE(bodies.empty());
  // Answers that are ready but not yet delivered still count as pending, the refused request
  // included.
  EXPECT_EQ(client_.pending(), 3u);
  client_.pump();
  // The refused one was answered first; the others in the order they finished.
  ASSERT_EQ(bodies.size(), 3u);
  EXPECT_EQ(bodies[0], "");
  // Compared as a set because the two transfers may finish in either order.
  EXPECT_EQ(std::set<std::string>(bodies.begin() + 1, bodies.end()),
            (std::set<std::string>{"got one", "two"}));
  EXPECT_EQ(client_.pending(), 0u);
  EXPECT_TRUE(client_.wait_for_answers(0ms));  // nothing in flight
}

TEST_F(HttpClientTest, WaitingForAnswersGivesUpAtItsLimit) {
  bool ran = false;
  client_.start({.url = server_.url("/stall")}, [&ran](const Response&) { ran = true; });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(client_.wait_for_answers(100ms));
  EXPECT_GE(std::chrono::steady_clock::now() - start, 100ms);
  // Giving up on the wait does not cancel the request: it stays pending and can still be pumped.
  // It is dropped with client_ when the fixture goes, so its callback never reaches the local it
  // refers to.
  client_.pump();
  EXPECT_FALSE(ran);
  EXPECT_EQ(client_.pending(), 1u);
}

TEST(HttpClientLifetime, DestroyingTheClientDropsPendingCallbacks) {
  LocalServer server;
  // Declared outside the inner block so that it outlives the client and can be read after the
  // client is gone. The client is destroyed with one transfer in flight and one answer queued, and
  // neither callback may run.
  bool ran = false;
  {
    HttpClient client;
    client.start({.url = server.url("/stall")}, [&ran](const Response&) { ran = true; });
    client.pump();                                                               // in flight
    client.start({.url = "ftp://x/"}, [&ran](const Response&) { ran = true; });  // answer queued
    EXPECT_EQ(client.pending(), 2u);
  }
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace zintara::platform
