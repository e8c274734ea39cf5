#pragma once
// A stand-in for the maker's backend on a loopback port picked at start:
// every request is recorded, and each path answers what the test set (404
// for a path without an answer).

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zintara::testing {

class FakeBackend {
 public:
  struct Seen {
    std::string method, path, body;
  };

  FakeBackend() {
    auto handle = [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      seen_.push_back({req.method, req.path, req.body});
      auto answer = answers_.find(req.path);
      if (answer == answers_.end()) {
        res.status = 404;
        return;
      }
      res.status = answer->second.status;
      res.set_content(answer->second.body, "application/json");
    };
    server_.Post(".*", handle);
    server_.Get(".*", handle);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() before the listen loop has begun is lost and join() would hang.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~FakeBackend() {
    server_.stop();
    thread_.join();
  }
  FakeBackend(const FakeBackend&) = delete;
  FakeBackend& operator=(const FakeBackend&) = delete;

  void Answer(const std::string& path, nlohmann::json body, int status = 200) {
    std::lock_guard lock(mutex_);
    answers_[path] = {status, body.dump()};
  }
  // The requests to `path` so far, oldest first.
  std::vector<Seen> Requests(const std::string& path) {
    std::lock_guard lock(mutex_);
    std::vector<Seen> out;
    for (const Seen& s : seen_)
      if (s.path == path) out.push_back(s);
    return out;
  }
  // The last request to `path` as JSON; null when none came.
  nlohmann::json LastBody(const std::string& path) {
    auto all = Requests(path);
    if (all.empty()) return nullptr;
    return nlohmann::json::parse(all.back().body, nullptr, false);
  }

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // A settings file in `dataDir` that sends the game here.
  void WriteSettings(const std::filesystem::path& dataDir) const {
    std::ofstream(dataDir / "settings.json") << nlohmann::json{
        {"service_uri_dev", url()},
        {"service_uri_release", url()},
        {"web_uri_dev", url()},
        {"web_uri_release", url()},
        {"client_secret", "test-secret"}}.dump();
  }

 private:
  struct Reply {
    int status = 200;
    std::string body;
  };
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::map<std::string, Reply> answers_;
  std::vector<Seen> seen_;
};

}  // namespace zintara::testing
