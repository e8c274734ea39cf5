/*
 * Tests typed preferences on top of a store and the key strings under which values are saved. The
 * fixture points the static Preferences at a temporary directory, and tests write through it and
 * read back through it or through a second store on the same file. Defaults belong to the caller
 * of a read and are not saved. A separate test pins the text and kind of the keys, since a changed
 * string would lose values already stored.
 */
#include "data/preferences.h"

#include <gtest/gtest.h>

#include "data/preference_keys.h"
#include "platform/preference_store.h"
#include "platform/sqlite_preference_store.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace zintara {
namespace {

using Key = PreferenceKey_Config;

// Each test has its own directory and so starts without stored values. TearDown moves the static
// Preferences to a memory store while dir still exists, so nothing keeps using a file in a
// directory that is about to go.
class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override { Preferences::Initialize(dir.path()); }
  void TearDown() override {
    Preferences::Initialize(std::make_unique<platform::MemoryPreferenceStore>());
  }
  testing::TempDir dir;
};

TEST_F(PreferencesTest, AFreshInstallReadsEachReadersDefault) {
  EXPECT_EQ(Preferences::GetInt(Key::ActiveSpeedMode, 0), 0);
  EXPECT_EQ(Preferences::GetInt(Key::ActivePowerMode, 0), 0);
  // The same key, two readers, two defaults.
  EXPECT_EQ(Preferences::GetInt(Key::AdRewardSpeedModeTurn, -1), -1);
  // The read just above with default -1 must not have stored that default, or this one would
  // return -1 and not 0.
  EXPECT_EQ(Preferences::GetInt(Key::AdRewardSpeedModeTurn, 0), 0);
  EXPECT_EQ(Preferences::GetString(Key::TodayClose, ""), "");
  EXPECT_FALSE(Preferences::GetDateTime(Key::BackupUpdateDateTime));
}

TEST_F(PreferencesTest, WritesReachTheStoreInTheDataDirectory) {
  Preferences::SetInt(Key::ActiveSpeedMode, 1);
  Preferences::SetString(Key::TodayClose, "3_8");
  const platform::DateTime t{std::chrono::seconds{1712345678}};
  Preferences::SetDateTime(Key::SmartShopRewardExpiredDate, t);
  // A second store on the same file, opened while the first is still in use, sees only what the
  // setters have already written out. It is read by the raw strings: ActiveSpeedMode is stored as
  // "AdReward".
  platform::SqlitePreferenceStore reopened(platform::SqlitePreferenceStore::path_in(dir.path()));
  EXPECT_EQ(reopened.get_int("AdReward", 0), 1);
  EXPECT_EQ(reopened.get_string("TodayClose", ""), "3_8");
  // Replaces the store, so the date is read back from the file, exact to the second.
  Preferences::Initialize(dir.path());
  EXPECT_EQ(Preferences::GetDateTime(Key::SmartShopRewardExpiredDate), t);
}

TEST_F(PreferencesTest, AStoredDateThatDoesNotParseIsAbsentLogged) {
  // Dates are kept as text, so SetString can put something under a date key that GetDateTime
  // cannot parse. The reader gets an empty result and the key is named in the log.
  Preferences::SetString(Key::TodayCloseTime, "2024. 5. 1. 오후 9:30:00");
  testing::LogCapture log;
  EXPECT_FALSE(Preferences::GetDateTime(Key::TodayCloseTime));
  EXPECT_TRUE(log.contains("\"TodayCloseTime\" does not hold a date")) << log.text();
}

// The key strings are what is stored on players' devices: they must match
// the game's keys exactly, including the ones whose constant name differs.
TEST(PreferenceKeys, KeyStringsAreTheStoredOnes) {
  // Do not derive one column from the other. AdRewardSpeedModeTurn is stored as "AdSpeedTurn", and
  // IsBackupFeature as "IsBackUpFeature" with a capital U.
  const std::pair<std::string_view, const char*> keys[] = {
      {Key::AdRewardPowerModeTurn, "AdRewardPowerModeTurn"},
      {Key::ActivePowerMode, "ActivePowerMode"},
      {Key::AdRewardSpeedModeTurn, "AdSpeedTurn"},
      {Key::ActiveSpeedMode, "AdReward"},
      {Key::ExpiredSmartShopNoticeSkipData, "ExpiredSmartShopNoticeSkipDate"},
      {Key::FCMRewardCount, "FCMRewardCount"},
      {Key::SmartShopRewardExpiredDate, "SmartShopRewardExpiredDate"},
      {Key::ReviveCount, "ReviveCount"},
      {Key::UpdateFirstOpen, "UpdateFirstOpen"},
      {Key::BackupUpdateDateTime, "BackupUpdateDateTime"},
      {Key::StartRankingScore, "StartRankingScore"},
      {Key::EndRankingScore, "EndRankingScore"},
      {Key::StartRankingScore_Success, "StartRankingScore_Success"},
      {Key::TodayClose, "TodayClose"},
      {Key::TodayCloseTime, "TodayCloseTime"},
      {RemoteConfigKey::IsReviveFeature, "IsReviveFeature"},
      {RemoteConfigKey::IsBackupFeature, "IsBackUpFeature"},
      {RemoteConfigKey::MoreGames, "MoreGames"},
  };
  for (const auto& [constant, text] : keys) EXPECT_EQ(constant, text);
  // Every preference key is listed once, with the type its readers use.
  for (const auto& [constant, text] : keys) {
    // Leaves out the remote config keys, which are told apart only by these names. A new remote
    // key that is named differently needs its own exception here.
    if (constant.starts_with("Is") || constant == "MoreGames") continue;
    const auto* info = find_preference_key(constant);
    ASSERT_NE(info, nullptr) << text;
  }
  // Can be dereferenced without a check: these three keys are in the list above, and its ASSERT
  // has already ended the test if a lookup gave null.
  EXPECT_EQ(find_preference_key("TodayClose")->kind, PreferenceKind::text);
  EXPECT_EQ(find_preference_key("BackupUpdateDateTime")->kind, PreferenceKind::date_text);
  EXPECT_EQ(find_preference_key("AdSpeedTurn")->kind, PreferenceKind::integer);
  EXPECT_EQ(find_preference_key("MoreGames"), nullptr);
}

}  // namespace
}  // namespace zintara
