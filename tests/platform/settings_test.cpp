/*
 * Checks that a setting is looked up in the environment first, then in the JSON file, and finally
 * falls back to the caller's default. The environment is passed in as a lookup function, so most
 * tests supply a small map instead of changing the process. Mistyped values and broken files must
 * also end in the default, with a log line that names the key but not its value.
 */
#include "platform/settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace zintara::platform {
namespace {

using testing::LogCapture;
using testing::TempDir;

// The map is captured by value, so the lookup stays valid after the argument is gone.
EnvLookup env_of(std::map<std::string, std::string> vars) {
  return [vars](const std::string& name) -> std::optional<std::string> {
    auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

TEST(Settings, ReadsTheFileWithDefaultsForMissingKeys) {
  TempDir dir;
  std::ofstream(dir / Settings::kFileName)
      << R"({"market_url_android": "https://store.example/app", "released_date_year": 2019,
            "flag": true})";
  auto s = Settings::load(dir / Settings::kFileName, env_of({}));
  EXPECT_EQ(s.get_string("market_url_android", ""), "https://store.example/app");
  EXPECT_EQ(s.get_int("released_date_year", 0), 2019);
  EXPECT_TRUE(s.get_bool("flag", false));
  EXPECT_EQ(s.get_string("facebook_page_url", "dflt"), "dflt");
  EXPECT_EQ(s.get_int("released_date_month", 7), 7);
}

TEST(Settings, TheEnvironmentOverridesTheFile) {
  // Variables arrive as text, so "12" and "true" must be converted to the type asked for. The last
  // variable has no key in the file and is still found.
  auto s = Settings::from_text(R"({"market_url": "file", "count": 3, "flag": false})",
                               env_of({{"ZINTARA_MARKET_URL", "env"},
                                       {"ZINTARA_COUNT", "12"},
                                       {"ZINTARA_FLAG", "true"},
                                       {"ZINTARA_ONLY_ENV", "yes"}}));
  EXPECT_EQ(s.get_string("market_url", ""), "env");
  EXPECT_EQ(s.get_int("count", 0), 12);
  EXPECT_TRUE(s.get_bool("flag", false));
  EXPECT_EQ(s.get_string("only_env", ""), "yes");
  // The name is put in capitals, "." and "-" become "_", and the prefix goes in front.
  EXPECT_EQ(Settings::environment_name("ad.app-id"), "ZINTARA_AD_APP_ID");
}

TEST(Settings, MistypedValuesGiveTheDefaultAndNeverShowTheValue) {
  const std::string secret = "s3cr3t-value";
  // The secret sits once in the file, under a key read as an integer, and once in the environment,
  // so both warnings get the chance to leak it.
  auto s = Settings::from_text(
      R"({"partner_key": 7, "count": ")" + secret + R"(", "big": 99999999999, "flag": "yes"})",
      env_of({{"ZINTARA_OTHER", secret}}));
  LogCapture log;
  EXPECT_EQ(s.get_string("partner_key", "d"), "d");
  EXPECT_EQ(s.get_int("count", 4), 4);
  // 99999999999 is an integer but does not fit in 32 bits, so it gives the default instead of a
  // truncated number.
  EXPECT_EQ(s.get_int("big", 5), 5);
  EXPECT_FALSE(s.get_bool("flag", false));
  EXPECT_EQ(s.get_int("other", 6), 6);
  EXPECT_TRUE(log.contains("\"partner_key\" is not a text")) << log.text();
  EXPECT_TRUE(log.contains("\"count\" is not an integer")) << log.text();
  EXPECT_TRUE(log.contains("ZINTARA_OTHER is not an integer")) << log.text();
  EXPECT_FALSE(log.contains(secret)) << log.text();
}

TEST(Settings, ABrokenOrMissingFileGivesEveryDefault) {
  TempDir dir;
  LogCapture log;
  EXPECT_EQ(Settings::load(dir / "none.json", env_of({})).get_string("k", "d"), "d");
  // An unclosed object, an array, an empty text and a bare string: the second and fourth are valid
  // JSON, yet not the object that settings need.
  for (const char* text : {"{\"k\": \"v\"", "[1, 2]", "", "\"k\""}) {
    // Cleared so that each text has to produce its own message.
    log.clear();
    auto s = Settings::from_text(text);
    EXPECT_EQ(s.get_string("k", "d"), "d") << text;
    EXPECT_TRUE(log.contains("settings file")) << text;
  }
}

}  // namespace
}  // namespace zintara::platform
