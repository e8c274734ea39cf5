/*
 * Forwards typed reads and writes to one process-wide preference store, which starts in memory and
 * is replaced by Initialize. Dates travel as text through the string calls, so a store needs no
 * date type of its own.
 */
#include "data/preferences.h"

#include <spdlog/spdlog.h>

#include "platform/preference_store.h"
#include "platform/sqlite_preference_store.h"

namespace zintara {
namespace {

std::unique_ptr<platform::PreferenceStore>& current() {
  // Built on first use, so even a call made during static initialisation finds a store. The
  // pointer is non-null from then on, which lets the accessors dereference it unchecked.
  static std::unique_ptr<platform::PreferenceStore> store =
      std::make_unique<platform::MemoryPreferenceStore>();
  return store;
}

}  // namespace

void Preferences::Initialize(const std::filesystem::path& data_dir) {
  Initialize(std::make_unique<platform::SqlitePreferenceStore>(
      platform::SqlitePreferenceStore::path_in(data_dir)));
}

void Preferences::Initialize(std::unique_ptr<platform::PreferenceStore> store) {
  // A null store would break that rule, so memory stands in.
  if (!store) {
    spdlog::error("Preferences: no store given; keeping values in memory");
    store = std::make_unique<platform::MemoryPreferenceStore>();
  }
  // The previous store is destroyed here: its values are not carried over, and references obtained
  // from store() become invalid.
  current() = std::move(store);
}

platform::PreferenceStore& Preferences::store() {
  return *current();
}

int Preferences::GetInt(std::string_view key, int fallback) {
  return current()->get_int(key, fallback);
}

void Preferences::SetInt(std::string_view key, int value) {
  current()->set_int(key, value);
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
  return current()->get_string(key, fallback);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
  current()->set_string(key, value);
}

std::optional<platform::DateTime> Preferences::GetDateTime(std::string_view key) {
  const std::string text = GetString(key, "");
  if (text.empty()) return std::nullopt;
  auto t = platform::parse_date_time(text);
  if (!t) spdlog::warn("Preference \"{}\" does not hold a date; read as absent", key);
  return t;
}

void Preferences::SetDateTime(std::string_view key, platform::DateTime value) {
  SetString(key, platform::format_date_time(value));
}

}  // namespace zintara
