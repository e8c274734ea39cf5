/*
 * Passes a banner request's two path captures to banner_png: /more-games/abc_ko.png asks for "abc"
 * and "ko", and an empty result becomes a 404.
 */
#include "devserver/picture_routes.h"

#include <httplib.h>

#include "devserver/banner_pictures.h"

namespace zintara::devserver {

void add_picture_routes(httplib::Server& server) {
  server.Get(R"(/more-games/([a-z]{1,32})_(ko|en)\.png)",
             [](const httplib::Request& req, httplib::Response& res) {
               const auto png = banner_png(req.matches[1].str(), req.matches[2].str());
               if (!png) {
                 res.status = 404;
                 return;
               }
               // Asks clients to keep no copy, so a changed banner shows on the next request.
               res.set_header("Cache-Control", "no-store");
               res.set_content(*png, "image/png");
             });
}

}  // namespace zintara::devserver
