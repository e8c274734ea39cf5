#pragma once
// The key-value preference store: integers and texts under text keys.
// A read passes its own default for a key never written; every write
// persists at once (no save call).

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace zintara::platform {

using PreferenceValue = std::variant<std::int64_t, std::string>;
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

// Typed reads of a map of values, with the logged type rules of get_int and
// get_string below; shared by the stores that keep their values in memory.
int preference_int_or(const PreferenceMap& values, std::string_view key, int fallback);
std::string preference_string_or(const PreferenceMap& values, std::string_view key,
                                 std::string_view fallback);

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  // A key that holds a text reads as `fallback` from get_int (and the
  // other way round), logged: a key has one type.
  virtual int get_int(std::string_view key, int fallback) = 0;
  virtual void set_int(std::string_view key, int value) = 0;
  virtual std::string get_string(std::string_view key, std::string_view fallback) = 0;
  virtual void set_string(std::string_view key, std::string_view value) = 0;

  // Every stored key with its value, for tools.
  virtual PreferenceMap entries() = 0;
  // Whether the last write reached persistent storage (the value holds in
  // memory either way).
  virtual bool last_write_succeeded() const = 0;
};

// A store that lives only as long as the process: the default before a
// persistent store is opened, and a stand-in for tests.
class MemoryPreferenceStore : public PreferenceStore {
 public:
  int get_int(std::string_view key, int fallback) override;
  void set_int(std::string_view key, int value) override;
  std::string get_string(std::string_view key, std::string_view fallback) override;
  void set_string(std::string_view key, std::string_view value) override;
  PreferenceMap entries() override { return values_; }
  bool last_write_succeeded() const override { return true; }

 private:
  PreferenceMap values_;
};

}  // namespace zintara::platform
