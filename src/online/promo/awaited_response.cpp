/*
 * Gives the log text for a failed answer: its own error, else its status.
 */
#include "online/promo/awaited_response.h"

#include <fmt/format.h>

namespace zintara::online {

std::string ResponseErrorText(const platform::HttpClient::Response& r) {
  if (!r.error.empty()) return r.error;
  return fmt::format("HTTP status {}", r.status);
}

}  // namespace zintara::online
