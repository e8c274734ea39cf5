/*
 * Fills one process-wide set of values from the settings and hands it out through static getters.
 * Initialize is the only writer: it builds a fresh set for the given platform, checks ids and keys
 * for length, then replaces the old set in a single step. Getters return references into that
 * shared set, so before Initialize they give empty strings and zeros. Access takes no lock, so
 * Initialize must not overlap with readers on other threads.
 */
#include "data/app_config.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>

#include "platform/settings.h"

namespace zintara {
namespace {

// The app's identifier in both stores; a setting so a re-branded build can
// change it, with the shipped value as its default.
constexpr const char* kDefaultPackageName = "com.Brellin36.Zintara";
// Ad unit and application ids of the ad network have this many characters.
constexpr std::size_t kAdIdLength = 38;

// Each default here doubles as the "not set" value: whatever Initialize skips for a platform reads
// as empty or 0.
struct Values {
  AppPlatform platform = AppPlatform::Other;
  std::string package_name;
  std::string market_url;
  std::string facebook_page_url;
  std::string privacy_policy_host;
  std::string save_internal;
  std::string save_external;
  std::string publisher_url;
  int released_year = 0, released_month = 0, released_day = 0;
  std::string tavrel_partner, tavrel_inventory;
  std::string ad_app_id;
  std::string test_device_1, test_device_2;
  std::string banner, interstitial, reward_speed, reward_skip, reward_power, reward_revive;
  std::array<std::string, AppConfig::kSiblingBannerCount> sibling_banners;
  std::string leaderboard;
};

// Built on first use, so a getter called early still finds a valid object. Initialize assigns into
// this same object, so a string reference a caller kept stays valid but shows the new text
// afterwards.
Values& values() {
  static Values v;
  return v;
}

// Accepts ASCII digits only, whatever the locale. An empty string would pass, which is why shaped
// deals with empty values first.
bool all_digits(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A setting whose value must have a known shape; another value is logged
// (by key, never by value: some are secrets) and read as empty.
std::string shaped(const platform::Settings& settings, const char* key, std::size_t length,
                   bool digits_only = false) {
  std::string v = settings.get_string(key, "");
  // An unset value is allowed and returns without a log line; only a value that is present with
  // the wrong shape is worth a warning.
  if (v.empty()) return v;
  // With length 2 and digits_only, "07" passes, while "7" and "7a" are both logged and read as
  // empty. The size is counted in bytes.
  if (v.size() != length || (digits_only && !all_digits(v))) {
    spdlog::warn("Setting \"{}\" should be {} {}; left unset", key, length,
                 digits_only ? "digits" : "characters");
    return {};
  }
  return v;
}

// Lets callers append a file name directly: "saves" becomes "saves/", and "saves/" stays as it is.
std::string with_slash(const std::filesystem::path& dir) {
  std::string s = dir.string();
  if (s.empty() || s.back() != '/') s += '/';
  return s;
}

// Whatever is not Android gets "ios", so call this only once Other has been ruled out, as
// Initialize does.
const char* suffix_for(AppPlatform p) {
  return p == AppPlatform::Android ? "android" : "ios";
}

}  // namespace

// Decided at compile time. An Apple build counts as iOS only when ZINTARA_IOS is defined; without
// it, it is Other, like any desktop.
AppPlatform AppConfig::BuildPlatform() {
#if defined(__ANDROID__)
  return AppPlatform::Android;
#elif defined(__APPLE__) && defined(ZINTARA_IOS)
  return AppPlatform::IOS;
#else
  return AppPlatform::Other;
#endif
}

void AppConfig::Initialize(const std::filesystem::path& data_dir, bool is_dev) {
  // The settings object lives only for this call; the values are kept as strings and numbers of
  // their own.
  const auto settings = platform::Settings::load(data_dir / platform::Settings::kFileName);
  Initialize(BuildPlatform(), data_dir, settings, is_dev);
}

void AppConfig::Initialize(AppPlatform platform, const std::filesystem::path& data_dir,
                           const platform::Settings& s, bool is_dev) {
  // Work goes into a local set, so if a lookup throws, the previous values stay whole. A repeated
  // Initialize also starts from the defaults and carries nothing over from the earlier platform.
  Values v;
  v.platform = platform;
  // Not platform-bound: the same on every platform.
  v.facebook_page_url = s.get_string("facebook_page_url", "");
  v.privacy_policy_host = s.get_string("privacy_policy_host", "");
  v.released_year = s.get_int("released_date_year", 0);
  v.released_month = s.get_int("released_date_month", 0);
  v.released_day = s.get_int("released_date_day", 0);

  // Other skips this whole block, so its package name, store link, ad ids and leaderboard id stay
  // empty, and their settings are not even looked up.
  if (platform != AppPlatform::Other) {
    const std::string sfx = suffix_for(platform);
    // Appends the platform to a setting's name: "market_url" on Android is read from
    // "market_url_android". Where the result is passed on with c_str(), the temporary string lives
    // until that call has returned.
    auto key = [&](const char* base) { return std::string(base) + "_" + sfx; };
    v.package_name = s.get_string("package_name", kDefaultPackageName);
    v.market_url = s.get_string(key("market_url"), "");
    v.tavrel_partner = shaped(s, "ad_tavrel_partner_key", 1, true);
    v.tavrel_inventory = shaped(s, "ad_tavrel_inventory_key", 2, true);
    // The expected length differs by store: 18 characters on Android, 16 on iOS. An id of the
    // other length is dropped with a warning.
    v.leaderboard =
        shaped(s, key("leaderboard_id").c_str(), platform == AppPlatform::Android ? 18 : 16);
    // Sample units need both Android and is_dev; an iOS development build still reads its regular
    // "_ios" units.
    const bool sample = platform == AppPlatform::Android && is_dev;
    auto unit = [&](const char* base, const char* sample_key) {
      return sample ? shaped(s, sample_key, kAdIdLength)
                    : shaped(s, key(base).c_str(), kAdIdLength);
    };
    v.banner = unit("ad_banner_id", "ad_sample_banner_id");
    v.interstitial = unit("ad_interstitial_id", "ad_sample_interstitial_id");
    // The four reward placements keep their own units in a regular build, but share the single
    // "ad_sample_reward_id" when samples are in use.
    v.reward_speed = unit("ad_reward_speed_id", "ad_sample_reward_id");
    v.reward_skip = unit("ad_reward_skipgame_id", "ad_sample_reward_id");
    v.reward_power = unit("ad_reward_powermode_id", "ad_sample_reward_id");
    v.reward_revive = unit("ad_reward_revive_id", "ad_sample_reward_id");
    // The ad application id is read on Android alone. Sibling banners get a value only in an
    // Android development build, where every slot holds the same sample unit; elsewhere they stay
    // empty.
    if (platform == AppPlatform::Android) {
      v.ad_app_id = shaped(s, "ad_app_id_android", kAdIdLength);
      if (is_dev) {
        const std::string sample_banner = shaped(s, "ad_sample_banner_id", kAdIdLength);
        v.sibling_banners.fill(sample_banner);
      }
    }
  }

  // The data paths last: Android's is made from the package name.
  switch (platform) {
    case AppPlatform::Android:
      // Needs v.package_name, which the block above has set by now; a package "a.b" gives
      // "/data/data/a.b/files/".
      v.save_internal = "/data/data/" + v.package_name + "/files/";
      break;
    case AppPlatform::IOS:
    case AppPlatform::Other:
      v.save_internal = with_slash(data_dir);
      break;
  }
  v.save_external = with_slash(data_dir);
  // The one point where the new values become visible to the getters.
  values() = std::move(v);
}

AppPlatform AppConfig::Platform() {
  return values().platform;
}
const std::string& AppConfig::PackageName() {
  return values().package_name;
}
const std::string& AppConfig::Market_URL() {
  return values().market_url;
}
const std::string& AppConfig::FacebookPage_URL() {
  return values().facebook_page_url;
}
const std::string& AppConfig::PrivacyPolicy_Host() {
  return values().privacy_policy_host;
}
const std::string& AppConfig::SaveDataPath_Internal() {
  return values().save_internal;
}
const std::string& AppConfig::SaveDataPath_External() {
  return values().save_external;
}
const std::string& AppConfig::Publisher_URL() {
  return values().publisher_url;
}
int AppConfig::ReleasedDate_Year() {
  return values().released_year;
}
int AppConfig::ReleasedDate_Month() {
  return values().released_month;
}
int AppConfig::ReleasedDate_Day() {
  return values().released_day;
}
const std::string& AppConfig::AD_Tavrel_PartnerKey() {
  return values().tavrel_partner;
}
const std::string& AppConfig::AD_Tavrel_InventoryKey() {
  return values().tavrel_inventory;
}
const std::string& AppConfig::AD_AppID() {
  return values().ad_app_id;
}
const std::string& AppConfig::AD_TestDeviceID_1() {
  return values().test_device_1;
}
const std::string& AppConfig::AD_TestDeviceID_2() {
  return values().test_device_2;
}
const std::string& AppConfig::AD_BannerID() {
  return values().banner;
}
const std::string& AppConfig::AD_InterstitialID() {
  return values().interstitial;
}
const std::string& AppConfig::AD_Reward_SpeedID() {
  return values().reward_speed;
}
const std::string& AppConfig::AD_Reward_SkipGameID() {
  return values().reward_skip;
}
const std::string& AppConfig::AD_Reward_PowerModeID() {
  return values().reward_power;
}
const std::string& AppConfig::AD_Reward_ReviveID() {
  return values().reward_revive;
}
const std::string& AppConfig::AD_SiblingBannerID(int index) {
  static const std::string none;
  // The range test must come before the cast, as -1 would turn into a huge unsigned index. Valid
  // indexes are 0 to 5; others get a static empty string, since the function returns a reference
  // that must outlive the call.
  if (index < 0 || index >= kSiblingBannerCount) {
    spdlog::warn("AppConfig: no sibling banner {}", index);
    return none;
  }
  return values().sibling_banners[static_cast<std::size_t>(index)];
}
const std::string& AppConfig::GameCenter_LeaderboardID() {
  return values().leaderboard;
}

}  // namespace zintara
