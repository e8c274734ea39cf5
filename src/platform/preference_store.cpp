/*
 * Reads typed values out of a map of integers and texts, and builds the in-memory store on those
 * reads. A read leaves the map as it is, even when the type is wrong; a write replaces the whole
 * entry, its type included.
 */
#include "platform/preference_store.h"

#include <spdlog/spdlog.h>

#include <limits>

namespace zintara::platform {

int preference_int_or(const PreferenceMap& values, std::string_view key, int fallback) {
  // The map's std::less<> comparator lets a string_view be looked up without building a
  // std::string.
  auto it = values.find(key);
  if (it == values.end()) return fallback;
  if (const auto* i = std::get_if<std::int64_t>(&it->second)) {
    // Values are held in 64 bits, so a map filled elsewhere can hold one an int cannot: 2147483648
    // reads as the fallback.
    if (*i >= std::numeric_limits<int>::min() && *i <= std::numeric_limits<int>::max()) {
      return static_cast<int>(*i);
    }
    spdlog::warn("Preference \"{}\" is out of the integer range; reading the default", key);
    return fallback;
  }
  spdlog::warn("Preference \"{}\" holds a text, not an integer; reading the default", key);
  return fallback;
}

std::string preference_string_or(const PreferenceMap& values, std::string_view key,
                                 std::string_view fallback) {
  auto it = values.find(key);
  if (it == values.end()) return std::string(fallback);
  if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
  spdlog::warn("Preference \"{}\" holds an integer, not a text; reading the default", key);
  return std::string(fallback);
}

int MemoryPreferenceStore::get_int(std::string_view key, int fallback) {
  return preference_int_or(values_, key, fallback);
}

void MemoryPreferenceStore::set_int(std::string_view key, int value) {
  // A key that held a text becomes an integer here, and get_int then reads it without a warning.
  values_.insert_or_assign(std::string(key), PreferenceValue{std::int64_t{value}});
}

std::string MemoryPreferenceStore::get_string(std::string_view key, std::string_view fallback) {
  return preference_string_or(values_, key, fallback);
}

void MemoryPreferenceStore::set_string(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), PreferenceValue{std::string(value)});
}

}  // namespace zintara::platform
