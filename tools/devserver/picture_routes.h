#pragma once
// GET /more-games/<game>_<ko|en>.png: the banners the server draws
// (banner_pictures.h). Public, like any picture on a web server: no secret.

namespace httplib {
class Server;
}

namespace zintara::devserver {

void add_picture_routes(httplib::Server& server);

}  // namespace zintara::devserver
