// The game's backend client against the development server, both in this
// process and talking over loopback. The two sides read and write their
// JSON separately, so a disagreement about a record or a route shows here.

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "data/preference_keys.h"
#include "data/preferences.h"
#include "devserver/store.h"
#include "online/app_service_controller.h"
#include "online/backend_records.h"
#include "platform/http_client.h"
#include "platform/preference_store.h"
#include "support/dev_server_fixture.h"
#include "support/temp_dir.h"

namespace zintara::online {
namespace {

namespace dev = devserver::testing;
using namespace std::chrono_literals;

// Each test starts a server with Start(), builds a client on its port with Make(), and sends
// requests through the shared http_ object. Start() has to come first, because Make() reads the
// port from server_. Answers are collected on the test's own thread by pumping http_ in
// PumpUntil() or Settle(), so a test that skips the pumping checks its results too early. The
// tests then compare what the callbacks received with the server's store, the captured log and the
// queued alerts, so both ends of an exchange are checked.
constexpr const char* kPackage = "com.Brellin36.Zintara";
constexpr auto kStartSuccess = PreferenceKey_Config::StartRankingScore_Success;

class BackendDevserverTest : public ::testing::Test {
 protected:
  // A fresh in-memory store per test keeps flags such as kStartSuccess from leaking from one test
  // into the next.
  void SetUp() override {
    Preferences::Initialize(std::make_unique<platform::MemoryPreferenceStore>());
  }
  void TearDown() override {
    // The service goes first, so whatever it logs while being destroyed is still searched. Looking
    // for the first 16 characters rather than the whole secret also catches a shortened copy in
    // the log.
    service_.reset();
    EXPECT_FALSE(log_.contains(std::string(dev::kSecret).substr(0, 16))) << log_.text();
  }

  // `adjust` may hand the server a notices or legacy file.
  dev::RunningServer& Start(const std::function<void(devserver::DevServerOptions&)>& adjust = {}) {
    server_ = std::make_unique<dev::RunningServer>(dir_, adjust);
    return *server_;
  }

  // The returned reference lasts until the next Make() or the end of the test. Pass another secret
  // to act as a client the server should refuse.
  AppServiceController& Make(const std::string& secret = dev::kSecret) {
    const std::string base = "http://127.0.0.1:" + std::to_string(server_->port());
    ServiceSettings s;
    s.serviceUriDev = s.serviceUriRelease = s.webUriDev = s.webUriRelease = base;
    s.clientSecret = secret;
    s.requestTimeout = 5s;
    ServiceContext c;
    c.http = &http_;
    // The id is read from the fixture through a callback, so a test can switch or clear the user
    // after the service is built.
    c.userId = [this] { return userId_; };
    c.queueAlert = [this](BackendAlert a) { alerts_.push_back(a); };
    c.deviceInfo = [] {
      return DeviceInfo{"ko", "ad-123", "Pixel 7", "10.0.0.5", "Android OS 14 / API-34"};
    };
    c.package = kPackage;
    c.platformName = "Android";
    c.appVersion = "1.2.3";
    // Assignment alone would build the new service while the old one still existed, with both on
    // http_; the reset keeps them apart.
    service_.reset();
    service_ = std::make_unique<AppServiceController>(std::move(c), std::move(s));
    return *service_;
  }

  std::string Base() const { return "http://127.0.0.1:" + std::to_string(server_->port()); }

  // Pumps as the frame loop would, until `done` or a deadline far beyond
  // any loopback answer.
  template <typename Pred>
  bool PumpUntil(Pred done) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // The condition is tested before the first pump, so one that already holds returns at once.
    // The deadline turns a lost answer into a failed test instead of a hang.
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      http_.pump();
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }
  // Until nothing is in flight: no callback can come after this.
  bool Settle() {
    return PumpUntil([this] { return http_.pending() == 0; });
  }

