#pragma once
// A development server running in this process on a free loopback port,
// with a clock the test moves, and a client that speaks to it.

#include <httplib.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "devserver/dev_server.h"
#include "support/temp_dir.h"

namespace zintara::devserver::testing {

using nlohmann::json;
using namespace std::chrono;

inline constexpr const char* kSecret =
    "Ab3dEf6hIj9kLm2nOp5qRs8tUv1wXy4zAb7cDe0fGh3iJk6lMn9oPq2rSt5uVw8xYz1aBc4dEf7gHi0jKl3mNo6pQr9sTu"
    "2"
    "vWx5yZa8bCd1eFg4hIj7kLm0nOp3qR";

// The server's local wall clock, set by the test.
class TestClock {
 public:
  void set(LocalSeconds t) { seconds_ = t.time_since_epoch().count(); }
  LocalSeconds now() const { return LocalSeconds{seconds{seconds_.load()}}; }
  Clock clock() {
    return [this] { return now(); };
  }

 private:
  std::atomic<std::int64_t> seconds_{
      (local_days{year{2024} / March / 13} + hours{12}).time_since_epoch().count()};
};

inline LocalSeconds at(int y, unsigned m, unsigned d, int h = 0, int min = 0, int s = 0) {
  return local_days{year{y} / month{m} / day{d}} + hours{h} + minutes{min} + seconds{s};
}

// Collects log lines from every thread while it lives (the server logs from
// its own); clearable between the rows of a table. Declare it before the
// server it listens to, so the server's threads have ended when it goes.
//
// Every capture logs through one logger that lives as long as the process:
// a thread that fetched the default logger just before a capture went (the
// server logs each request after its answer has left) still writes into a
// live logger, and the line is dropped instead of reaching a freed one.
// The newest capture alive takes the lines.
class ThreadSafeLog {
 public:
  ThreadSafeLog() : previous_(spdlog::default_logger()), sink_(std::make_shared<Sink>()) {
    Hub& hub = Hub::get();
    hub.push(sink_);
    spdlog::set_default_logger(hub.logger);
  }
  ~ThreadSafeLog() {
    spdlog::set_default_logger(previous_);
    Hub::get().remove(sink_);
  }
  ThreadSafeLog(const ThreadSafeLog&) = delete;
  ThreadSafeLog& operator=(const ThreadSafeLog&) = delete;

  bool contains(const std::string& text) const { return sink_->contains(text); }
  // Every line so far, one a line.
  std::string text() const { return sink_->text(); }
  void clear() { sink_->clear(); }

 private:
  class Sink {
   public:
    void add(std::string line) {
      std::lock_guard lock(mutex_);
      lines_.push_back(std::move(line));
    }
    bool contains(const std::string& text) const {
      std::lock_guard lock(mutex_);
      for (const auto& line : lines_) {
        if (line.find(text) != std::string::npos) return true;
      }
      return false;
    }
    std::string text() const {
      std::lock_guard lock(mutex_);
      std::string out;
      for (const auto& line : lines_) out += line + '\n';
      return out;
    }
    void clear() {
      std::lock_guard lock(mutex_);
      lines_.clear();
    }

   private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
  };

  // Hands each line to the newest capture alive; with none, drops it.
  class Hub : public spdlog::sinks::base_sink<std::mutex> {
   public:
    static Hub& get() {
      // Never freed: threads may still log while the process exits.
      static std::shared_ptr<Hub>* const hub = [] {
        auto* owner = new std::shared_ptr<Hub>(new Hub);
        (*owner)->logger = std::make_shared<spdlog::logger>("capture", *owner);
        (*owner)->logger->set_level(spdlog::level::trace);
        return owner;
      }();
      return **hub;
    }
    void push(const std::shared_ptr<Sink>& capture) {
      std::lock_guard lock(mutex_);
      captures_.push_back(capture);
    }
    // Once this returns, no thread is inside `capture`.
    void remove(const std::shared_ptr<Sink>& capture) {
      std::lock_guard lock(mutex_);
      std::erase(captures_, capture);
    }

    std::shared_ptr<spdlog::logger> logger;

   protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
      if (!captures_.empty()) captures_.back()->add({msg.payload.data(), msg.payload.size()});
    }
    void flush_() override {}

   private:
    Hub() = default;

    std::vector<std::shared_ptr<Sink>> captures_;
  };

  std::shared_ptr<spdlog::logger> previous_;
  std::shared_ptr<Sink> sink_;
};

struct Answer {
  int status = -1;  // -1: no answer at all
  std::string body;
  json parsed() const { return json::parse(body, nullptr, false); }
};

// Options that serve `values` (JSON) as the remote configuration, written into `dir`.
inline std::function<void(DevServerOptions&)> WithRemoteConfig(const zintara::testing::TempDir& dir,
                                                               const std::string& values) {
  const auto file = dir.path() / "remote-config.json";
  std::ofstream(file) << values;
  return [file](DevServerOptions& o) { o.remote_config_file = file; };
}

class RunningServer {
 public:
  // `adjust` may add files to the options before the server starts.
  explicit RunningServer(const zintara::testing::TempDir& dir,
                         const std::function<void(DevServerOptions&)>& adjust = {}) {
    DevServerOptions options;
    options.data_dir = dir / "data";
    options.client_secret = kSecret;
    options.clock = clock_.clock();
    if (adjust) adjust(options);
    server_ = std::make_unique<DevServer>(std::move(options));
    port_ = server_->bind(0);
    if (port_ <= 0) {
      ADD_FAILURE() << "could not bind a loopback port";
      return;
    }
    thread_ = std::thread([this] {
      server_->listen();
      ended_ = true;
    });
    wait_until_running();
  }
  ~RunningServer() {
    if (!thread_.joinable()) return;
    // stop() before the listen loop has begun would be lost.
    wait_until_running();
    server_->stop();
    thread_.join();
  }
  RunningServer(const RunningServer&) = delete;
  RunningServer& operator=(const RunningServer&) = delete;

  TestClock& clock() { return clock_; }
  DevServer& server() { return *server_; }
  int port() const { return port_; }

  Answer post(const std::string& path, const std::string& body,
              const char* secret = kSecret) const {
    httplib::Headers headers;
    if (secret) headers.emplace("x-tavrel-client-secret", secret);
    return to_answer(client().Post(path.c_str(), headers, body, "application/json"));
  }
  Answer post(const std::string& path, const json& body, const char* secret = kSecret) const {
    return post(path, body.dump(), secret);
  }
  Answer get(const std::string& path, const char* secret = kSecret) const {
    httplib::Headers headers;
    if (secret) headers.emplace("x-tavrel-client-secret", secret);
    return to_answer(client().Get(path.c_str(), headers));
  }

 private:
  httplib::Client client() const {
    httplib::Client c("127.0.0.1", port_);
    c.set_connection_timeout(2);
    c.set_read_timeout(5);
    c.set_write_timeout(5);
    return c;
  }
  static Answer to_answer(const httplib::Result& result) {
    if (!result) return {};
    return {result->status, result->body};
  }
  void wait_until_running() {
    const auto deadline = steady_clock::now() + seconds{5};
    while (!server_->is_running() && !ended_ && steady_clock::now() < deadline) {
      std::this_thread::sleep_for(milliseconds{1});
    }
    if (!server_->is_running() && !ended_) ADD_FAILURE() << "the server did not start in 5 s";
  }

  TestClock clock_;
  std::unique_ptr<DevServer> server_;
  std::thread thread_;
  std::atomic<bool> ended_{false};
  int port_ = -1;
};

}  // namespace zintara::devserver::testing
