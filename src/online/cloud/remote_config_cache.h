#pragma once
// The last successfully fetched remote values with their fetch time, kept
// in a small JSON file of the data directory ("remote_config_cache.json")
// so a fetch within the cache lifetime, also in a later run, is answered
// without asking the server:
//   {"fetched_at": <seconds since 1970, UTC>, "values": {"IsReviveFeature": "True", ...}}
// A file that is missing, broken or from the future counts as no cache.

#include <chrono>
#include <filesystem>
#include <optional>

#include "online/cloud/cloud_backend.h"

namespace zintara::online {

class RemoteConfigCache {
 public:
  using Clock = std::chrono::system_clock;
  static constexpr const char* kFileName = "remote_config_cache.json";

  explicit RemoteConfigCache(std::filesystem::path file);

  // The values of a fetch less than `lifetime` before `now`.
  std::optional<RemoteValues> Fresh(Clock::time_point now, std::chrono::seconds lifetime) const;
  // Keeps a successful fetch; false (logged) when the file cannot be written.
  bool Store(Clock::time_point fetchedAt, const RemoteValues& values) const;

 private:
  std::filesystem::path file_;
};

}  // namespace zintara::online
