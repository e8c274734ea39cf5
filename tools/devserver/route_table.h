#pragma once
// The JSON service's routes, kept apart from the socket: the server takes
// them all (install), and a caller without a socket (a fuzzer) can run a
// request through the same handlers (dispatch).

#include <httplib.h>

#include <regex>
#include <string>
#include <vector>

namespace zintara::devserver {

class RouteTable {
 public:
  using Handler = httplib::Server::Handler;

  void Get(const std::string& pattern, Handler handler);
  void Post(const std::string& pattern, Handler handler);

  // Hands every route to `server`, in the order they were added.
  void install(httplib::Server& server) const;

  // Runs the first route whose method matches and whose pattern matches
  // the whole path, with `req.matches` filled as the server fills it.
  // False when no route matches.
  bool dispatch(httplib::Request& req, httplib::Response& res) const;

 private:
  struct Route {
    std::string method, pattern;
    std::regex regex;
    Handler handler;
  };
  std::vector<Route> routes_;
};

}  // namespace zintara::devserver
