#pragma once
// A loopback stand-in for the backend that answers whatever a test tells it
// per path, including the ways a real service misbehaves: error statuses,
// bodies that are not what was asked, answers held past the client's time
// limit and answers cut off mid-body. It remembers every request it saw.

#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/http_client.h"

namespace zintara::testing {

class FakeBackend {
 public:
  struct Reply {
    int status = 200;
    std::string body{};
    bool hold = false;       // answer only after release()
    bool cut = false;        // promise a longer body, then drop the connection
    std::string location{};  // a Location header (redirects)
  };

  struct Seen {
    std::string method, path, target, body;
    std::optional<std::string> contentType, secret;
  };

  FakeBackend() {
    auto handle = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); };
    server_.Get(".*", handle);
    server_.Post(".*", handle);
    // One request per connection: a kept-alive connection would hold stop()
    // for the server's keep-alive wait.
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() before the listen loop has begun is lost and join() would hang.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~FakeBackend() {
    release();
    server_.stop();
    thread_.join();
  }
  FakeBackend(const FakeBackend&) = delete;
  FakeBackend& operator=(const FakeBackend&) = delete;

  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

  void reply(const std::string& path, Reply r) {
    std::lock_guard lock(mutex_);
    replies_[path] = std::move(r);
  }
  void reply(const std::string& path, const char* body) { reply(path, Reply{.body = body}); }

  // Lets every held answer go.
  void release() {
    {
      std::lock_guard lock(mutex_);
      released_ = true;
    }
    wake_.notify_all();
  }

  std::vector<Seen> seen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }
  std::vector<Seen> seen(const std::string& path) {
    std::lock_guard lock(mutex_);
    std::vector<Seen> out;
    for (const auto& s : seen_) {
      if (s.path == path) out.push_back(s);
    }
    return out;
  }

 private:
  void Handle(const httplib::Request& req, httplib::Response& res) {
    std::unique_lock lock(mutex_);
    Seen s{req.method, req.path, req.target, req.body, std::nullopt, std::nullopt};
    if (req.has_header("Content-Type")) s.contentType = req.get_header_value("Content-Type");
    if (req.has_header(kSecretHeader)) s.secret = req.get_header_value(kSecretHeader);
    seen_.push_back(s);
    auto found = replies_.find(req.path);
    const Reply r = found != replies_.end() ? found->second : Reply{404, "{}"};
    if (r.hold) {
      // Bounded, so a test that forgets to release cannot hang.
      wake_.wait_for(lock, std::chrono::seconds(5), [this] { return released_; });
    }
    lock.unlock();
    res.status = r.status;
    if (!r.location.empty()) res.set_header("Location", r.location);
    if (r.cut) {
      const std::string part = r.body.substr(0, r.body.size() / 2);
      res.set_content_provider(r.body.size(), "application/json",
                               [part](std::size_t, std::size_t, httplib::DataSink& sink) {
                                 sink.write(part.data(), part.size());
                                 return false;  // drops the connection
                               });
      return;
    }
    res.set_content(r.body, "application/json");
  }

  static constexpr const char* kSecretHeader = "x-tavrel-client-secret";

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool released_ = false;
  std::map<std::string, Reply> replies_;
  std::vector<Seen> seen_;
};

// A loopback listener that reads each request and then resets the
// connection (RST, not an orderly close).
class ResettingServer {
 public:
  ResettingServer() : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    auto* raw = reinterpret_cast<sockaddr*>(&address);
    if (::bind(fd_, raw, size) == 0 && ::listen(fd_, 8) == 0 &&
        ::getsockname(fd_, raw, &size) == 0) {
      port_ = ntohs(address.sin_port);
    }
    thread_ = std::thread([this] { Serve(); });
  }
  ~ResettingServer() {
    stop_ = true;
    thread_.join();
    ::close(fd_);
  }
  ResettingServer(const ResettingServer&) = delete;
  ResettingServer& operator=(const ResettingServer&) = delete;

  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int accepted() const { return accepted_; }

 private:
  void Serve() {
    while (!stop_) {
      pollfd wait{fd_, POLLIN, 0};
      if (::poll(&wait, 1, 20) <= 0) continue;
      const int connection = ::accept(fd_, nullptr, nullptr);
      if (connection < 0) continue;
      ++accepted_;
      pollfd readable{connection, POLLIN, 0};
      if (::poll(&readable, 1, 2000) > 0) {
        char buffer[4096];
        (void)::recv(connection, buffer, sizeof(buffer), 0);
      }
      const linger reset{1, 0};
      ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &reset, sizeof(reset));
      ::close(connection);
    }
  }

  int fd_;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> accepted_{0};
  std::thread thread_;
};

// Pumps the client as the frame loop would until `done`, or a deadline far
// beyond any answer here.
template <typename Pred>
bool PumpUntil(platform::HttpClient& http, Pred done,
               std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    http.pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace zintara::testing
