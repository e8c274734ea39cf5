/*
 * Tests the scheme at the start of a base address first, and extracts and checks the host only
 * when that scheme is plain http.
 */
#include "online/secret_transport.h"

#include "platform/network_info.h"

namespace zintara::online {
namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const char c = text[i];
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool CarriesSecretSafely(std::string_view base) {
  if (StartsWithIgnoringCase(base, "https://")) return true;
  return StartsWithIgnoringCase(base, "http://") &&
         platform::IsLoopbackHost(platform::UriHost(base));
}

}  // namespace zintara::online
