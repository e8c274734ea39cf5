#pragma once
// A non-blocking HTTP client: requests run on libcurl's multi interface and
// advance only when `pump()` is called (once per frame, on the main thread).
// Completion callbacks run inside `pump()`, on the caller's thread, never
// inside `start()`: a request refused up front is answered on the next pump.
//
// Every request has a total time limit (a hung connection on a phone network
// would otherwise block its operation for the rest of the run). A timeout, a
// refused or reset connection, a body over the size limit and a refused
// request all come back as status 0 with an error text. HTTP error statuses
// (4xx, 5xx) are not errors at this level: they come back with their status
// and body. Redirects are not followed and TLS certificates are verified.
//
// Nothing secret reaches the log: header values are never logged, and URLs
// are logged without user name, password, query or fragment.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zintara::platform {

class HttpClient {
 public:
  using RequestId = std::uint64_t;

  static constexpr std::chrono::milliseconds kDefaultTimeout{30'000};
  static constexpr std::chrono::milliseconds kConnectTimeout{10'000};
  static constexpr std::size_t kMaxResponseBytes = 4 * 1024 * 1024;

  struct Header {
    std::string name{};
    std::string value{};
  };

  struct Request {
    std::string method = "GET";  // "GET" or "POST"
    std::string url{};           // http or https only
    std::vector<Header> headers{};
    std::string body{};                                   // sent with POST
    std::chrono::milliseconds timeout = kDefaultTimeout;  // whole transfer
    std::size_t max_bytes = 0;  // body limit below the client's; 0: the client's
  };

  struct Response {
    long status = 0;  // 0 when no HTTP answer was received
    std::string body{};
    std::string error{};  // empty when an HTTP answer was received
    bool timed_out = false;

    // An answer with a 2xx status.
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
  };

  using Callback = std::function<void(const Response&)>;

  explicit HttpClient(std::size_t max_response_bytes = kMaxResponseBytes);
  // Drops every pending request without calling its callback.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Queues a request; its callback runs exactly once inside a later pump()
  // unless it is cancelled first. Ids start at 1 and are never reused.
  RequestId start(Request request, Callback callback);

  // Drops a pending request and its callback. False if the id is not pending
  // (unknown, finished or already cancelled).
  bool cancel(RequestId id);

  // Advances the transfers and runs the callbacks of those that finished.
  // A callback may start or cancel requests (not destroy the client); what it
  // starts is answered on a later pump.
  void pump();

  // Requests started whose callback has neither run nor been cancelled.
  std::size_t pending() const;

  // Advances the transfers, without running any callback, until none is in
  // flight or `limit` has passed; the next pump() runs the callbacks of
  // those that finished. A headless run holds its frame on this so that an
  // answer lands in the frame after its request, however slow the network.
  // True when none is in flight.
  bool wait_for_answers(std::chrono::milliseconds limit);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace zintara::platform
