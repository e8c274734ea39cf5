#pragma once
// The server's records in one SQLite file: known accounts, backups, open
// and finished ranking runs, push tokens, the older service's records and
// the cloud stand-in's users, sessions and analytics events.
// Every statement is prepared with bound values. One connection serves
// all request threads, one call at a time. A file that is not a database
// is moved aside to "<file>.corrupt" and a fresh one is made.

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/local_time.h"

struct sqlite3;

namespace zintara::devserver {

class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Backup {
  std::int32_t best_score = 0;
  std::string last_backup_date;  // "MM/dd/yyyy HH:mm:ss"
};

struct OpenRun {
  std::int32_t start_score = 0;
  LocalSeconds started_at;
};

struct Run {
  std::string token;
  std::int32_t start_score = 0, end_score = 0;
  LocalSeconds started_at, ended_at;
  std::string platform, app_version;
};

struct LegacyRecord {
  std::string token;
  std::int64_t best_score = 0;
  std::string provider_id;
  std::string last_backup_date;
};

struct RankedRun {
  std::string token;
  std::int32_t score = 0;
  LocalSeconds ended_at;
};

// A cloud sign-in: the user of an account name, the session and the
// providers linked to that user, in linking order.
struct CloudSession {
  std::string uid, session;
  std::vector<std::string> providers;
};

struct CloudEvent {
  std::string name, time;
};

// An install-referrer report as it arrived.
struct InstallReferrer {
  std::string referrer;
  LocalSeconds received_at;
};

class Store {
 public:
  static constexpr const char* kFileName = "devserver.sqlite3";

  // Opens or creates the file and its tables; throws StoreError.
  explicit Store(const std::filesystem::path& file);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // Every other call throws StoreError when the database fails.
  void add_account(std::string_view token, LocalSeconds now);
  bool is_known(std::string_view token);

  // Storing a backup also makes the account known.
  void set_backup(std::string_view token, std::string_view package, const Backup& backup,
                  LocalSeconds now);
  std::optional<Backup> backup_of(std::string_view token);

  // A new start replaces the open run of the token.
  void open_run(std::string_view token, std::int32_t start_score, LocalSeconds now);
  // Removes and returns the open run.
  std::optional<OpenRun> take_open_run(std::string_view token);
  void record_run(const Run& run);
  // Each token's best end score among the runs ended inside `period`,
  // best first; ties go to the earlier run.
  std::vector<RankedRun> best_runs(const Period& period, int limit);
  std::optional<RankedRun> best_run_of(std::string_view token, const Period& period);
  // The token's last runs, newest first.
  std::vector<Run> recent_runs(std::string_view token, int limit);

  void set_push_token(std::string_view token, std::string_view package, std::string_view push_token,
                      LocalSeconds now);
  // The token's newest push token.
  std::optional<std::string> push_token_of(std::string_view token);

  // Finds the user of `account` (making it with `new_uid` when there is
  // none), links `provider` to it and opens `session`.
  CloudSession cloud_sign_in(std::string_view account, std::string_view provider,
                             std::string_view new_uid, std::string_view session, LocalSeconds now);
  std::optional<CloudSession> cloud_session(std::string_view session);
  void cloud_sign_out(std::string_view session);
  void add_cloud_event(std::string_view name, std::string_view time, LocalSeconds now);
  std::vector<CloudEvent> cloud_events();

  void add_install_referrer(std::string_view referrer, LocalSeconds now);
  // Every report, oldest first.
  std::vector<InstallReferrer> install_referrers();

  void put_legacy(const LegacyRecord& record);
  std::optional<LegacyRecord> legacy_of(std::string_view token);

 private:
  void open(const std::filesystem::path& file);
  void create_tables();

  std::mutex mutex_;
  sqlite3* db_ = nullptr;
};

}  // namespace zintara::devserver
