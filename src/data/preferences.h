#pragma once
// The game's view of the key-value preference store (keys: preference_keys.h).
// Each reader passes its own default; every write persists at once.
//
// Until Initialize opens the data directory's store, an in-memory store
// holds the values, so nothing fails before start-up has run.
//
//   Preferences::Initialize(data_dir);
//   int speed = Preferences::GetInt(PreferenceKey_Config::ActiveSpeedMode, 0);

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/date_time.h"

namespace zintara::platform {
class PreferenceStore;
}

namespace zintara {

class Preferences {
 public:
  // The SQLite store in `data_dir` (created on the first write).
  static void Initialize(const std::filesystem::path& data_dir);
  // Any store (tests, a phone's own store).
  static void Initialize(std::unique_ptr<platform::PreferenceStore> store);
  static platform::PreferenceStore& store();

  static int GetInt(std::string_view key, int fallback);
  static void SetInt(std::string_view key, int value);
  static std::string GetString(std::string_view key, std::string_view fallback);
  static void SetString(std::string_view key, std::string_view value);

  // A date kept as text. Absent when never written or empty; a text that
  // does not parse is absent too, logged with its key.
  static std::optional<platform::DateTime> GetDateTime(std::string_view key);
  static void SetDateTime(std::string_view key, platform::DateTime value);
};

}  // namespace zintara
