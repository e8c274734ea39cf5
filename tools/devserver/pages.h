#pragma once
// The web pages the game shows in its web views: the ranking, the
// player's page and the notice pages, plus an index for developers.
// Query values: lang ("ko" for Korean, anything else English),
// RuntimePlatform and appVersion (shown), tab (weekly|monthly on the
// ranking), auto=<message> (sent once 300 ms after load) and
// auto_history=1 on the ranking (pushes the monthly tab as a second
// history entry on load).

#include "devserver/local_time.h"

namespace httplib {
class Server;
}

namespace zintara::devserver {

class Store;

struct PageContext {
  Store* store = nullptr;
  Clock clock;
};

void add_page_routes(httplib::Server& server, const PageContext& context);

}  // namespace zintara::devserver
