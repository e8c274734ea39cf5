/*
 * Keeps routes in one list that can either be installed on a server or run directly through
 * dispatch. Both go through the list in the order of adding, so an earlier pattern wins over a
 * later one that also matches.
 */
#include "devserver/route_table.h"

namespace zintara::devserver {

void RouteTable::Get(const std::string& pattern, Handler handler) {
  // The pattern is compiled here as well, so a malformed one throws std::regex_error at
  // registration.
  routes_.push_back({"GET", pattern, std::regex(pattern), std::move(handler)});
}

void RouteTable::Post(const std::string& pattern, Handler handler) {
  routes_.push_back({"POST", pattern, std::regex(pattern), std::move(handler)});
}

void RouteTable::install(httplib::Server& server) const {
  for (const Route& r : routes_) {
    if (r.method == "GET") {
      server.Get(r.pattern, r.handler);
    } else {
      server.Post(r.pattern, r.handler);
    }
  }
}

bool RouteTable::dispatch(httplib::Request& req, httplib::Response& res) const {
  for (const Route& r : routes_) {
    if (r.method != req.method) continue;
    if (!std::regex_match(req.path, req.matches, r.regex)) continue;
    r.handler(req, res);
    return true;
  }
  return false;
}

}  // namespace zintara::devserver
