/*
 * Checks how the platform, the directory and the deployment settings given to
 * AppConfig::Initialize decide what its static getters answer. That state is shared by the whole
 * process, so each test calls Initialize before it reads a getter. The settings come from JSON
 * text, except in the last test, which has them read from a file. A value that belongs to another
 * platform or has the wrong shape reads as an empty string.
 */
#include "data/app_config.h"

#include <gtest/gtest.h>

#include <fstream>

#include "data/user_data.h"
#include "platform/settings.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace zintara {
namespace {

// Long enough to be taken as an ad id: 38 characters pass, while the twelve of "short-app-id"
// further down are left unset.
const std::string kId38(38, 'a');

// Each kind of ad id repeats its own letter, a for the app, b for the banner and s for the sample,
// so an expectation shows which setting was read.
platform::Settings deployment() {
  return platform::Settings::from_text(R"({
    "market_url_android": "https://play.example/zintara",
    "market_url_ios": "https://apps.example/zintara",
    "facebook_page_url": "https://facebook.example/maker",
    "privacy_policy_host": "https://service.example",
    "released_date_year": 2019, "released_date_month": 3, "released_date_day": 14,
    "ad_tavrel_partner_key": "7", "ad_tavrel_inventory_key": "42",
    "ad_app_id_android": ")" + kId38 + R"(",
    "ad_banner_id_android": ")" + std::string(38, 'b') +
                                       R"(",
    "ad_sample_banner_id": ")" + std::string(38, 's') +
                                       R"(",
    "leaderboard_id_android": "CgkI0123456789abcd",
    "leaderboard_id_ios": "zintara.best.ios"
  })");
}

TEST(AppConfig, TheDesktopIsOtherWithNoLinksAndTheDataDirectory) {
  AppConfig::Initialize(AppPlatform::Other, "/home/p/.local/share/zintara", deployment());
  // The directory was given without a closing slash; one is added, so that a file name can be
  // appended directly.
  EXPECT_EQ(AppConfig::SaveDataPath_Internal(), "/home/p/.local/share/zintara/");
  EXPECT_EQ(AppConfig::SaveDataPath_External(), "/home/p/.local/share/zintara/");
  EXPECT_EQ(AppConfig::PackageName(), "");
  EXPECT_EQ(AppConfig::Market_URL(), "");
  EXPECT_EQ(AppConfig::AD_BannerID(), "");
  EXPECT_EQ(AppConfig::AD_Tavrel_PartnerKey(), "");
  EXPECT_EQ(AppConfig::GameCenter_LeaderboardID(), "");
  // Not bound to a platform.
  EXPECT_EQ(AppConfig::FacebookPage_URL(), "https://facebook.example/maker");
  EXPECT_EQ(AppConfig::ReleasedDate_Year(), 2019);
  EXPECT_EQ(AppConfig::playCount_Rating, 10);
  EXPECT_EQ(AppConfig::playCount_FacebookVisit, 20);
}

TEST(AppConfig, OnAndroidTheDataFilesLiveUnderThePackage) {
  AppConfig::Initialize(AppPlatform::Android, "/storage/ext", deployment());
  EXPECT_EQ(AppConfig::PackageName(), "com.Brellin36.Zintara");
  // The directory passed in becomes the external path only; the internal one is built from the
  // package name.
  EXPECT_EQ(AppConfig::SaveDataPath_Internal(), "/data/data/com.Brellin36.Zintara/files/");
  EXPECT_EQ(AppConfig::SaveDataPath_External(), "/storage/ext/");
  EXPECT_EQ(AppConfig::Market_URL(), "https://play.example/zintara");
  EXPECT_EQ(AppConfig::AD_AppID(), kId38);
  EXPECT_EQ(AppConfig::AD_BannerID(), std::string(38, 'b'));
  EXPECT_EQ(AppConfig::AD_Tavrel_InventoryKey(), "42");
  EXPECT_EQ(AppConfig::GameCenter_LeaderboardID(), "CgkI0123456789abcd");
  // The settings hold no sibling banner ids, and outside developer mode the sample id does not
  // fill in for them.
  EXPECT_EQ(AppConfig::AD_SiblingBannerID(0), "");
  // Without an argument UserData takes its directory from AppConfig's internal path, so this call
  // has to follow AppConfig::Initialize.
  UserData::Initialize();
  EXPECT_EQ(UserData::save_data_path() + SaveData_Setting::kFileName,
            "/data/data/com.Brellin36.Zintara/files/d2");
}

