#include "platform/sqlite_preference_store.h"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <system_error>

#include "platform/data_directory.h"

namespace zintara::platform {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value)";
constexpr const char* kSelectAll = "SELECT key, value FROM preferences";
constexpr const char* kUpsert =
    "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";

// The database was fine to open but its content is not a database.
bool is_corrupt_code(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
  load_existing();
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  close();
}

void SqlitePreferenceStore::close() {
  if (upsert_ != nullptr) sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  if (db_ != nullptr) sqlite3_close(db_);
  db_ = nullptr;
}

bool SqlitePreferenceStore::open(bool create) {
  int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
  int rc = sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    spdlog::error("Cannot open the preference store \"{}\": {}", file_.string(),
                  db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    close();
    return false;
  }
  // Another program (zintara-data) may hold the file for a moment.
  sqlite3_busy_timeout(db_, 2000);
  char* err = nullptr;
  rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, &err);
  if (rc != SQLITE_OK) {
    spdlog::error("Cannot prepare the preference store \"{}\": {}", file_.string(),
                  err != nullptr ? err : sqlite3_errstr(rc));
    sqlite3_free(err);
    const bool corrupt = is_corrupt_code(rc);
    close();
    if (corrupt) {
      std::error_code ec;
      auto aside = file_;
      aside += ".corrupt";
      std::filesystem::rename(file_, aside, ec);
      if (ec) {
        spdlog::error("Cannot move the damaged preference store aside: {}", ec.message());
        return false;
      }
      spdlog::warn("The preference store was damaged; kept as \"{}\", starting empty",
                   aside.string());
      return open(true);
    }
    return false;
  }
  rc = sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr);
  if (rc != SQLITE_OK) {
    spdlog::error("Cannot prepare the preference write: {}", sqlite3_errmsg(db_));
    close();
    return false;
  }
  return true;
}

void SqlitePreferenceStore::load_existing() {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  if (!open(false)) return;
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(db_, kSelectAll, -1, &select, nullptr) != SQLITE_OK) {
    spdlog::error("Cannot read the preference store: {}", sqlite3_errmsg(db_));
    return;
  }
  int rc;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    if (k == nullptr) continue;
    std::string key(k, static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
    switch (sqlite3_column_type(select, 1)) {
      case SQLITE_INTEGER:
        values_.insert_or_assign(
            std::move(key),
            PreferenceValue{static_cast<std::int64_t>(sqlite3_column_int64(select, 1))});
        break;
      case SQLITE_TEXT: {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        std::string text(t != nullptr ? t : "",
                         static_cast<std::size_t>(sqlite3_column_bytes(select, 1)));
        values_.insert_or_assign(std::move(key), PreferenceValue{std::move(text)});
        break;
      }
      default:
        spdlog::warn("Preference \"{}\" is neither an integer nor a text; ignored", key);
        break;
    }
  }
  if (rc != SQLITE_DONE) {
    spdlog::error("Reading the preference store stopped early: {}", sqlite3_errmsg(db_));
  }
  sqlite3_finalize(select);
}

void SqlitePreferenceStore::persist(std::string_view key, const PreferenceValue& value) {
  last_write_ok_ = false;
  if (db_ == nullptr) {
    if (!ensure_directory(file_.parent_path()) || !open(true)) {
      spdlog::error("Preference \"{}\" is kept for this run only", key);
      return;
    }
  }
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (const auto* i = std::get_if<std::int64_t>(&value)) {
    sqlite3_bind_int64(upsert_, 2, *i);
  } else {
    const auto& s = std::get<std::string>(value);
    sqlite3_bind_text(upsert_, 2, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
  const int rc = sqlite3_step(upsert_);
  last_write_ok_ = rc == SQLITE_DONE;
  if (rc != SQLITE_DONE) {
    spdlog::error("Saving preference \"{}\" failed: {}; kept for this run only", key,
                  sqlite3_errmsg(db_));
  }
  sqlite3_reset(upsert_);
}

int SqlitePreferenceStore::get_int(std::string_view key, int fallback) {
  return preference_int_or(values_, key, fallback);
}

void SqlitePreferenceStore::set_int(std::string_view key, int value) {
  PreferenceValue v{std::int64_t{value}};
  values_.insert_or_assign(std::string(key), v);
  persist(key, v);
}

std::string SqlitePreferenceStore::get_string(std::string_view key, std::string_view fallback) {
  return preference_string_or(values_, key, fallback);
}

void SqlitePreferenceStore::set_string(std::string_view key, std::string_view value) {
  PreferenceValue v{std::string(value)};
  values_.insert_or_assign(std::string(key), v);
  persist(key, v);
}

}  // namespace zintara::platform
