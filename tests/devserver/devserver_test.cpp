// The development server's JSON service, spoken to over loopback HTTP.

#include <gtest/gtest.h>

#include <fstream>

#include "devserver/client_secret.h"
#include "devserver/store.h"
#include "support/dev_server_fixture.h"

namespace zintara::devserver {
namespace {

using testing::Answer;
using testing::at;
using testing::json;
using testing::kSecret;
using testing::RunningServer;
using testing::ThreadSafeLog;
using zintara::testing::TempDir;

// Two reply shapes are in use. The check, get, set and account routes report a boolean "result",
// while the ranking routes report a "reason" text. A missing or wrong secret is answered with
// "result" on all of them.
constexpr const char* kCheck = "/api/v1/inapp/user/check";
constexpr const char* kGet = "/api/v1/inapp/user/info/get";
constexpr const char* kSet = "/api/v1/inapp/user/info/set";
constexpr const char* kStart = "/api/v1/ranking/user/start";
constexpr const char* kEnd = "/api/v1/ranking/user/end";
constexpr const char* kPush = "/api/v1/ranking/user/setPush";
constexpr const char* kNotice = "/api/v1/ranking/user/main";
constexpr const char* kAccount = "/api/v1/dev/account";

json account(const std::string& token) {
  return {{"package", "com.Brellin36.Zintara"}, {"token", token}};
}
// LastBackupDate is sent as text, month first, so callers can also pass dates that the server must
// refuse.
json backup(const std::string& token, int best, const std::string& date) {
  return {{"package", "com.Brellin36.Zintara"},
          {"token", token},
          {"user_data", {{"BestScore", best}, {"LastBackupDate", date}}}};
}
json score(const std::string& token, int value) {
  return {{"token", token},
          {"package", "com.Brellin36.Zintara"},
          {"score", value},
          {"RunTimePlatform", "Android"},
          {"appVersion", "1.2.3"}};
}

// Opening the stream empties an existing file, and the temporary closes before the function
// returns, so a request made afterwards reads the whole new text and nothing of the old.
void write_file(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST(DevServerSecret, ComparesWholeSecrets) {
  EXPECT_TRUE(secrets_match("abc123", "abc123"));
  // The wrong values are the empty text, a prefix, an extension, a changed last character, a
  // changed case and the secret written twice.
  for (const char* wrong : {"", "abc12", "abc1234", "abc124", "Abc123", "abc123abc123"}) {
    EXPECT_FALSE(secrets_match("abc123", wrong)) << wrong;
  }
  // Being equal is not enough: an empty secret matches nothing, not even another empty one.
  EXPECT_FALSE(secrets_match("", ""));
}

TEST(DevServerApi, RefusesRequestsWithoutTheRightSecret) {
  TempDir dir;
  ThreadSafeLog log;
  RunningServer server(dir);
  // This is a wrong secret only while kSecret is longer than 124 characters; otherwise substr
  // would return all of it.
  const std::string almost = std::string(kSecret).substr(0, 124);
  const std::string longer = std::string(kSecret) + "x";
  // Only the first character differs, which needs a kSecret that does not itself begin with X.
  const std::string flipped = "X" + std::string(kSecret).substr(1);
  // The null entry sends no header at all, while "" sends an empty one. The other pointers refer
  // to the strings above, which must outlive this list.
  const std::vector<const char*> wrong_secrets = {nullptr, "", almost.c_str(), longer.c_str(),
                                                  flipped.c_str()};
  for (const char* path : {kCheck, kGet, kSet, kStart, kEnd, kPush, kNotice, kAccount}) {
    for (const char* secret : wrong_secrets) {
      // One complete backup body goes to each path, so a route that skipped the secret check could
      // really store something for u1.
      const Answer answer = server.post(path, backup("u1", 5, "03/13/2024 10:00:00"), secret);
      EXPECT_EQ(answer.status, 401) << path << " with " << (secret ? secret : "(no header)");
      // The default of true makes a reply without a "result" field fail the check as well.
      EXPECT_EQ(answer.parsed().value("result", true), false) << path;
    }
  }
  EXPECT_EQ(server.get("/api/v1/firebase/auth/u1/user/data", nullptr).status, 401);
  EXPECT_EQ(server.get("/api/v1/firebase/auth/u1/user/data", flipped.c_str()).status, 401);

  // Nothing refused had an effect.
  EXPECT_EQ(server.post(kGet, account("u1")).parsed()["data"], nullptr);
  // kSet and kAccount were among the refused paths; had either taken effect, u1 would be known by
  // now.
  EXPECT_EQ(server.post(kCheck, account("u1")).parsed()["data"], false);
  EXPECT_FALSE(log.contains(kSecret));
  // The shortened secret is searched for too, so a log line that holds only the first 124
  // characters is also caught.
  EXPECT_FALSE(log.contains(almost));
}

// An account is unknown until something is stored for it: the check says false and get returns
// null, both with a true result, because not being known is no error.
TEST(DevServerApi, BackupRoundTripMakesTheAccountKnown) {
  TempDir dir;
  RunningServer server(dir);

  EXPECT_EQ(server.post(kCheck, account("player-1")).parsed(),
            (json{{"result", true}, {"data", false}, {"message", ""}}));
  EXPECT_EQ(server.post(kGet, account("player-1")).parsed(),
            (json{{"result", true}, {"data", nullptr}, {"message", ""}}));

  // Storing a backup is enough to make the account known; no registration comes first.
  const Answer stored = server.post(kSet, backup("player-1", 57, "03/09/2024 17:05:09"));
  EXPECT_EQ(stored.status, 200);
  EXPECT_EQ(stored.parsed()["result"], true);
  EXPECT_EQ(server.post(kCheck, account("player-1")).parsed()["data"], true);
  EXPECT_EQ(server.post(kGet, account("player-1")).parsed()["data"],
            (json{{"BestScore", 57}, {"LastBackupDate", "03/09/2024 17:05:09"}}));

  // A later backup replaces the first; the migration's minimum date is a date.
  EXPECT_EQ(server.post(kSet, backup("player-1", 0, "01/01/0001 00:00:00")).parsed()["result"],
            true);
  // The last write wins even with a lower score and an earlier date: 0 replaces 57, and no maximum
  // is kept.
  EXPECT_EQ(server.post(kGet, account("player-1")).parsed()["data"],
            (json{{"BestScore", 0}, {"LastBackupDate", "01/01/0001 00:00:00"}}));
  // Other accounts are untouched.
  EXPECT_EQ(server.post(kCheck, account("player-2")).parsed()["data"], false);
  EXPECT_EQ(server.post(kGet, account("player-2")).parsed()["data"], nullptr);
}

// Known and backed up are separate states: a registered account passes the check while its data is
// still null.
TEST(DevServerApi, RegisteredAccountIsKnownWithoutBackup) {
  TempDir dir;
  RunningServer server(dir);
  EXPECT_EQ(server.post(kAccount, json{{"token", "desk-7"}}).parsed()["result"], true);
  EXPECT_EQ(server.post(kCheck, account("desk-7")).parsed()["data"], true);
  EXPECT_EQ(server.post(kGet, account("desk-7")).parsed()["data"], nullptr);
}

// An empty or null token is answered with status 200 and a failure in the body. A token of another
// type, such as a number, counts as malformed and gets 400 in the next test.
TEST(DevServerApi, EmptyTokenIsRefusedWithoutEffect) {
  TempDir dir;
  RunningServer server(dir);
  for (const char* path : {kCheck, kGet, kAccount}) {
    for (const json& body : {account(""), json{{"package", "p"}, {"token", nullptr}}}) {
      const Answer answer = server.post(path, body);
      EXPECT_EQ(answer.status, 200) << path;
      EXPECT_EQ(answer.parsed()["result"], false) << path << " " << body;
    }
  }
  EXPECT_EQ(server.post(kSet, backup("", 5, "03/13/2024 10:00:00")).parsed()["result"], false);
  EXPECT_EQ(server.post(kStart, score("", 1)).parsed()["reason"], "failed");
  EXPECT_EQ(server.post(kEnd, score("", 9)).parsed()["reason"], "failed");
  // The refused start and end left no run behind in the current week's ranking.
  EXPECT_EQ(server.server().store().best_runs(week_of(server.clock().now()), 10).size(), 0u);
}

TEST(DevServerApi, MalformedBodiesAreRefusedAndTheServerStaysUp) {
  TempDir dir;
  RunningServer server(dir);
  struct Case {
    const char* path;
    std::string body;
  };
  // The cases go from bodies that are no JSON object, through tokens of the wrong type, alphabet
  // or length, to bad fields. 02/30/2024 has the right form but is no real day, and 5000000000 is
  // beyond a 32-bit integer, whose largest value is 2147483647. The bytes ff fe are not valid
  // UTF-8.
  const std::vector<Case> cases = {
      {kCheck, ""},
      {kCheck, "not json"},
      {kCheck, "[\"token\",\"u1\"]"},
      {kCheck, "{\"token\":5}"},
      {kCheck, "{\"token\":\"u1\""},
      {kCheck, "{\"token\":\"has space\"}"},
      {kCheck, "{\"token\":\"" + std::string(129, 'a') + "\"}"},
      {kGet, "{\"token\":[\"u1\"]}"},
      {kSet, "{\"token\":\"u1\"}"},
      {kSet, backup("u1", 5, "2024-03-13 10:00:00").dump()},
      {kSet, backup("u1", 5, "02/30/2024 10:00:00").dump()},
      {kSet,
       "{\"token\":\"u1\",\"user_data\":{\"BestScore\":5000000000,"
       "\"LastBackupDate\":\"03/13/2024 10:00:00\"}}"},
      {kSet,
       "{\"token\":\"u1\",\"user_data\":{\"BestScore\":1.5,"
       "\"LastBackupDate\":\"03/13/2024 10:00:00\"}}"},
      {kSet, "{\"token\":\"u1\",\"user_data\":\"57\"}"},
      {kStart, "{\"token\":\"u1\"}"},
      {kStart, "{\"token\":\"u1\",\"score\":\"3\"}"},
      {kEnd, "{\"token\":\"u1\",\"score\":3,\"appVersion\":7}"},
      {kEnd, "\xff\xfe"},
      {kPush, "{\"token\":\"u1\",\"push_token\":12}"},
      {kNotice, "17"},
  };
  for (const auto& c : cases) {
    const Answer answer = server.post(c.path, c.body);
    EXPECT_EQ(answer.status, 400) << c.path << " " << c.body;
    const json reply = answer.parsed();
    // Either reply shape will do, since it depends on the path. The defaults are chosen so that a
    // reply with neither field fails.
    EXPECT_TRUE(reply.value("result", true) == false || reply.value("reason", "") == "failed")
        << c.path << " " << answer.body;
  }
  // Nothing malformed was stored, and the server still answers.
  EXPECT_EQ(server.post(kCheck, account("u1")).parsed(),
            (json{{"result", true}, {"data", false}, {"message", ""}}));
}

TEST(DevServerRanking, RecordsARunFromStartToEnd) {
  TempDir dir;
  RunningServer server(dir);
  // Start and end times come from this clock, so the half hour between them is exact.
  server.clock().set(at(2024, 3, 13, 9, 0));
  EXPECT_EQ(server.post(kStart, score("u1", 1)).parsed(), (json{{"reason", "success"}}));
  // A second start replaces the open run.
  EXPECT_EQ(server.post(kStart, score("u1", 200)).parsed()["reason"], "success");
  server.clock().set(at(2024, 3, 13, 9, 30));
  EXPECT_EQ(server.post(kEnd, score("u1", 245)).parsed(), (json{{"reason", "success"}}));

  const auto runs = server.server().store().recent_runs("u1", 10);
  // Two starts and one end make one run. It begins at score 200, so the first start with score 1
  // left no trace.
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].start_score, 200);
  EXPECT_EQ(runs[0].end_score, 245);
  EXPECT_EQ(runs[0].started_at, at(2024, 3, 13, 9, 0));
  EXPECT_EQ(runs[0].ended_at, at(2024, 3, 13, 9, 30));
  EXPECT_EQ(runs[0].platform, "Android");
  EXPECT_EQ(runs[0].app_version, "1.2.3");

