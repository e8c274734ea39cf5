/*
 * Puts the HTTP server together and passes binding, serving and stopping on to httplib. The
 * constructor checks the options, opens the store, seeds it if asked, and then installs the
 * handlers and routes. A request for an API path must pass the secret check before it is routed;
 * replies with an error status and no body are filled in afterwards, and each request is logged.
 * Handlers hold pointers into Impl, which owns the store, so it must live as long as the server
 * runs. bind() has to come before listen().
 */
#include "devserver/dev_server.h"

#include <httplib.h>
#include <spdlog/spdlog.h>
#include <sys/socket.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "devserver/api_routes.h"
#include "devserver/client_secret.h"
#include "devserver/json_body.h"
#include "devserver/json_reply.h"
#include "devserver/legacy_seed.h"
#include "devserver/notices.h"
#include "devserver/pages.h"
#include "devserver/picture_routes.h"
#include "devserver/route_table.h"
#include "devserver/store.h"

namespace zintara::devserver {

namespace {

constexpr std::size_t kMaxBody = 64 * 1024;

// The JSON routes, all behind the client secret.
bool is_api(const std::string& path) {
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test. "/api" without the closing slash is not covered.
  return path.rfind("/api/", 0) == 0 || path.rfind("/cloud/", 0) == 0;
}

}  // namespace

struct DevServer::Impl {
  // Members are initialised in the order they are declared, so `options` must stay ahead of
  // `store` and `notices`, which read it; `o` has been moved from by then. The lambda keeps
  // `this`, which holds because Impl stays at one heap address, and it reads the port only when
  // called.
  explicit Impl(DevServerOptions o)
      : options(std::move(o)),
        store(options.data_dir / Store::kFileName),
        notices(options.notices_file, [this] { return base_url(); }) {}

  std::string base_url() const { return "http://127.0.0.1:" + std::to_string(port); }

  DevServerOptions options;
  Store store;
  NoticeSource notices;
  httplib::Server server;
  int port = 0;
};

DevServer::DevServer(DevServerOptions options) {
  // secrets_match() refuses everything when the expected secret is empty, so such a server would
  // answer each API request with 401.
  if (options.client_secret.empty()) throw std::runtime_error("the client secret is empty");
  if (!options.clock) options.clock = system_local_now;
  std::error_code ec;
  // An existing directory is not an error here. It must be in place before Impl opens the store's
  // file inside it.
  std::filesystem::create_directories(options.data_dir, ec);
  if (ec) {
    throw std::runtime_error("cannot create the data directory " + options.data_dir.string() +
                             ": " + ec.message());
  }
  // `options` is moved from here on; use impl_->options below.
  impl_ = std::make_unique<Impl>(std::move(options));
  if (impl_->options.legacy_file) seed_legacy_records(impl_->store, *impl_->options.legacy_file);

  httplib::Server& server = impl_->server;
  server.set_payload_max_length(kMaxBody);
  // The library's default adds SO_REUSEPORT, which lets a second server
  // share the port and take part of the game's requests.
  server.set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  });
  server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    if (!is_api(req.path)) return httplib::Server::HandlerResponse::Unhandled;
    // "Unhandled" lets httplib go on to the routes, while "Handled" ends the request with the 401
    // below.
    if (secrets_match(impl_->options.client_secret, req.get_header_value(kClientSecretHeader))) {
      return httplib::Server::HandlerResponse::Unhandled;
    }
    reply_json(res, 401,
               {{"result", false}, {"reason", "unauthorized"}, {"message", "unauthorized"}});
    return httplib::Server::HandlerResponse::Handled;
  });
  server.set_exception_handler([](const httplib::Request& req, httplib::Response& res,
                                  std::exception_ptr error) {
    std::string what = "unknown error";
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
    spdlog::error("devserver: {} {} failed: {}", req.method, loggable(req.path), what);
    // The exception's text goes to the log only; the client gets a fixed message.
    reply_json(res, 500, {{"result", false}, {"reason", "failed"}, {"message", "server error"}});
  });
  server.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
    // Replies that already have a body, such as a route's own 400 or the 401 above, are kept. This
    // fills in the rest, such as the 404 of an unknown path.
    if (!res.body.empty()) return;
    if (is_api(req.path)) {
      reply_json(res, res.status, {{"result", false}, {"reason", "failed"}, {"message", "error"}});
    } else {
      res.set_content("<!doctype html><title>" + std::to_string(res.status) + "</title><h1>" +
                          std::to_string(res.status) + "</h1>",
                      "text/html; charset=utf-8");
    }
  });
  server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
    spdlog::info("devserver: {} {} -> {}", req.method, loggable(req.path), res.status);
  });

  ApiContext api;
  api.store = &impl_->store;
  api.clock = impl_->options.clock;
  api.notices = &impl_->notices;
  api.remote_config_file = impl_->options.remote_config_file;
  api.shop_status_file = impl_->options.shop_status_file;
  api.busy = impl_->options.busy;
  api.ranking_end_answer = impl_->options.ranking_end_answer;
  api.base_url = [this] { return impl_->base_url(); };
  // The JSON routes are gathered in a local table and reach the server only with install(); the
  // pages and pictures are added to the server directly.
  RouteTable routes;
  add_account_routes(routes, api);
  add_ranking_routes(routes, api);
  add_cloud_routes(routes, api);
  add_promo_routes(routes, api);
  routes.install(server);
  add_page_routes(server, {&impl_->store, impl_->options.clock});
  add_picture_routes(server);
}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
DevServer::~DevServer() = default;

int DevServer::bind(int port) {
  // bind_to_any_port() returns the port it got, but bind_to_port() only whether it worked, so that
  // is turned into the port or -1.
  const int bound = port == 0 ? impl_->server.bind_to_any_port("127.0.0.1")
                              : (impl_->server.bind_to_port("127.0.0.1", port) ? port : -1);
  port_ = bound;
  // Kept in step with port_: port() reads that one, base_url() this one.
  impl_->port = bound;
  return bound;
}

bool DevServer::listen() {
  // Blocks the calling thread until stop() is called from another.
  return impl_->server.listen_after_bind();
}
bool DevServer::is_running() const {
  return impl_->server.is_running();
}
void DevServer::stop() {
  impl_->server.stop();
}
std::string DevServer::base_url() const {
  return impl_->base_url();
}
Store& DevServer::store() {
  return impl_->store;
}

}  // namespace zintara::devserver