  // One backup read to its end; none when it failed.
  std::optional<GetUserBackUpData_Response> ReadBackup() {
    std::optional<GetUserBackUpData_Response> got;
    // The callback writes to a local variable, so the request has to settle before this method
    // returns.
    service_->GetUserBackUpData([&](const GetUserBackUpData_Response& r) { got = r; });
    EXPECT_TRUE(Settle());
    return got;
  }
  std::optional<bool> Known() {
    std::optional<bool> known;
    // An empty result means no callback came. False covers both a refused check and an account the
    // server does not know.
    service_->CheckNewDBUser([&](const CheckNewDBUser_Response& r) { known = r.result && r.data; });
    EXPECT_TRUE(Settle());
    return known;
  }
  // The reason the ranking callback saw, or "(none)".
  std::string Ranking(int score, bool isStart) {
    // The placeholder survives when the callback never runs, whether the client held the request
    // back or the request failed.
    std::string reason = "(none)";
    service_->RankingScore([&](const RankingScore_Response& r) { reason = r.reason; }, score,
                           isStart);
    EXPECT_TRUE(Settle());
    return reason;
  }

  // Members are destroyed in reverse order: the service before the http_ it uses, the server
  // before its directory, and the log last. Keep that order when adding fields.
  dev::ThreadSafeLog log_;
  zintara::testing::TempDir dir_;
  std::unique_ptr<dev::RunningServer> server_;
  platform::HttpClient http_;
  std::string userId_ = "player-1";
  std::vector<BackendAlert> alerts_;
  std::unique_ptr<AppServiceController> service_;
};

TEST_F(BackendDevserverTest, AWrongSecretFailsEveryOperation) {
  Start();
  // Same length, last letter changed: a prefix comparison would let it in.
  std::string wrong = dev::kSecret;
  wrong.back() = wrong.back() == 'x' ? 'y' : 'x';
  auto& service = Make(wrong);

  int callbacks = 0;
  // The generic parameter lets one counter serve every response type in the table.
  auto count = [&](const auto&) { ++callbacks; };
  struct Row {
    const char* name;
    std::function<void()> call;
    const char* errorLine;
    bool failedAlert = false;  // only the ranking raises one
  };
  const Row rows[] = {
      {"check", [&] { service.CheckNewDBUser(count); },
       "error => WebRequest.CheckNewDBUser_Request()"},
      {"get backup", [&] { service.GetUserBackUpData(count); },
       "error => WebRequest.GetUserBackUpData_Request()"},
      {"set backup",
       [&] {
         service.SetUserBackUpData(NewBackUpData{77, dev::at(2024, 3, 1)}, count);
       },
       "error => WebRequest.SetUserBackUpData_Request()"},
      {"ranking start", [&] { service.RankingScore(count, 10, true); },
       "error => AppServiceController.RankingScore_Request() / message: HTTP status 401", true},
      {"push token", [&] { service.FCMtoken(count, "push-abc"); },
       "error => AppServiceController.FCMtoken_Request()"},
      {"notices", [&] { service.NoticeWeb(count); },
       "error => AppServiceController.NoticeWeb_Request()"},
      {"app start", [&] { service.AppStart([&] { ++callbacks; }); },
       "error => WebRequest.CheckNewDBUser_Request()"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Log, alerts and counter are shared by all rows. Without clearing them, the "HTTP status 401"
    // line of the first row would satisfy the check in every later one.
    log_.clear();
    alerts_.clear();
    callbacks = 0;
    row.call();
    ASSERT_TRUE(Settle());
    // A failed request never reaches its callback; the log line, and for the ranking the alert,
    // are the only signs of it.
    EXPECT_EQ(callbacks, 0);
    EXPECT_TRUE(log_.contains(row.errorLine)) << log_.text();
    EXPECT_TRUE(log_.contains("HTTP status 401")) << log_.text();
    EXPECT_EQ(alerts_, row.failedAlert ? std::vector{BackendAlert::Failed_RankingScore}
                                       : std::vector<BackendAlert>{});
  }
  // Nothing got through to the records either.
  EXPECT_FALSE(server_->server().store().is_known(userId_));
  EXPECT_FALSE(server_->server().store().backup_of(userId_));
  EXPECT_FALSE(server_->server().store().push_token_of(userId_));
  // The default of -1 tells a flag that was never written from one that was cleared. The ranking
  // start wrote 0, and its failure left it there.
  EXPECT_EQ(Preferences::GetInt(kStartSuccess, -1), 0);
}

TEST_F(BackendDevserverTest, RankingRunsFollowTheServersAnswers) {
  auto& server = Start();
  auto& service = Make();
  auto& store = server.server().store();

  // No accepted start yet: the end stays on this side.
  EXPECT_EQ(Ranking(500, false), "(none)");
  EXPECT_EQ(alerts_, std::vector{BackendAlert::Failed_RankingScore});
  EXPECT_FALSE(log_.contains("run end for")) << log_.text();
  alerts_.clear();

  // A whole game inside one week.
  server.clock().set(dev::at(2024, 3, 13, 12));
  EXPECT_EQ(Ranking(100, true), "success");
  EXPECT_EQ(Preferences::GetInt(kStartSuccess, -1), 1);
  server.clock().set(dev::at(2024, 3, 13, 12, 20));
  EXPECT_EQ(Ranking(250, false), "success");
  EXPECT_TRUE(alerts_.empty());
  const auto runs = store.recent_runs(userId_, 10);
  // Start and end fill a single record: 100 from the first call, 250 from the second.
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].start_score, 100);
  EXPECT_EQ(runs[0].end_score, 250);
  EXPECT_EQ(runs[0].platform, "Android");
  EXPECT_EQ(runs[0].app_version, "1.2.3");

