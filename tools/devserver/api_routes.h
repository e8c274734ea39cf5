#pragma once
// The JSON service routes under /api/v1. The client secret is checked
// before any of them runs (dev_server.cpp).

#include "devserver/local_time.h"

namespace httplib {
class Server;
}

namespace zintara::devserver {

class Store;
class NoticeSource;

struct ApiContext {
  Store* store = nullptr;
  Clock clock;
  const NoticeSource* notices = nullptr;
};

void add_account_routes(httplib::Server& server, const ApiContext& context);
void add_ranking_routes(httplib::Server& server, const ApiContext& context);

}  // namespace zintara::devserver
