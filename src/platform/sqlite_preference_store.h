#pragma once
// The preference store as an SQLite database: one row per key holding an
// integer or a text; every write is its own committed transaction.
//
// The values are also kept in memory, so a write that cannot reach the disk
// (read-only or full directory) is logged and the value still holds for the
// rest of the run. Nothing is created on disk until the first write. A file
// that is not a database is moved aside to "<file>.corrupt" (its bytes are
// kept) and the store starts empty.

#include <filesystem>
#include <string>

#include "platform/preference_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zintara::platform {

class SqlitePreferenceStore : public PreferenceStore {
 public:
  static constexpr const char* kFileName = "preferences.sqlite3";

  // The database file `kFileName` in `data_dir`.
  static std::filesystem::path path_in(const std::filesystem::path& data_dir) {
    return data_dir / kFileName;
  }

  explicit SqlitePreferenceStore(std::filesystem::path file);
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  int get_int(std::string_view key, int fallback) override;
  void set_int(std::string_view key, int value) override;
  std::string get_string(std::string_view key, std::string_view fallback) override;
  void set_string(std::string_view key, std::string_view value) override;
  PreferenceMap entries() override { return values_; }
  bool last_write_succeeded() const override { return last_write_ok_; }

  const std::filesystem::path& file() const { return file_; }

 private:
  void load_existing();
  bool open(bool create);
  void close();
  void persist(std::string_view key, const PreferenceValue& value);

  std::filesystem::path file_;
  PreferenceMap values_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  bool last_write_ok_ = true;
};

}  // namespace zintara::platform
