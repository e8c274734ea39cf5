#pragma once
// Settings that depend on the platform the app runs on: the package name,
// the store page, the Facebook page, the data directories, the promotion
// thresholds and the ad and leaderboard ids. A static class; only
// Initialize writes it, before the user data store is loaded.
//
// Links, ids and keys are deployment settings (settings.json in the data
// directory, or ZINTARA_<KEY>; see docs/settings.md), never constants here.
// On the desktop the platform is "other": every store and page link is
// empty and the data files go to the data directory.

#include <array>
#include <filesystem>
#include <string>

namespace zintara::platform {
class Settings;
}

namespace zintara {

enum class AppPlatform { Android, IOS, Other };

class AppConfig {
 public:
  static constexpr int kSiblingBannerCount = 6;

  // The platform this program was built for.
  static AppPlatform BuildPlatform();

  // The start-up of this build: its platform, settings from `data_dir`'s
  // settings file and the environment.
  static void Initialize(const std::filesystem::path& data_dir, bool is_dev = false);
  // `data_dir` is the platform's persistent data directory; `is_dev` picks
  // the ad network's public sample units where the design asks for them.
  static void Initialize(AppPlatform platform, const std::filesystem::path& data_dir,
                         const platform::Settings& settings, bool is_dev = false);

  static AppPlatform Platform();
  static const std::string& PackageName();
  static const std::string& Market_URL();
  static const std::string& FacebookPage_URL();
  static const std::string& PrivacyPolicy_Host();
  static const std::string& SaveDataPath_Internal();  // ends in "/"
  static const std::string& SaveDataPath_External();  // ends in "/"
  static const std::string& Publisher_URL();
  static int ReleasedDate_Year();
  static int ReleasedDate_Month();
  static int ReleasedDate_Day();

  static const std::string& AD_Tavrel_PartnerKey();
  static const std::string& AD_Tavrel_InventoryKey();
  static const std::string& AD_AppID();
  static const std::string& AD_TestDeviceID_1();
  static const std::string& AD_TestDeviceID_2();
  static const std::string& AD_BannerID();
  static const std::string& AD_InterstitialID();
  static const std::string& AD_Reward_SpeedID();
  static const std::string& AD_Reward_SkipGameID();
  static const std::string& AD_Reward_PowerModeID();
  static const std::string& AD_Reward_ReviveID();
  // One banner unit per sibling title of the maker (0…5); empty when not set.
  static const std::string& AD_SiblingBannerID(int index);
  static const std::string& GameCenter_LeaderboardID();

  // Fixed for every platform.
  static constexpr int playCount_Rating = 10;
  static constexpr int playCount_FacebookVisit = 20;
};

}  // namespace zintara