  // A game across a week's or a month's end is outside that ranking.
  struct Period {
    const char* name;
    LocalDateTime start, end;
  };
  // Each row breaks one rule only. 17 to 18 March 2024 changes the week inside one month; 31 May
  // to 1 June is Friday to Saturday, so only the month changes. The games last 1 and 20 minutes,
  // so their length cannot be the cause.
  const Period crossings[] = {
      {"Sunday to Monday", dev::at(2024, 3, 17, 23, 59, 30), dev::at(2024, 3, 18, 0, 0, 30)},
      {"May to June, same week", dev::at(2024, 5, 31, 23, 50), dev::at(2024, 6, 1, 0, 10)},
  };
  for (const Period& row : crossings) {
    SCOPED_TRACE(row.name);
    alerts_.clear();
    server.clock().set(row.start);
    EXPECT_EQ(Ranking(40, true), "success");
    EXPECT_EQ(Preferences::GetInt(kStartSuccess, -1), 1);
    server.clock().set(row.end);
    // The callback comes before the alert.
    std::vector<std::string> reasons;
    // 99 cannot pass for the expected 0, so a callback that never ran fails the check below.
    std::size_t alertsBefore = 99;
    service.RankingScore(
        [&](const RankingScore_Response& r) {
          reasons.push_back(r.reason);
          alertsBefore = alerts_.size();
        },
        90, false);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(reasons, std::vector<std::string>{"expired"});
    EXPECT_EQ(alertsBefore, 0u);
    EXPECT_EQ(alerts_, std::vector{BackendAlert::Expired_Ranking});
    // The one run listed is still the game of 13 March; neither the expired end nor its accepted
    // start adds another.
    EXPECT_EQ(store.recent_runs(userId_, 10).size(), 1u);
  }

  // The next game's start clears the flag before it is sent; the Monday
  // start is accepted again.
  alerts_.clear();
  EXPECT_EQ(Ranking(0, true), "success");
  EXPECT_EQ(Preferences::GetInt(kStartSuccess, -1), 1);
  EXPECT_TRUE(alerts_.empty());
}