  // The end closed the run: another end has nothing to close.
  EXPECT_EQ(server.post(kEnd, score("u1", 300)).parsed()["reason"], "failed");
  // The failed second end neither added a run nor removed the recorded one.
  EXPECT_EQ(server.server().store().recent_runs("u1", 10).size(), 1u);
}

TEST(DevServerRanking, EndWithoutStartFails) {
  TempDir dir;
  RunningServer server(dir);
  // Open runs belong to a token: the run opened here for another account must not let u1 end one.
  EXPECT_EQ(server.post(kStart, score("someone-else", 1)).parsed()["reason"], "success");
  const Answer answer = server.post(kEnd, score("u1", 10));
  EXPECT_EQ(answer.status, 200);
  EXPECT_EQ(answer.parsed(), (json{{"reason", "failed"}}));
  EXPECT_TRUE(server.server().store().recent_runs("u1", 10).empty());
}

// A run counts only if it ends in both the ISO week and the month it started in. Neither test
// covers the other: 31 January to 1 February stays within one week, and 13 to 20 March stays
// within one month.
TEST(DevServerRanking, RunAcrossAWeekOrMonthBoundaryExpires) {
  struct Case {
    const char* name;
    LocalSeconds start, end;
    const char* reason;
  };
  // The first two cases lie on the exact edge. Monday 00:00:00 to Sunday 23:59:59 still counts,
  // while a single second from Sunday to Monday does not.
  const std::vector<Case> cases = {
      // Monday 11 March 2024 to Sunday 17 March: one ISO week, one month.
      {"same week", at(2024, 3, 11, 0, 0, 0), at(2024, 3, 17, 23, 59, 59), "success"},
      {"Sunday night to Monday", at(2024, 3, 10, 23, 59, 59), at(2024, 3, 11, 0, 0, 0), "expired"},
      // Wednesday 31 January to Thursday 1 February: same ISO week.
      {"month end inside a week", at(2024, 1, 31, 23, 0), at(2024, 2, 1, 0, 30), "expired"},
      // 31 December 2024 and 1 January 2025 share ISO week 1 of 2025.
      {"new year inside a week", at(2024, 12, 31, 12, 0), at(2025, 1, 1, 12, 0), "expired"},
      {"a week later", at(2024, 3, 13, 12, 0), at(2024, 3, 20, 12, 0), "expired"},
  };
  for (const auto& c : cases) {
    // A new folder and server for each case keep an open or recorded run from leaking into the
    // next one.
    TempDir dir;
    RunningServer server(dir);
    server.clock().set(c.start);
    ASSERT_EQ(server.post(kStart, score("u1", 1)).parsed()["reason"], "success") << c.name;
    server.clock().set(c.end);
    EXPECT_EQ(server.post(kEnd, score("u1", 40)).parsed()["reason"], c.reason) << c.name;
    const bool recorded = std::string(c.reason) == "success";
    // An expired run is dropped, not stored with a mark.
    EXPECT_EQ(server.server().store().recent_runs("u1", 10).size(), recorded ? 1u : 0u) << c.name;
    // Either way the run is closed.
    EXPECT_EQ(server.post(kEnd, score("u1", 41)).parsed()["reason"], "failed") << c.name;
  }
}

// A told answer replaces the server's judgement of a run end, for an open
// run only; the run is closed and not recorded.
TEST(DevServerRanking, RunEndAnswersAsTold) {
  for (const char* told : {"expired", "failed", "maintenance"}) {
    TempDir dir;
    // The pointer is captured by value and refers to a string literal, so it stays valid however
    // long the server keeps it.
    RunningServer server(dir, [told](DevServerOptions& o) { o.ranking_end_answer = told; });
    server.clock().set(at(2024, 3, 13, 9, 0));
    ASSERT_EQ(server.post(kStart, score("u1", 1)).parsed()["reason"], "success") << told;
    EXPECT_EQ(server.post(kEnd, score("u1", 40)).parsed(), (json{{"reason", told}})) << told;
    EXPECT_TRUE(server.server().store().recent_runs("u1", 10).empty()) << told;
    // With no run open the server judges for itself again, so the answer is "failed" even when it
    // was told "expired" or "maintenance".
    EXPECT_EQ(server.post(kEnd, score("u1", 41)).parsed()["reason"], "failed") << told;
  }
}

TEST(DevServerApi, StoresThePushToken) {
  TempDir dir;
  RunningServer server(dir);
  const json body{{"token", "u1"}, {"package", "p"}, {"push_token", "fcm:abc"}};
  EXPECT_EQ(server.post(kPush, body).parsed(), (json{{"reason", "success"}}));
  EXPECT_EQ(server.server().store().push_token_of("u1"), "fcm:abc");
  const json replaced{{"token", "u1"}, {"package", "p"}, {"push_token", "fcm:def"}};
  EXPECT_EQ(server.post(kPush, replaced).parsed()["reason"], "success");
  EXPECT_EQ(server.server().store().push_token_of("u1"), "fcm:def");
  const json empty{{"token", "u1"}, {"package", "p"}, {"push_token", ""}};
  // An empty push token is refused and does not clear the stored one, as the next check shows.
  EXPECT_EQ(server.post(kPush, empty).parsed()["reason"], "failed");
  EXPECT_EQ(server.server().store().push_token_of("u1"), "fcm:def");
}

const json kNoticeRequest{{"token", "u1"},     {"package", "p"},   {"RuntimePlatform", "Android"},
                          {"appVersion", "1"}, {"lang", "ko"},     {"adid", "ad-1"},
                          {"device", "Pixel"}, {"ip", "10.0.0.9"}, {"osVersion", "Android 14"}};

// With no notices file set, the server builds two popups whose addresses contain its own port, so
// they are compared with the port it really got.
TEST(DevServerNotices, DefaultAnswerPointsAtTheServersOwnPages) {
  TempDir dir;
  ThreadSafeLog log;
  RunningServer server(dir);
  const json answer = server.post(kNotice, kNoticeRequest).parsed();
  EXPECT_EQ(answer["reason"], "popup");
  EXPECT_EQ(answer["force"], false);
  ASSERT_EQ(answer["popup"].size(), 2u);
  const json& square = answer["popup"][0];
  const json& placed = answer["popup"][1];
  EXPECT_EQ(square["popupType"], "square");
  EXPECT_NE(placed["popupType"], "square");
  // At least one of the two offsets is above zero, so the second popup does not sit in the corner.
  EXPECT_GT(placed["left"].get<double>() + placed["top"].get<double>(), 0.0);
  EXPECT_NE(square["id"], placed["id"]);
  const std::string base = "http://127.0.0.1:" + std::to_string(server.port());
  for (const json& item : answer["popup"]) {
    const std::string url = item["url"];
    // rfind with position 0 matches only at the start, which makes this a "begins with" test. It
    // has to hold before the base is cut off below.
    ASSERT_EQ(url.rfind(base + "/notice/", 0), 0u) << url;
    // The page is fetched without the secret header, because a notice page must open without it.
    EXPECT_EQ(server.get(url.substr(base.size()), nullptr).status, 200) << url;
    EXPECT_EQ(item["link"].get<std::string>().rfind(base, 0), 0u);
  }
  // Korean requests get the Korean pages.
  EXPECT_NE(square["url"].get<std::string>().find("lang=ko"), std::string::npos);
  EXPECT_TRUE(log.contains("\"device\":\"Pixel\""));
  EXPECT_TRUE(log.contains("\"osVersion\":\"Android 14\""));
}

TEST(DevServerNotices, AnswerComesFromTheFileReadOnEveryRequest) {
  TempDir dir;
  ThreadSafeLog log;
  const auto file = dir / "notices.json";
  // The {server} mark is replaced by the server's own address, since the port is not known when
  // the file is written. The link has no mark and comes back as it is.
  write_file(file, R"({"reason":"success","force":true,"popup":[{"id":9,"url":"{server}/notice/9",)"
                   R"("link":"https://example.com/","popupType":"square","left":0,"top":0,)"
                   R"("right":0,"bottom":0}]})");
  RunningServer server(dir, [&](DevServerOptions& o) { o.notices_file = file; });
  const std::string base = "http://127.0.0.1:" + std::to_string(server.port());

  json answer = server.post(kNotice, kNoticeRequest).parsed();
  EXPECT_EQ(answer["reason"], "success");
  EXPECT_EQ(answer["force"], true);
  ASSERT_EQ(answer["popup"].size(), 1u);
  EXPECT_EQ(answer["popup"][0]["url"], base + "/notice/9");
  EXPECT_EQ(answer["popup"][0]["link"], "https://example.com/");

  // The server keeps running, so the new answer shows that nothing is remembered from the first
  // read. An empty popup list is a valid answer and is not filled with defaults.
  write_file(file, R"({"reason":"update","force":false,"popup":[]})");
  answer = server.post(kNotice, kNoticeRequest).parsed();
  EXPECT_EQ(answer, (json{{"reason", "update"}, {"force", false}, {"popup", json::array()}}));

  // An unfinished object, an array and an empty file each bring back the default answer with its
  // two popups.
  for (const char* broken : {"{\"reason\":", "[1,2]", ""}) {
    write_file(file, broken);
    answer = server.post(kNotice, kNoticeRequest).parsed();
    EXPECT_EQ(answer["reason"], "popup") << broken;
    EXPECT_EQ(answer["popup"].size(), 2u) << broken;
  }
  EXPECT_TRUE(log.contains("notices file"));
}

TEST(DevServerLegacy, ServesSeededRecordsOnly) {
  TempDir dir;
  const auto file = dir / "legacy.json";
  // Only the first two entries are usable. The others have a slash in the token, no BestScore, a
  // date in another form, or are no object at all; each is skipped without losing its neighbours.
  write_file(file, R"([
    {"token":"old-1","BestScore":812,"ProviderId":"google.com","LastBackupDate":"07/04/2021 08:09:10"},
    {"token":"old_2","BestScore":3,"ProviderId":"apple.com","LastBackupDate":"12/31/2020 23:59:59"},
    {"token":"bad/one","BestScore":5,"ProviderId":"x","LastBackupDate":"07/04/2021 08:09:10"},
    {"token":"old-3","ProviderId":"x","LastBackupDate":"07/04/2021 08:09:10"},
    {"token":"old-4","BestScore":5,"ProviderId":"x","LastBackupDate":"2021-07-04"},
    "old-5"
  ])");
  RunningServer server(dir, [&](DevServerOptions& o) { o.legacy_file = file; });

