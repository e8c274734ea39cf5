// The cross-promotion's routes: the shop status the game asks for with the
// device's advertising id, and the install-referrer report. The client
// secret is checked before any of them runs (dev_server.cpp).

#include <httplib.h>
#include <spdlog/spdlog.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "devserver/api_routes.h"
#include "devserver/json_body.h"
#include "devserver/json_reply.h"
#include "devserver/route_table.h"
#include "devserver/store.h"

namespace zintara::devserver {

using nlohmann::json;

namespace {

constexpr std::size_t kMaxAdidLength = 128;
constexpr std::size_t kMaxReferrerLength = 2048;

json error(const char* message) {
  return {{"result", false}, {"reason", "failed"}, {"message", message}};
}

// No shop button, no reward period, no notice.
json default_shop_status() {
  return {{"result", true},
          {"data",
           {{"shop", {{"activated", 0}}},
            {"reward",
             {{"activated", 0}, {"expired_date", ""}, {"item", ""}, {"notice", json::object()}}}}}};
}

// The --shop-status file's object as it stands (odd answers can be tried on
// the client), read on every request; without it, or when it is unusable
// (logged), the default.
json shop_status(const std::optional<std::filesystem::path>& file) {
  if (!file) return default_shop_status();
  std::ifstream in(*file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  json doc = json::parse(text.str(), nullptr, false);
  if (!in || !doc.is_object()) {
    spdlog::warn("devserver: shop status {} is missing or not a JSON object; sending the default",
                 file->string());
    return default_shop_status();
  }
  return doc;
}

}  // namespace

void add_promo_routes(RouteTable& server, const ApiContext& context) {
  server.Get("/api/v1/shop", [context](const httplib::Request& req, httplib::Response& res) {
    const std::string adid = req.get_param_value("adid");
    if (adid.empty()) return reply_json(res, 400, error("no adid"));
    if (adid.size() > kMaxAdidLength) return reply_json(res, 400, error("adid too long"));
    spdlog::info("devserver: shop status for adid {}", loggable(json(adid)));
    reply_json(res, 200, shop_status(context.shop_status_file));
  });

  server.Post("/api/v1/landing/install",
              [context](const httplib::Request& req, httplib::Response& res) {
                const auto body = parse_object(req.body);
                std::string referrer;
                if (!body || !read_text(*body, "referrer", referrer))
                  return reply_json(res, 400, error("malformed request"));
                if (referrer.empty()) return reply_json(res, 400, error("no referrer"));
                if (referrer.size() > kMaxReferrerLength)
                  return reply_json(res, 400, error("referrer too long"));
                context.store->add_install_referrer(referrer, context.clock());
                spdlog::info("devserver: install referrer {}", loggable(json(referrer)));
                reply_json(res, 200, {{"result", true}});
              });

  server.Get("/api/v1/landing/install", [context](const httplib::Request&, httplib::Response& res) {
    json list = json::array();
    for (const auto& r : context.store->install_referrers()) {
      list.push_back({{"referrer", r.referrer}, {"received_at", format_invariant(r.received_at)}});
    }
    reply_json(res, 200, {{"result", true}, {"data", list}});
  });
}

}  // namespace zintara::devserver