TEST_F(BackendDevserverTest, ABackupRoundTripsExactly) {
  Start();
  auto& service = Make();

  ASSERT_EQ(Known(), false);
  const auto none = ReadBackup();
  ASSERT_TRUE(none);
  // Having no backup is a successful answer without data, unlike a failed read, which yields no
  // response at all.
  EXPECT_TRUE(none->result);
  EXPECT_FALSE(none->data);

  // The rows try a leap day, the largest score an int holds, and a zero score with the earliest
  // date. The last must come back as a stored backup and not be taken for an absent one.
  const NewBackUpData rows[] = {
      {123456, dev::at(2024, 2, 29, 7, 8, 9)},
      {INT_MAX, dev::at(2099, 12, 31, 23, 59, 59)},
      {0, MinLocalDateTime()},
  };
  for (const NewBackUpData& row : rows) {
    SCOPED_TRACE(FormatInvariant(row.LastBackupDate));
    std::optional<bool> stored;
    service.SetUserBackUpData(row, [&](const SetUserBackUpData_Response& r) { stored = r.result; });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(stored, true) << log_.text();
    const auto read = ReadBackup();
    ASSERT_TRUE(read && read->data) << log_.text();
    EXPECT_EQ(read->data->BestScore, row.BestScore);
    EXPECT_EQ(FormatInvariant(read->data->LastBackupDate), FormatInvariant(row.LastBackupDate));
  }
  // Only backups were written since the first check said false, so storing one is enough to make
  // the account known.
  EXPECT_EQ(Known(), true);

  // The second read drops the first, whose callback never runs.
  std::vector<int> calls;
  service.GetUserBackUpData([&](const GetUserBackUpData_Response&) { calls.push_back(1); });
  service.GetUserBackUpData([&](const GetUserBackUpData_Response&) { calls.push_back(2); });
  // Settling first shows that the dropped callback is gone and not merely late.
  ASSERT_TRUE(Settle());
  EXPECT_EQ(calls, std::vector{2});
}

TEST_F(BackendDevserverTest, AppStartMigratesFromTheOlderService) {
  const auto legacy = dir_ / "legacy.json";
  std::ofstream(legacy) << R"([{"token":"old-player","BestScore":4321,)"
                        << R"("ProviderId":"google.com","LastBackupDate":"07/04/2021 18:30:05"}])";
  auto& server = Start([&](devserver::DevServerOptions& o) { o.legacy_file = legacy; });
  // This account is created directly on the server and has no backup, so the last row can show
  // that a known player is not migrated.
  ASSERT_EQ(server.post("/api/v1/dev/account", dev::json{{"package", kPackage}, {"token", "known"}})
                .status,
            200);

  struct Row {
    const char* user;
    bool migrates;
    int best;
    const char* date;
  };
  // The first player takes over the old record. The second has none there and still gets a backup,
  // with score 0 and the earliest date. The third is known already, so no backup appears.
  const Row rows[] = {
      {"old-player", true, 4321, "07/04/2021 18:30:05"},
      {"new-player", true, 0, "01/01/0001 00:00:00"},
      {"known", false, 0, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.user);
    userId_ = row.user;
    auto& service = Make();
    int called = 0;
    // backupBefore starts as true so that it only passes if the callback really ran and found no
    // backup.
    bool migrationRunning = false, backupBefore = true;
    service.AppStart([&] {
      ++called;
      // Sampled inside the callback: the game is let through while the migration is still running,
      // and the backup appears only later.
      migrationRunning = service.running() > 0;
      backupBefore = server.server().store().backup_of(row.user).has_value();
    });
    // Waits for the callback alone; the Settle() further down lets the migration finish, after
    // which the count must still be 1.
    ASSERT_TRUE(PumpUntil([&] { return called > 0; }));
    EXPECT_EQ(migrationRunning, row.migrates);
    EXPECT_FALSE(backupBefore);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(called, 1);

    EXPECT_EQ(Known(), true);
    const auto read = ReadBackup();
    ASSERT_TRUE(read && read->result) << log_.text();
    if (!row.migrates) {
      EXPECT_FALSE(read->data);
      // A known player's row has a null date, so it must not reach the comparisons below.
      continue;
    }
    ASSERT_TRUE(read->data) << log_.text();
    EXPECT_EQ(read->data->BestScore, row.best);
    EXPECT_EQ(FormatInvariant(read->data->LastBackupDate), row.date);
  }
}