  const Answer found = server.get("/api/v1/firebase/auth/old-1/user/data");
  EXPECT_EQ(found.status, 200);
  EXPECT_EQ(found.parsed(), (json{{"result", "success"},
                                  {"code", 200},
                                  {"message", ""},
                                  {"data",
                                   {{"token", "old-1"},
                                    {"user_data",
                                     {{"BestScore", 812},
                                      {"ProviderId", "google.com"},
                                      {"LastBackupDate", "07/04/2021 08:09:10"}}}}}}));
  EXPECT_EQ(server.get("/api/v1/firebase/auth/old_2/user/data")
                .parsed()["data"]["user_data"]["BestScore"],
            3);

  // Unknown accounts, skipped entries and new-service accounts are "not found",
  // in a body the migration can read.
  server.post(kSet, backup("new-1", 9, "03/13/2024 10:00:00"));
  // Not found is status 200 with code 404 inside the body. The account new-1 has a backup, but
  // only in the new service, and the legacy route does not look there.
  for (const char* uid : {"nobody", "old-3", "old-4", "old-5", "new-1"}) {
    const Answer answer = server.get(std::string("/api/v1/firebase/auth/") + uid + "/user/data");
    EXPECT_EQ(answer.status, 200) << uid;
    EXPECT_EQ(
        answer.parsed(),
        (json{{"result", "fail"}, {"code", 404}, {"message", "not found"}, {"data", nullptr}}))
        << uid;
  }
  // Dots, spaces and quotes are refused even when percent-encoded, as is a name of 129 characters.
  // Hyphens and underscores are allowed, as old-1 and old_2 showed above.
  for (const std::string& uid : {std::string("a.b"), std::string("%2E%2E"), std::string("a%20b"),
                                 std::string(129, 'x'), std::string("old-1%27%20OR%201=1")}) {
    const Answer answer = server.get("/api/v1/firebase/auth/" + uid + "/user/data");
    EXPECT_EQ(answer.status, 400) << uid;
    EXPECT_EQ(answer.parsed()["result"], "fail") << uid;
  }
}

