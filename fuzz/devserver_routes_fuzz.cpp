// Feeds arbitrary bytes to the development server's JSON routes, through
// their handlers without a socket: the first line names the route ("POST
// /api/v1/inapp/user/set" and so on), the rest is the request body. Every
// answer must be a status with a JSON body; a handler may throw only as
// the server would turn into a 500.

#include <httplib.h>
#include <spdlog/spdlog.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "devserver/api_routes.h"
#include "devserver/notices.h"
#include "devserver/route_table.h"
#include "devserver/store.h"
#include "fuzz_lines.h"

namespace {

using namespace zintara::devserver;

struct Server {
  Server() {
    char dir[] = "/tmp/zintara-devserver-fuzz-XXXXXX";
    if (!mkdtemp(dir)) std::abort();
    store = std::make_unique<Store>(std::filesystem::path(dir) / Store::kFileName);
    ApiContext api;
    api.store = store.get();
    api.clock = [] { return LocalSeconds{std::chrono::seconds{1'700'000'000}}; };
    api.notices = &notices;
    api.base_url = [] { return std::string("http://127.0.0.1:8787"); };
    add_account_routes(routes, api);
    add_ranking_routes(routes, api);
    add_cloud_routes(routes, api);
    add_promo_routes(routes, api);
  }
  std::unique_ptr<Store> store;
  NoticeSource notices{std::nullopt, [] { return std::string("http://127.0.0.1:8787"); }};
  RouteTable routes;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Server* server = [] {
    spdlog::set_level(spdlog::level::off);
    return new Server;
  }();
  const std::string_view text = zintara::fuzz::AsText(data, size);
  const std::size_t cut = text.find('\n');
  const std::string_view head = text.substr(0, cut);
  const std::size_t space = head.find(' ');
  if (space == std::string_view::npos) return 0;
  httplib::Request req;
  req.method = std::string(head.substr(0, space));
  const std::string target(head.substr(space + 1));
  const std::size_t query = target.find('?');
  req.path = target.substr(0, query);
  if (query != std::string::npos)
    httplib::detail::parse_query_text(target.substr(query + 1), req.params);
  if (cut != std::string_view::npos) req.body = std::string(text.substr(cut + 1));
  httplib::Response res;
  try {
    if (!server->routes.dispatch(req, res)) return 0;
  } catch (const std::exception&) {
    return 0;  // the server answers these with a 500
  }
  if (res.status < 200 || res.status > 599) std::abort();
  if (nlohmann::json::parse(res.body, nullptr, false).is_discarded()) std::abort();
  return 0;
}
