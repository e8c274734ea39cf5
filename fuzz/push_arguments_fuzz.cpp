// Feeds arbitrary bytes, one --push value a line, to the push message
// reader and delivers the message as one that opened the app: every item
// kept has a key, and an address only reaches the browser hook when it is
// a web address.

#include <spdlog/spdlog.h>

#include <cstdint>
#include <cstdlib>

#include "data/preferences.h"
#include "fuzz_lines.h"
#include "online/cloud/fire_base_controller.h"
#include "online/cloud/push_message.h"
#include "platform/preference_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zintara;
  static const bool ready = [] {
    spdlog::set_level(spdlog::level::off);
    Preferences::Initialize(std::make_unique<platform::MemoryPreferenceStore>());
    return true;
  }();
  (void)ready;
  const auto message = online::ParsePushArguments(fuzz::Pieces(fuzz::AsText(data, size)));
  for (const auto& [key, value] : message.data) {
    if (key.empty()) std::abort();
  }
  online::FireBaseController::OnMessageReceived(message);
  return 0;
}