TEST(DevServerApi, ATakenPortIsNotShared) {
  TempDir dir, other_dir;
  RunningServer server(dir);
  // The second server gets its own data folder, so the port is the only thing the two could clash
  // over.
  DevServerOptions options;
  options.data_dir = other_dir / "data";
  options.client_secret = "other";
  DevServer second(std::move(options));
  EXPECT_EQ(second.bind(server.port()), -1);
}

TEST(DevServerStore, DamagedDatabaseIsMovedAsideAndTheServerStarts) {
  TempDir dir;
  std::filesystem::create_directories(dir / "data");
  // These bytes lack the header that starts an SQLite file. They must be in place before the
  // server starts, because the database is opened from this folder.
  write_file(dir / "data" / Store::kFileName, std::string(4096, 'z'));
  RunningServer server(dir);
  EXPECT_EQ(server.post(kSet, backup("u1", 5, "03/13/2024 10:00:00")).parsed()["result"], true);
  EXPECT_EQ(server.post(kCheck, account("u1")).parsed()["data"], true);
  std::ifstream aside(dir / "data" / "devserver.sqlite3.corrupt", std::ios::binary);
  const std::string kept((std::istreambuf_iterator<char>(aside)), {});
  // The damaged file is kept byte for byte under its new name, while the requests above already
  // used a fresh database.
  EXPECT_EQ(kept, std::string(4096, 'z'));
}

TEST(DevServerStore, RecordsOutliveTheServer) {
  TempDir dir;
  {
    // The inner block destroys the first server before the second one opens the same folder, so
    // the score can only come from disk.
    RunningServer server(dir);
    server.post(kSet, backup("u1", 77, "03/13/2024 10:00:00"));
  }
  RunningServer again(dir);
  EXPECT_EQ(again.post(kGet, account("u1")).parsed()["data"]["BestScore"], 77);
}

}  // namespace
}  // namespace zintara::devserver
