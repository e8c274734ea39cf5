#pragma once
// Reads fetched remote values into the run's RemoteConfigData: the two
// feature flags ("true" or "false" in any letter case) and the catalogue
// of other games (a JSON array). Logs each value it reads.

#include <optional>
#include <string_view>

#include "online/cloud/cloud_backend.h"

namespace zintara::online {

// "true" / "false" in any letter case; none for anything else.
std::optional<bool> ParseRemoteFlag(std::string_view text);

void ReadRemoteConfig(const RemoteValues& values);

}  // namespace zintara::online
