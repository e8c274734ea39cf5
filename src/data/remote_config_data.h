#pragma once
// The remote configuration as this run has read it. None until the cloud
// layer's first successful fetch; without it every flag reads false. The
// cloud layer fills it (Set / Mutable); tests set it the same way.
//
//   if (RemoteConfigData::IsReviveFeature()) ...   // false before a fetch

#include <optional>
#include <string>
#include <vector>

namespace zintara {

// One entry of the catalogue of the maker's other games.
struct RemoteConfigData_MoreGames {
  bool IsActive = false;
  std::string Ko_ImageUrl, En_ImageUrl, TextureName, AosClickUrl, IosClickUrl;
};

struct ConfigData {
  bool IsReviveFeature = false;
  bool IsBackUpFeature = false;
  // Absent until a "MoreGames" value has been read.
  std::optional<std::vector<RemoteConfigData_MoreGames>> MoreGames;
};

class RemoteConfigData {
 public:
  RemoteConfigData() = delete;

  // The configuration read in this run, or none.
  static const std::optional<ConfigData>& Current();
  // Creates the record on first use (the first successful read) and returns it.
  static ConfigData& Mutable();
  static void Set(const ConfigData& data);
  // Back to "nothing read" (a new run, tests).
  static void Clear();

  static bool IsReviveFeature();
  static bool IsBackUpFeature();
};

}  // namespace zintara
