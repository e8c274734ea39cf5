// Feeds arbitrary bytes to the settings reader as the content of
// settings.json: every read must give the file's value or the default,
// never throw or crash. Values must not leak into the log (none is logged).

#include <spdlog/spdlog.h>

#include <cstdint>
#include <cstdlib>

#include "fuzz_lines.h"
#include "platform/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    spdlog::set_level(spdlog::level::off);
    return true;
  }();
  (void)quiet;
  const auto settings = zintara::platform::Settings::from_text(zintara::fuzz::AsText(data, size));
  // The keys the game reads, of each type, and one that is never there.
  for (const char* key : {"service_uri_dev", "service_uri_release", "web_uri_dev", "client_secret",
                          "is_dev", "request_timeout_ms", "market_url", "no such key"}) {
    (void)settings.get_string(key, "fallback");
    (void)settings.get_bool(key, true);
    (void)settings.get_int(key, 7);
  }
  if (settings.get_string("no such key", "fallback") != "fallback") std::abort();
  if (settings.get_int("no such key", 7) != 7) std::abort();
  return 0;
}