TEST_F(BackendDevserverTest, ARefusedAccountCheckLeavesTheBackupAlone) {
  // The old record belongs to the same player but holds 12 against the 900 saved below, so a wrong
  // migration would show in the score.
  const auto legacy = dir_ / "legacy.json";
  std::ofstream(legacy) << R"([{"token":"player-1","BestScore":12,)"
                        << R"("ProviderId":"google.com","LastBackupDate":"07/04/2021 18:30:05"}])";
  // Atomic because the server's hook reads it while the test changes it.
  std::atomic<bool> busy{true};
  auto& server = Start([&](devserver::DevServerOptions& o) {
    o.legacy_file = legacy;
    o.busy = [&busy](const std::string& route) {
      // Only the account check is refused, so the backup written next still gets through.
      return busy && route == "/api/v1/inapp/user/check";
    };
  });
  auto& service = Make();
  service.SetUserBackUpData(NewBackUpData{900, dev::at(2025, 6, 1, 12)}, {});
  ASSERT_TRUE(Settle());

  int called = 0;
  service.AppStart([&] { ++called; });
  ASSERT_TRUE(Settle());
  EXPECT_EQ(called, 0);  // as a network failure: no callback
  EXPECT_TRUE(log_.contains("the account check failed: busy")) << log_.text();
  // A refused check must not be read as "unknown account", which would set off the migration.
  EXPECT_FALSE(log_.contains("GET /api/v1/firebase/auth/")) << log_.text();
  const auto kept = server.server().store().backup_of("player-1");
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->best_score, 900);
  EXPECT_EQ(kept->last_backup_date, "06/01/2025 12:00:00");

  // Answered again, the same account is checked and its backup still stands.
  busy = false;
  service.AppStart([&] { ++called; });
  ASSERT_TRUE(Settle());
  EXPECT_EQ(called, 1);
  const auto read = ReadBackup();
  ASSERT_TRUE(read && read->data);
  EXPECT_EQ(read->data->BestScore, 900);
}

TEST_F(BackendDevserverTest, NoticesDecodeFromTheServer) {
  const auto file = dir_ / "notices.json";
  // The file does not exist yet and is written after the server has started, so the second request
  // also shows that the server picks it up without a restart.
  auto& server = Start([&](devserver::DevServerOptions& o) { o.notices_file = file; });
  auto& service = Make();
  auto ask = [&] {
    std::optional<Notice_Response> got;
    service.NoticeWeb([&](const Notice_Response& r) { got = r; });
    EXPECT_TRUE(Settle());
    return got;
  };

  // Before anyone signs in, and no file yet: the built-in notices.
  userId_.clear();
  const auto builtIn = ask();
  ASSERT_TRUE(builtIn) << log_.text();
  EXPECT_EQ(builtIn->reason, "popup");
  EXPECT_FALSE(builtIn->force);
  ASSERT_EQ(builtIn->popup.size(), 2u);
  const auto& square = builtIn->popup[0];
  const auto& placed = builtIn->popup[1];
  EXPECT_EQ(square.id, 1);
  EXPECT_EQ(square.popupType, "square");
  EXPECT_EQ(square.link, Base() + "/");
  EXPECT_EQ(placed.id, 2);
  EXPECT_NE(placed.popupType, "square");
  EXPECT_EQ((std::vector{placed.left, placed.top, placed.right, placed.bottom}),
            (std::vector{0.1, 0.2, 0.1, 0.2}));
  for (const auto& item : builtIn->popup) {
    SCOPED_TRACE(item.url);
    const std::string prefix = Base() + "/notice/" + std::to_string(item.id);
    // The language is the "ko" that Make() puts in the device info.
    ASSERT_EQ(item.url, prefix + "?lang=ko");
    // The base is cut off because get() takes a path; fetching it proves that the link the client
    // received leads to a real page.
    const auto page = server.get(item.url.substr(Base().size()));
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.body.find("<html"), std::string::npos);
  }

  userId_ = "player-1";
  std::ofstream(file) << R"({"reason":"success","force":true,"popup":[{"id":7,)"
                      << R"("url":"{server}/notice/7","link":"https://example.org/app",)"
                      << R"("popupType":"square","left":0,"top":0,"right":0,"bottom":0}]})";
  const auto update = ask();
  ASSERT_TRUE(update) << log_.text();
  EXPECT_EQ(update->reason, "success");
  EXPECT_TRUE(update->force);
  ASSERT_EQ(update->popup.size(), 1u);
  EXPECT_EQ(update->popup[0].id, 7);
  // The server replaces {server} with its own address. Unlike the built-in notices, an address
  // from the file gets no language added.
  EXPECT_EQ(update->popup[0].url, Base() + "/notice/7");
  EXPECT_EQ(update->popup[0].link, "https://example.org/app");
}

}  // namespace
}  // namespace zintara::online
