#pragma once
// The local stand-in for the maker's backend: the JSON service the game's
// client speaks and the web pages its web views show, over one SQLite
// file in the data directory. It listens on 127.0.0.1 only.
//
//   DevServerOptions options;
//   options.data_dir = dir;
//   options.client_secret = secret;
//   DevServer server(std::move(options));
//   const int port = server.bind(0);       // a free port
//   std::thread t([&] { server.listen(); });
//   ... server.stop(); t.join();

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "devserver/local_time.h"

namespace zintara::devserver {

class Store;

struct DevServerOptions {
  std::filesystem::path data_dir;
  // Every /api request must carry it; never logged.
  std::string client_secret;
  std::optional<std::filesystem::path> notices_file;
  std::optional<std::filesystem::path> legacy_file;
  // Values of GET /cloud/v1/remoteconfig, read on every request.
  std::optional<std::filesystem::path> remote_config_file;
  // Answer of GET /api/v1/shop, read on every request.
  std::optional<std::filesystem::path> shop_status_file;
  // Local wall-clock time; the machine's when empty.
  Clock clock;
  // While it holds for a route ("/api/v1/inapp/user/check", ...), that route
  // answers result false with "busy", as the maker's service does when it
  // cannot handle a request. Called on the server's threads.
  std::function<bool(const std::string& route)> busy;
  // When set, every run end with a token answers this reason instead of the
  // server's own judgement ("expired", "failed", ...), closing the open run
  // without recording it, so the client's answers to each can be tried.
  std::optional<std::string> ranking_end_answer;
};

class DevServer {
 public:
  // Creates the data directory and opens the store, seeding the legacy
  // records when a file is given. Throws std::runtime_error when the store
  // cannot be opened or the secret is empty.
  explicit DevServer(DevServerOptions options);
  ~DevServer();
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  // Binds 127.0.0.1:`port` (0: a free port). The bound port, or -1.
  int bind(int port);
  // Serves until stop(); false when it could not run.
  bool listen();
  bool is_running() const;
  void stop();

  int port() const { return port_; }
  std::string base_url() const;
  Store& store();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int port_ = -1;
};

}  // namespace zintara::devserver
