#pragma once
// Deployment settings: a flat JSON object in the data directory's
// "settings.json", each key overridable by the environment variable
// ZINTARA_<KEY> (the key in capitals). A missing file gives every default;
// a file that does not parse, a key of the wrong type or an override that
// does not read as the wanted type is logged and gives that default.
// Values are never logged: some settings are secrets.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/data_directory.h"

namespace zintara::platform {

class Settings {
 public:
  static constexpr const char* kFileName = "settings.json";

  // No file, no environment: every read gives its default.
  Settings();
  ~Settings();
  Settings(Settings&&) noexcept;
  Settings& operator=(Settings&&) noexcept;

  // Reads `file` (absent is fine) and takes overrides from `env`.
  static Settings load(const std::filesystem::path& file, EnvLookup env = process_environment());
  // Parses `json_text` as the file's content (tests, tools).
  static Settings from_text(std::string_view json_text, EnvLookup env = {});

  std::string get_string(std::string_view key, std::string_view fallback) const;
  int get_int(std::string_view key, int fallback) const;
  bool get_bool(std::string_view key, bool fallback) const;

  // "market_url" → "ZINTARA_MARKET_URL"
  static std::string environment_name(std::string_view key);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace zintara::platform
