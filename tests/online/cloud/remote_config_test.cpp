// Reading the fetched remote values into the run's configuration, and the
// 12-hour cache of the desktop fetch.

#include <gtest/gtest.h>

#include "data/remote_config_data.h"
#include "online/cloud/remote_config_cache.h"
#include "online/cloud/remote_config_reader.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace zintara::online {
namespace {

using namespace std::chrono;

class RemoteConfigTest : public ::testing::Test {
 protected:
  // RemoteConfigData is static and shared by the whole process, so it is cleared on both sides of
  // a test to keep one test's values out of the next.
  void SetUp() override { RemoteConfigData::Clear(); }
  void TearDown() override { RemoteConfigData::Clear(); }
  zintara::testing::LogCapture log_;
};

TEST_F(RemoteConfigTest, FlagTexts) {
  struct Case {
    const char* text;
    std::optional<bool> flag;
  };
  for (const Case& c :
       {Case{"True", true}, Case{"true", true}, Case{"TRUE", true}, Case{"False", false},
        Case{"fALSE", false}, Case{"yes", std::nullopt}, Case{"1", std::nullopt},
        Case{" true", std::nullopt}, Case{"truex", std::nullopt}}) {
    // Case is ignored but the whole text has to match, without trimming. Anything else is nullopt,
    // a third outcome that lets the reader tell an unreadable value from a real false.
    EXPECT_EQ(ParseRemoteFlag(c.text), c.flag) << c.text;
  }
}

TEST_F(RemoteConfigTest, FlagsAreReadAndLogged) {
  ReadRemoteConfig({{"IsReviveFeature", "true"}, {"IsBackUpFeature", "garbage"}});
  ASSERT_TRUE(RemoteConfigData::Current());
  EXPECT_TRUE(RemoteConfigData::IsReviveFeature());
  EXPECT_FALSE(RemoteConfigData::IsBackUpFeature());
  EXPECT_TRUE(
      log_.contains("FireBaseController.InitRemoteConfig() / key: IsReviveFeature value: true"));
  EXPECT_FALSE(RemoteConfigData::Current()->MoreGames.has_value());

  // A second read merges into the first: the key missing here is logged as empty and its earlier
  // value stays, while the backup flag goes from false to true.
  ReadRemoteConfig({{"IsBackUpFeature", "True"}});
  EXPECT_TRUE(log_.contains(
      "error => FireBaseController.InitRemoteConfig() / configValue(IsReviveFeature) is Null or "
      "Empty"));
  EXPECT_TRUE(RemoteConfigData::IsReviveFeature()) << "an empty value keeps the earlier read";
  EXPECT_TRUE(RemoteConfigData::IsBackUpFeature());
}

TEST_F(RemoteConfigTest, NothingReadLeavesNoConfiguration) {
  ReadRemoteConfig({});
  EXPECT_FALSE(RemoteConfigData::Current());
  // The log spells this key with a small u, unlike the IsBackUpFeature key of the fetched values,
  // so the match has to keep that spelling.
  EXPECT_TRUE(log_.contains("configValue(IsBackupFeature) is Null or Empty"));
}

TEST_F(RemoteConfigTest, TheCatalogueIsDecodedLeniently) {
  // Each array element yields one entry, whatever its type: a full object with an unknown field,
  // an object whose fields have the wrong types, and a bare number. Wrongly typed fields fall back
  // to false or empty text, and the 7 still counts towards the size of 3.
  ReadRemoteConfig({{"MoreGames",
                     R"([{"IsActive":true,"Ko_ImageUrl":"k","En_ImageUrl":"e","TextureName":"t",
                         "AosClickUrl":"a","IosClickUrl":"i","Extra":1},
                        {"IsActive":"yes","TextureName":5}, 7])"}});
  ASSERT_TRUE(RemoteConfigData::Current());
  const auto& games = RemoteConfigData::Current()->MoreGames;
  ASSERT_TRUE(games.has_value());
  ASSERT_EQ(games->size(), 3u);
  EXPECT_TRUE((*games)[0].IsActive);
  EXPECT_EQ((*games)[0].Ko_ImageUrl, "k");
  EXPECT_EQ((*games)[0].IosClickUrl, "i");
  EXPECT_FALSE((*games)[1].IsActive);
  EXPECT_EQ((*games)[1].TextureName, "");

  // Text that does not parse leaves the three entries of the earlier read in place.
  ReadRemoteConfig({{"MoreGames", "{not json"}});
  EXPECT_TRUE(log_.contains("MoreGames is not a JSON array"));
  EXPECT_EQ(RemoteConfigData::Current()->MoreGames->size(), 3u);
}

TEST_F(RemoteConfigTest, TheCacheAnswersForTwelveHours) {
  zintara::testing::TempDir dir;
  const RemoteConfigCache cache(dir / RemoteConfigCache::kFileName);
  const system_clock::time_point t0{seconds{1'700'000'000}};
  const seconds lifetime = hours(12);
  EXPECT_FALSE(cache.Fresh(t0, lifetime));
  ASSERT_TRUE(cache.Store(t0, {{"IsReviveFeature", "True"}}));
  // The lifetime is half open: at 43199 seconds of age the values are still served, at 43200 they
  // are not.
  const auto fresh = cache.Fresh(t0 + hours(12) - seconds(1), lifetime);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->at("IsReviveFeature"), "True");
  EXPECT_FALSE(cache.Fresh(t0 + hours(12), lifetime));
  EXPECT_FALSE(cache.Fresh(t0 - seconds(1), lifetime)) << "a fetch from the future";

  // Empty file, wrong top-level type, a time that is not a number, and JSON that breaks off. Each
  // is asked for at t0, when the earlier entry would still be fresh, so only the content can be
  // the reason for refusal.
  for (const char* broken : {"", "[]", R"({"fetched_at":"x","values":{}})", "{\"fetched_at\":"}) {
    std::FILE* f = std::fopen((dir / RemoteConfigCache::kFileName).c_str(), "w");
    std::fputs(broken, f);
    std::fclose(f);
    EXPECT_FALSE(cache.Fresh(t0, lifetime)) << broken;
  }
}

}  // namespace
}  // namespace zintara::online
