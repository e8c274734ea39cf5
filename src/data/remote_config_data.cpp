/*
 * Keeps the run's one optional configuration and answers the feature flags from it, false while
 * none is held.
 */
#include "data/remote_config_data.h"

namespace zintara {

namespace {
std::optional<ConfigData>& state() {
  static std::optional<ConfigData> data;
  return data;
}
}  // namespace

const std::optional<ConfigData>& RemoteConfigData::Current() {
  return state();
}

ConfigData& RemoteConfigData::Mutable() {
  if (!state()) state().emplace();
  return *state();
}

void RemoteConfigData::Set(const ConfigData& data) {
  state() = data;
}

// A reference obtained from Mutable before this call is dead afterwards; ask for a new one.
void RemoteConfigData::Clear() {
  state().reset();
}

bool RemoteConfigData::IsReviveFeature() {
  return state() && state()->IsReviveFeature;
}

bool RemoteConfigData::IsBackUpFeature() {
  return state() && state()->IsBackUpFeature;
}

}  // namespace zintara
