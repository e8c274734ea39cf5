/*
 * Keeps the server's state in one SQLite database over a single connection. The constructor opens
 * the file, moves a damaged one aside and creates the tables, so the other methods can count on
 * the schema. Each of those takes mutex_ for its whole length, then prepares, binds and steps a
 * short-lived Statement. Database failures surface as StoreError, and the two methods that write
 * several tables roll back before passing it on. Times are stored as whole seconds in integer
 * columns, so SQL can compare and sort them.
 */
#include "devserver/store.h"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

namespace zintara::devserver {
namespace {

std::int64_t to_column(LocalSeconds t) {
  return t.time_since_epoch().count();
}
LocalSeconds from_column(std::int64_t v) {
  return LocalSeconds{std::chrono::seconds{v}};
}

// One prepared statement; values are only ever bound, never spliced in.
class Statement {
 public:
  // When preparing fails, fail() throws from the constructor and the destructor doesn't run.
  // Nothing leaks, because SQLite leaves no statement behind after a failed prepare.
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) fail();
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Parameters count from 1, while the column readers below count from 0. SQLITE_TRANSIENT makes
  // SQLite copy the text at once, so the caller's buffer need not live until step().
  Statement& bind(int index, std::string_view text) {
    check(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                            SQLITE_TRANSIENT));
    return *this;
  }
  Statement& bind(int index, std::int64_t value) {
    check(sqlite3_bind_int64(stmt_, index, value));
    return *this;
  }
  Statement& bind(int index, LocalSeconds t) { return bind(index, to_column(t)); }

  // True while a row is available.
  bool step() {
    // Any result besides a row or the end throws, including a database still locked when the busy
    // timeout runs out.
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) fail();
    return false;
  }
  // One step is enough for statements that return no rows, such as a plain INSERT or BEGIN.
  void run() { step(); }

  std::int64_t integer(int column) { return sqlite3_column_int64(stmt_, column); }
  std::int32_t int32(int column) { return static_cast<std::int32_t>(integer(column)); }
  LocalSeconds time(int column) { return from_column(integer(column)); }
  // A NULL column reads as an empty string. The size is asked for after the text, since fetching
  // the text may convert the value and change its length; using it also keeps embedded zero bytes.
  std::string text(int column) {
    const auto* p = sqlite3_column_text(stmt_, column);
    return p ? std::string(reinterpret_cast<const char*>(p),
                           static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
             : std::string();
  }

 private:
  void check(int rc) {
    if (rc != SQLITE_OK) fail();
  }
  // Reads the connection's latest error, so it has to run before another SQLite call replaces the
  // message.
  [[noreturn]] void fail() { throw StoreError(std::string("database: ") + sqlite3_errmsg(db_)); }

  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and
// 267 & 0xff is 11, SQLITE_CORRUPT.
bool is_corrupt(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace

// Opens the database, starting over with an empty one when the file turns out to be damaged or no
// database at all.
Store::Store(const std::filesystem::path& file) {
  open(file);
  char* error = nullptr;
  // sqlite3_open_v2 doesn't read the file's content, so a file that is no database still opens.
  // This harmless query forces the first read and brings the problem out.
  int rc = sqlite3_exec(db_, "PRAGMA user_version", nullptr, nullptr, &error);
  sqlite3_free(error);
  if (is_corrupt(rc)) {
    // The connection must let go of the file before the rename. Clearing db_ keeps a stale handle
    // out of reach if the rename fails.
    sqlite3_close(db_);
    db_ = nullptr;
    // "dev.db" becomes "dev.db.corrupt"; a file already there under that name is replaced.
    auto aside = file;
    aside += ".corrupt";
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) throw StoreError("cannot move the damaged database aside: " + ec.message());
    spdlog::warn("devserver: {} was not a database; moved it to {} and started empty",
                 file.string(), aside.string());
    open(file);
  }
  create_tables();
}

Store::~Store() {
  // Closing succeeds only when no statement is left, which holds because each method finalizes its
  // own before returning. A null handle is accepted.
  sqlite3_close(db_);
}

void Store::open(const std::filesystem::path& file) {
  const int rc =
      sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails. It carries the message and must
    // still be closed; without one, the text comes from the result code alone.
    const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    sqlite3_close(db_);
    db_ = nullptr;
    throw StoreError("cannot open " + file.string() + ": " + message);
  }
  // Waits up to 2 seconds for a lock held by another connection before a statement fails as busy.
  sqlite3_busy_timeout(db_, 2000);
}

