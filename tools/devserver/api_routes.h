#pragma once
// The JSON service routes under /api/v1 and /cloud/v1. The client secret is checked
// before any of them runs (dev_server.cpp).

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "devserver/local_time.h"

namespace zintara::devserver {

class RouteTable;
class Store;
class NoticeSource;

struct ApiContext {
  Store* store = nullptr;
  Clock clock;
  const NoticeSource* notices = nullptr;
  // The --remote-config file, read on every request.
  std::optional<std::filesystem::path> remote_config_file;
  // "http://127.0.0.1:<port>", for the remote values that name this server.
  std::function<std::string()> base_url;
  // The --shop-status file, read on every request.
  std::optional<std::filesystem::path> shop_status_file;
  // Routes that answer "busy" for now (see DevServerOptions).
  std::function<bool(const std::string& route)> busy;
  // The forced answer of every run end (see DevServerOptions).
  std::optional<std::string> ranking_end_answer;
};

void add_account_routes(RouteTable& server, const ApiContext& context);
void add_ranking_routes(RouteTable& server, const ApiContext& context);
// Under /cloud/v1, behind the same secret check.
void add_cloud_routes(RouteTable& server, const ApiContext& context);
// The cross-promotion's shop status and the install-referrer report.
void add_promo_routes(RouteTable& server, const ApiContext& context);

}  // namespace zintara::devserver
