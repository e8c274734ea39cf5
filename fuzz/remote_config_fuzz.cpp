// Feeds arbitrary bytes to the remote configuration: as the development
// server's answer (an object of texts) and as the value of each key the
// game reads (the two feature flags, the catalogue of other games). Nothing
// may throw or crash; a flag reads as true or false or not at all.

#include <spdlog/spdlog.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/preference_keys.h"
#include "data/remote_config_data.h"
#include "fuzz_lines.h"
#include "online/cloud/cloud_answers.h"
#include "online/cloud/remote_config_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    spdlog::set_level(spdlog::level::off);
    return true;
  }();
  (void)quiet;
  using namespace zintara;
  const std::string_view text = fuzz::AsText(data, size);

  if (const auto values = online::ReadRemoteValues(text)) online::ReadRemoteConfig(*values);

  const std::string value(text);
  online::RemoteValues values = {{std::string(RemoteConfigKey::IsReviveFeature), value},
                                 {std::string(RemoteConfigKey::IsBackupFeature), value},
                                 {std::string(RemoteConfigKey::MoreGames), value}};
  online::ReadRemoteConfig(values);
  const auto flag = online::ParseRemoteFlag(text);
  if (flag && text.size() != (*flag ? 4u : 5u)) std::abort();
  if (const auto& current = RemoteConfigData::Current()) {
    if (current->MoreGames) {
      for (const auto& game : *current->MoreGames) (void)game;
    }
  }
  return 0;
}
