/*
 * Checks how a ranking game is reported through RankingScore, as a start and later an end with the
 * score. The two are tied by a flag in the preferences: an accepted start stores 1, the failed
 * starts tried here store 0, and an end goes out only when the flag is 1. Since the flag is
 * stored, it can outlast a game and a controller, so each start has to settle it anew. Report
 * sends one call and pumps until it is answered; the tests then compare the callback's reason, the
 * queued alerts, the flag and the log.
 */
#include <gtest/gtest.h>

#include "data/preference_keys.h"
#include "online/service_fixture.h"

namespace zintara::online {
namespace {

using namespace std::chrono_literals;
using testing::FakeBackend;
using Alerts = std::vector<BackendAlert>;

constexpr const char* kStartPath = "/api/v1/ranking/user/start";
constexpr const char* kEndPath = "/api/v1/ranking/user/end";
constexpr auto kStarted = PreferenceKey_Config::StartRankingScore_Success;

class RankingScoreTest : public ServiceTest {
 protected:
  // Runs one report to its end; the reason the callback saw, if it ran.
  std::optional<std::string> Report(AppServiceController& service, int score, bool isStart) {
    // Stays empty when the callback never runs, which differs from the empty string the callback
    // gets for an answer without a reason.
    std::optional<std::string> reason;
    service.RankingScore(
        [&](const RankingScore_Response& r) {
          reason = r.reason;
          alertsAtCallback_ = alerts_.size();
        },
        score, isStart);
    // The callback writes to the local above, so the request must be finished before this function
    // returns.
    EXPECT_TRUE(Settle());
    return reason;
  }
  // How many alerts were queued when the callback ran; it shows which of the two came first.
  std::size_t alertsAtCallback_ = 0;
};

// A missing flag and a stored 0 are treated alike. The end is refused inside the call itself: the
// alert is there at once, no request is started, and the callback is not called even after some
// frames.
TEST_F(RankingScoreTest, AnEndWithoutAnAcceptedStartSendsNothing) {
  for (const std::optional<int> stored : {std::optional<int>{}, std::optional<int>{0}}) {
    SCOPED_TRACE(stored ? "stored 0" : "never stored");
    // A new store for each row, so that "never stored" really means a missing key.
    Preferences::Initialize(std::make_unique<platform::MemoryPreferenceStore>());
    alerts_.clear();
    if (stored) Preferences::SetInt(kStarted, *stored);
    auto& service = Make();
    bool called = false;
    service.RankingScore([&](const auto&) { called = true; }, 12, false);
    EXPECT_EQ(alerts_, Alerts{BackendAlert::Failed_RankingScore});  // at once
    EXPECT_EQ(service.running(), 0u);
    EXPECT_EQ(http_.pending(), 0u);
    for (int frame = 0; frame < 5; ++frame) http_.pump();
    EXPECT_FALSE(called);
  }
  EXPECT_TRUE(server_.seen().empty());
}

TEST_F(RankingScoreTest, AnAcceptedStartLetsTheEndGoOut) {
  server_.reply(kStartPath, R"({"reason":"success"})");
  server_.reply(kEndPath, R"({"reason":"success","rank":3})");
  auto& service = Make();
  EXPECT_EQ(Report(service, 0, true), "success");
  EXPECT_EQ(Preferences::GetInt(kStarted, -1), 1);
  EXPECT_EQ(Report(service, 57, false), "success");
  EXPECT_TRUE(alerts_.empty());
  const auto ends = server_.seen(kEndPath);
  ASSERT_EQ(ends.size(), 1u);
  // The body is searched as plain text, so this also relies on the JSON being written without
  // spaces.
  EXPECT_NE(ends[0].body.find(R"("score":57)"), std::string::npos) << ends[0].body;
}

// The 1 from the previous game must be overwritten by the refused start; otherwise this game's end
// would go out on the strength of the old one.
TEST_F(RankingScoreTest, AnExpiredStartKeepsTheEndFromBeingSent) {
  Preferences::SetInt(kStarted, 1);  // left by the previous game
  server_.reply(kStartPath, R"({"reason":"expired"})");
  auto& service = Make();
  EXPECT_EQ(Report(service, 0, true), "expired");
  EXPECT_EQ(Preferences::GetInt(kStarted, -1), 0);
  EXPECT_EQ(alerts_, Alerts{BackendAlert::Expired_Ranking});
  EXPECT_EQ(alertsAtCallback_, 0u);  // the callback runs before the alert

  EXPECT_EQ(Report(service, 40, false), std::nullopt);
  EXPECT_EQ(alerts_, (Alerts{BackendAlert::Expired_Ranking, BackendAlert::Failed_RankingScore}));
  EXPECT_TRUE(server_.seen(kEndPath).empty());
}

// The callback gets the backend's reason, or an empty one when the reason is missing, null or
// unreadable. It is not called when the HTTP status or the transport fails, even if the body says
// success. Every row queues exactly one alert.
TEST_F(RankingScoreTest, EveryOtherOutcomeQueuesTheFailedAlert) {
  struct Case {
    const char* what;
    FakeBackend::Reply reply;
    std::optional<std::string> reason;  // what the callback sees; none: not called
    const char* logLine;
  };
  const char* kNull =
      "error => AppServiceController.RankingScore_Request() / result is null or result.reason "
      "is null";
  const Case cases[] = {
      {"failed",
       {.body = R"({"reason":"failed"})"},
       "failed",
       "error => AppServiceController.RankingScore_Request() / reason is failed"},
      {"unknown reason",
       {.body = R"({"reason":"closed"})"},
       "closed",
       "error => AppServiceController.RankingScore_Request() / reason is closed"},
      {"empty reason", {.body = R"({"reason":""})"}, "", kNull},
      {"null reason", {.body = R"({"reason":null})"}, "", kNull},
      {"no reason", {.body = R"({"result":true})"}, "", kNull},
      {"not JSON", {.body = "Service Unavailable"}, "", kNull},
      {"empty body", {.body = ""}, "", kNull},
      {"server error",
       {.status = 500, .body = R"({"reason":"success"})"},
       std::nullopt,
       "error => AppServiceController.RankingScore_Request() / message: HTTP status 500"},
      {"unauthorised",
       {.status = 401, .body = "{}"},
       std::nullopt,
       "error => AppServiceController.RankingScore_Request() / message: HTTP status 401"},
      {"cut off",
       {.body = R"({"reason":"success"})", .cut = true},
       std::nullopt,
       "error => AppServiceController.RankingScore_Request() / message: "},
      {"held too long",
       {.body = R"({"reason":"success"})", .hold = true},
       std::nullopt,
       "error => AppServiceController.RankingScore_Request() / message: timed out"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeBackend server;
    server.reply(kStartPath, c.reply);
    ServiceSettings settings = SettingsFor(server.base());
    // Kept short so that the row whose answer is held ends by timing out.
    settings.requestTimeout = 300ms;
    auto& service = Make(settings);
    alerts_.clear();
    log_.clear();
    EXPECT_EQ(Report(service, 0, true), c.reason);
    EXPECT_EQ(alerts_, Alerts{BackendAlert::Failed_RankingScore});
    // The default is -1, so a 0 here is a stored value and not a missing one.
    EXPECT_EQ(Preferences::GetInt(kStarted, -1), 0);
    EXPECT_TRUE(log_.contains(c.logLine)) << log_.text();
    EXPECT_FALSE(log_.contains("success => AppServiceController.RankingScore_Request()"));
    server.release();
  }
}

TEST_F(RankingScoreTest, AResetConnectionIsANetworkError) {
  testing::ResettingServer server;
  // Without an accepted start the end would be refused before connecting and queue the same alert;
  // accepted() and the log line below show that it really went out.
  Preferences::SetInt(kStarted, 1);
  auto& service = Make(SettingsFor(server.base()));
  EXPECT_EQ(Report(service, 33, false), std::nullopt);
  EXPECT_GE(server.accepted(), 1);
  EXPECT_EQ(alerts_, Alerts{BackendAlert::Failed_RankingScore});
  EXPECT_TRUE(log_.contains("error => AppServiceController.RankingScore_Request() / message: "))
      << log_.text();
}

}  // namespace
}  // namespace zintara::online