TEST(AppConfig, DeveloperModeOnAndroidUsesTheSampleUnits) {
  AppConfig::Initialize(AppPlatform::Android, "/storage/ext", deployment(), /*is_dev=*/true);
  EXPECT_EQ(AppConfig::AD_BannerID(), std::string(38, 's'));
  for (int i = 0; i < AppConfig::kSiblingBannerCount; ++i) {
    EXPECT_EQ(AppConfig::AD_SiblingBannerID(i), std::string(38, 's'));
  }
  testing::LogCapture log;
  // Index 6 is outside the range of the loop above, so it gets an empty id and a log line, not the
  // sample id.
  EXPECT_EQ(AppConfig::AD_SiblingBannerID(6), "");
  EXPECT_TRUE(log.contains("no sibling banner"));
}

TEST(AppConfig, OnIosTheStorePageAndLeaderboardAreIosOnes) {
  AppConfig::Initialize(AppPlatform::IOS, "/var/mobile/docs", deployment());
  EXPECT_EQ(AppConfig::SaveDataPath_Internal(), "/var/mobile/docs/");
  EXPECT_EQ(AppConfig::Market_URL(), "https://apps.example/zintara");
  EXPECT_EQ(AppConfig::GameCenter_LeaderboardID(), "zintara.best.ios");
  EXPECT_EQ(AppConfig::AD_AppID(), "") << "not set on iOS";
}

TEST(AppConfig, MisshapenIdsAndKeysAreLeftUnsetWithoutShowingThem) {
  // Four kinds of bad value: a key without digits, a digit followed by a letter, an id that is too
  // short, and a number where a string is expected.
  auto s = platform::Settings::from_text(R"({
    "ad_tavrel_partner_key": "secret-partner", "ad_tavrel_inventory_key": "4x",
    "ad_app_id_android": "short-app-id", "market_url_android": 5})");
  // The capture has to exist before Initialize, because that is when the settings are checked and
  // the bad ones logged.
  testing::LogCapture log;
  AppConfig::Initialize(AppPlatform::Android, "/d", s);
  EXPECT_EQ(AppConfig::AD_Tavrel_PartnerKey(), "");
  EXPECT_EQ(AppConfig::AD_Tavrel_InventoryKey(), "");
  EXPECT_EQ(AppConfig::AD_AppID(), "");
  EXPECT_EQ(AppConfig::Market_URL(), "");
  EXPECT_TRUE(log.contains("\"ad_tavrel_partner_key\"")) << log.text();
  EXPECT_TRUE(log.contains("\"ad_app_id_android\"")) << log.text();
  EXPECT_TRUE(log.contains("\"market_url_android\"")) << log.text();
  EXPECT_FALSE(log.contains("secret-partner")) << log.text();
  EXPECT_FALSE(log.contains("short-app-id")) << log.text();
}

TEST(AppConfig, TheBuildsOwnStartUpReadsTheSettingsFileInTheDataDirectory) {
  testing::TempDir dir;
  // The temporary stream is closed at the end of this statement, so the text is in the file before
  // Initialize reads it.
  std::ofstream(dir / platform::Settings::kFileName)
      << R"({"facebook_page_url": "https://facebook.example/from-file"})";
  AppConfig::Initialize(dir.path());
  EXPECT_EQ(AppConfig::Platform(), AppPlatform::Other);
  EXPECT_EQ(AppConfig::FacebookPage_URL(), "https://facebook.example/from-file");
  EXPECT_EQ(AppConfig::SaveDataPath_Internal(), dir.path().string() + "/");
}

}  // namespace
}  // namespace zintara