// Runs on every start. IF NOT EXISTS keeps the data that is there, but it also leaves an existing
// table as it is: a column added to this text doesn't reach a database file that already has the
// table.
void Store::create_tables() {
  static constexpr const char* kSchema = R"sql(
    CREATE TABLE IF NOT EXISTS accounts(
      token TEXT PRIMARY KEY, created_at INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS backups(
      token TEXT PRIMARY KEY, package TEXT NOT NULL, best_score INTEGER NOT NULL,
      last_backup_date TEXT NOT NULL, stored_at INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS open_runs(
      token TEXT PRIMARY KEY, start_score INTEGER NOT NULL, started_at INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS runs(
      id INTEGER PRIMARY KEY AUTOINCREMENT, token TEXT NOT NULL,
      start_score INTEGER NOT NULL, end_score INTEGER NOT NULL,
      started_at INTEGER NOT NULL, ended_at INTEGER NOT NULL,
      platform TEXT NOT NULL, app_version TEXT NOT NULL);
    CREATE INDEX IF NOT EXISTS runs_by_end ON runs(ended_at);
    CREATE INDEX IF NOT EXISTS runs_by_token ON runs(token, id);
    CREATE TABLE IF NOT EXISTS push_tokens(
      push_token TEXT PRIMARY KEY, token TEXT NOT NULL, package TEXT NOT NULL,
      stored_at INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS legacy_records(
      token TEXT PRIMARY KEY, best_score INTEGER NOT NULL, provider_id TEXT NOT NULL,
      last_backup_date TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS cloud_users(
      account TEXT PRIMARY KEY, uid TEXT NOT NULL UNIQUE, created_at INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS cloud_providers(
      account TEXT NOT NULL, provider TEXT NOT NULL, linked_at INTEGER NOT NULL,
      PRIMARY KEY(account, provider));
    CREATE TABLE IF NOT EXISTS cloud_sessions(
      session TEXT PRIMARY KEY, uid TEXT NOT NULL, created_at INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS install_referrers(
      id INTEGER PRIMARY KEY AUTOINCREMENT, referrer TEXT NOT NULL,
      received_at INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS cloud_events(
      id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, time TEXT NOT NULL,
      received_at INTEGER NOT NULL);
  )sql";
  char* error = nullptr;
  if (sqlite3_exec(db_, kSchema, nullptr, nullptr, &error) != SQLITE_OK) {
    // The message is copied before sqlite3_free releases it.
    const std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    throw StoreError("cannot create the tables: " + message);
  }
}

// Adding a known token again changes nothing, so created_at stays at the first time.
void Store::add_account(std::string_view token, LocalSeconds now) {
  std::lock_guard lock(mutex_);
  Statement(db_, "INSERT OR IGNORE INTO accounts(token, created_at) VALUES(?1, ?2)")
      .bind(1, token)
      .bind(2, now)
      .run();
}

bool Store::is_known(std::string_view token) {
  std::lock_guard lock(mutex_);
  Statement s(db_, "SELECT 1 FROM accounts WHERE token = ?1");
  return s.bind(1, token).step();
}

// Stores the backup and makes its token a known account, both or neither. A token has one backup,
// and a new one replaces it whatever its score.
void Store::set_backup(std::string_view token, std::string_view package, const Backup& backup,
                       LocalSeconds now) {
  std::lock_guard lock(mutex_);
  // The transaction belongs to the connection, not to the thread. Holding mutex_ until COMMIT
  // keeps other threads' statements from slipping into it.
  Statement(db_, "BEGIN").run();
  try {
    Statement(db_, "INSERT OR IGNORE INTO accounts(token, created_at) VALUES(?1, ?2)")
        .bind(1, token)
        .bind(2, now)
        .run();
    Statement(db_,
              "INSERT OR REPLACE INTO backups(token, package, best_score, last_backup_date, "
              "stored_at) VALUES(?1, ?2, ?3, ?4, ?5)")
        .bind(1, token)
        .bind(2, package)
        .bind(3, std::int64_t{backup.best_score})
        .bind(4, backup.last_backup_date)
        .bind(5, now)
        .run();
    Statement(db_, "COMMIT").run();
  } catch (const StoreError&) {
    // The result is ignored on purpose: SQLite may have rolled back by itself already, and the
    // caller needs the first error, not this one.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

std::optional<Backup> Store::backup_of(std::string_view token) {
  std::lock_guard lock(mutex_);
  Statement s(db_, "SELECT best_score, last_backup_date FROM backups WHERE token = ?1");
  if (!s.bind(1, token).step()) return std::nullopt;
  return Backup{s.int32(0), s.text(1)};
}

// The token is the primary key, so a user has at most one open run. Starts at 100 and then 250
// leave only the one at 250.
void Store::open_run(std::string_view token, std::int32_t start_score, LocalSeconds now) {
  std::lock_guard lock(mutex_);
  Statement(db_,
            "INSERT OR REPLACE INTO open_runs(token, start_score, started_at) VALUES(?1, ?2, ?3)")
      .bind(1, token)
      .bind(2, std::int64_t{start_score})
      .bind(3, now)
      .run();
}

// Reads and removes the open run in a single statement, so two end requests for one start can't
// both get it. Nullopt when none is open.
std::optional<OpenRun> Store::take_open_run(std::string_view token) {
  std::lock_guard lock(mutex_);
  Statement s(db_, "DELETE FROM open_runs WHERE token = ?1 RETURNING start_score, started_at");
  if (!s.bind(1, token).step()) return std::nullopt;
  OpenRun run{s.int32(0), s.time(1)};
  // Steps on to the end of the statement, so that an error while finishing the delete throws
  // instead of handing out the run.
  while (s.step()) {
  }
  return run;
}

void Store::record_run(const Run& run) {
  std::lock_guard lock(mutex_);
  Statement(db_,
            "INSERT INTO runs(token, start_score, end_score, started_at, ended_at, platform, "
            "app_version) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)")
      .bind(1, run.token)
      .bind(2, std::int64_t{run.start_score})
      .bind(3, std::int64_t{run.end_score})
      .bind(4, run.started_at)
      .bind(5, run.ended_at)
      .bind(6, run.platform)
      .bind(7, run.app_version)
      .run();
}

// One row per user, the best score first. Ends of 50, 80 and 70 by one user give a single row with
// 80. Between users with equal scores the earlier end ranks higher, then the smaller token, so the
// order is stable. The period includes its begin but not its end, so a run that ends exactly on
// the boundary counts for the next period only.
std::vector<RankedRun> Store::best_runs(const Period& period, int limit) {
  std::lock_guard lock(mutex_);
  // SQLite takes the bare ended_at from the row that holds the MAX.
  Statement s(db_,
              "SELECT token, MAX(end_score) AS best, ended_at FROM runs "
              "WHERE ended_at >= ?1 AND ended_at < ?2 GROUP BY token "
              "ORDER BY best DESC, ended_at ASC, token ASC LIMIT ?3");
  s.bind(1, period.begin).bind(2, period.end).bind(3, std::int64_t{limit});
  std::vector<RankedRun> rows;
  while (s.step()) rows.push_back({s.text(0), s.int32(1), s.time(2)});
  return rows;
}

// Uses the same half-open period as best_runs, so the score agrees with the user's row there. It
// also finds users whom the limit of best_runs cuts off.
std::optional<RankedRun> Store::best_run_of(std::string_view token, const Period& period) {
  std::lock_guard lock(mutex_);
  Statement s(db_,
              "SELECT token, end_score, ended_at FROM runs "
              "WHERE token = ?1 AND ended_at >= ?2 AND ended_at < ?3 "
              "ORDER BY end_score DESC, ended_at ASC LIMIT 1");
  if (!s.bind(1, token).bind(2, period.begin).bind(3, period.end).step()) return std::nullopt;
  return RankedRun{s.text(0), s.int32(1), s.time(2)};
}

// Newest first by id, the order of recording, so runs that ended in the same second still have a
// fixed order. SQLite reads a negative limit as no limit.
std::vector<Run> Store::recent_runs(std::string_view token, int limit) {
  std::lock_guard lock(mutex_);
  Statement s(db_,
              "SELECT token, start_score, end_score, started_at, ended_at, platform, app_version "
              "FROM runs WHERE token = ?1 ORDER BY id DESC LIMIT ?2");
  s.bind(1, token).bind(2, std::int64_t{limit});
  std::vector<Run> rows;
  while (s.step()) {
    // The SELECT's columns stand in the order of Run's members; change both together.
    rows.push_back({s.text(0), s.int32(1), s.int32(2), s.time(3), s.time(4), s.text(5), s.text(6)});
  }
  return rows;
}

// The push token is the key, not the user: one sent again under another user moves to that user,
// while a user may own several.
void Store::set_push_token(std::string_view token, std::string_view package,
                           std::string_view push_token, LocalSeconds now) {
  std::lock_guard lock(mutex_);
  Statement(db_,
            "INSERT OR REPLACE INTO push_tokens(token, package, push_token, stored_at) "
            "VALUES(?1, ?2, ?3, ?4)")
      .bind(1, token)
      .bind(2, package)
      .bind(3, push_token)
      .bind(4, now)
      .run();
}

// Returns the token stored last. Within the same second rowid decides, and since a replaced row
// gets a new, higher rowid, storing a token again makes it the latest.
std::optional<std::string> Store::push_token_of(std::string_view token) {
  std::lock_guard lock(mutex_);
  Statement s(db_,
              "SELECT push_token FROM push_tokens WHERE token = ?1 "
              "ORDER BY stored_at DESC, rowid DESC LIMIT 1");
  if (!s.bind(1, token).step()) return std::nullopt;
  return s.text(0);
}

// One record per token; a later one replaces it entirely. The score is read back with integer(),
// so it isn't narrowed to 32 bits as run scores are.
void Store::put_legacy(const LegacyRecord& record) {
  std::lock_guard lock(mutex_);
  Statement(db_,
            "INSERT OR REPLACE INTO legacy_records(token, best_score, provider_id, "
            "last_backup_date) VALUES(?1, ?2, ?3, ?4)")
      .bind(1, record.token)
      .bind(2, record.best_score)
      .bind(3, record.provider_id)
      .bind(4, record.last_backup_date)
      .run();
}

std::optional<LegacyRecord> Store::legacy_of(std::string_view token) {
  std::lock_guard lock(mutex_);
  Statement s(db_,
              "SELECT token, best_score, provider_id, last_backup_date FROM legacy_records "
              "WHERE token = ?1");
  if (!s.bind(1, token).step()) return std::nullopt;
  return LegacyRecord{s.text(0), s.integer(1), s.text(2), s.text(3)};
}

namespace {

// The user's providers in the order they were linked.
std::vector<std::string> providers_of(sqlite3* db, std::string_view account) {
  // Takes no lock itself, because its callers already hold mutex_. Providers linked in the same
  // second keep their order of insertion through rowid.
  Statement s(db,
              "SELECT provider FROM cloud_providers WHERE account = ?1 "
              "ORDER BY linked_at, rowid");
  s.bind(1, account);
  std::vector<std::string> out;
  while (s.step()) out.push_back(s.text(0));
  return out;
}

}  // namespace

// Signs an account in, creating its user on first use. new_uid counts only then: if "a" first
// arrives with "u1" and later with "u2", the answer still carries "u1". The user, the provider
// link and the session are written in one transaction, so a failure leaves none of them.
CloudSession Store::cloud_sign_in(std::string_view account, std::string_view provider,
                                  std::string_view new_uid, std::string_view session,
                                  LocalSeconds now) {
  std::lock_guard lock(mutex_);
  Statement(db_, "BEGIN").run();
  try {
    Statement(db_, "INSERT OR IGNORE INTO cloud_users(account, uid, created_at) VALUES(?1, ?2, ?3)")
        .bind(1, account)
        .bind(2, new_uid)
        .bind(3, now)
        .run();
    Statement(db_,
              "INSERT OR IGNORE INTO cloud_providers(account, provider, linked_at) "
              "VALUES(?1, ?2, ?3)")
        .bind(1, account)
        .bind(2, provider)
        .bind(3, now)
        .run();
    Statement uid(db_, "SELECT uid FROM cloud_users WHERE account = ?1");
    // The insert above is also skipped when new_uid already belongs to another account, since uid
    // is unique. The account then has no row, and this throw undoes the sign-in.
    if (!uid.bind(1, account).step()) throw StoreError("database: the cloud user vanished");
    CloudSession out{uid.text(0), std::string(session), providers_of(db_, account)};
    // A plain INSERT: a session string already in use breaks the primary key and rolls the whole
    // sign-in back.
    Statement(db_, "INSERT INTO cloud_sessions(session, uid, created_at) VALUES(?1, ?2, ?3)")
        .bind(1, session)
        .bind(2, out.uid)
        .bind(3, now)
        .run();
    Statement(db_, "COMMIT").run();
    return out;
  } catch (const StoreError&) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

// The session row holds only the uid, so the join finds the account, which the provider list
// needs. The providers are read afresh and include ones linked after this session began.
std::optional<CloudSession> Store::cloud_session(std::string_view session) {
  std::lock_guard lock(mutex_);
  Statement s(db_,
              "SELECT u.uid, u.account FROM cloud_sessions s JOIN cloud_users u ON u.uid = s.uid "
              "WHERE s.session = ?1");
  if (!s.bind(1, session).step()) return std::nullopt;
  return CloudSession{s.text(0), std::string(session), providers_of(db_, s.text(1))};
}

// Ends this one session; others of the same user stay valid. An unknown session deletes nothing
// and raises no error.
void Store::cloud_sign_out(std::string_view session) {
  std::lock_guard lock(mutex_);
  Statement(db_, "DELETE FROM cloud_sessions WHERE session = ?1").bind(1, session).run();
}

// `time` is kept as the text the caller gave, unparsed; `now` is stored apart from it as the time
// of receipt.
void Store::add_cloud_event(std::string_view name, std::string_view time, LocalSeconds now) {
  std::lock_guard lock(mutex_);
  Statement(db_, "INSERT INTO cloud_events(name, time, received_at) VALUES(?1, ?2, ?3)")
      .bind(1, name)
      .bind(2, time)
      .bind(3, now)
      .run();
}

std::vector<CloudEvent> Store::cloud_events() {
  std::lock_guard lock(mutex_);
  // Sorted by id, so events come in the order they were stored, whatever their own time text says.
  Statement s(db_, "SELECT name, time FROM cloud_events ORDER BY id");
  std::vector<CloudEvent> out;
  while (s.step()) out.push_back({s.text(0), s.text(1)});
  return out;
}

// Each report adds a row, so the same referrer sent twice is listed twice.
void Store::add_install_referrer(std::string_view referrer, LocalSeconds now) {
  std::lock_guard lock(mutex_);
  Statement(db_, "INSERT INTO install_referrers(referrer, received_at) VALUES(?1, ?2)")
      .bind(1, referrer)
      .bind(2, now)
      .run();
}

std::vector<InstallReferrer> Store::install_referrers() {
  std::lock_guard lock(mutex_);
  // Oldest first; id also settles the order of reports from the same second.
  Statement s(db_, "SELECT referrer, received_at FROM install_referrers ORDER BY id");
  std::vector<InstallReferrer> out;
  while (s.step()) out.push_back({s.text(0), s.time(1)});
  return out;
}

}  // namespace zintara::devserver
