#pragma once
// Writes a JSON answer with its status.

#include <httplib.h>

#include <nlohmann/json.hpp>

namespace zintara::devserver {

inline void reply_json(httplib::Response& res, int status, const nlohmann::json& body) {
  res.status = status;
  res.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                  "application/json");
}

}  // namespace zintara::devserver
