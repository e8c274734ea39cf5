/*
 * Runs the backend client against scripted HTTP answers and checks both sides of it: what is sent,
 * and which answers reach a callback. The ServiceTest fixture supplies the fake server, HTTP
 * client, log, user id and recorded alerts, and Make builds the controller under test. A test
 * scripts its replies, makes the controller, starts operations and then pumps, since answers are
 * delivered only while pumping. Failures show up in the log, with the callback left uncalled.
 */
#include "online/app_service_controller.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "online/service_fixture.h"

namespace zintara::online {
namespace {

using namespace std::chrono_literals;
using testing::FakeBackend;

// Replies are scripted and requests looked up by path, so an operation that posts to the wrong
// address shows as a missing request.
constexpr const char* kCheckPath = "/api/v1/inapp/user/check";
constexpr const char* kGetPath = "/api/v1/inapp/user/info/get";
constexpr const char* kSetPath = "/api/v1/inapp/user/info/set";
constexpr const char* kStartPath = "/api/v1/ranking/user/start";
constexpr const char* kTokenPath = "/api/v1/ranking/user/setPush";
constexpr const char* kNoticePath = "/api/v1/ranking/user/main";

// The four margins differ from one another, so a mix-up between them would change the logged text.
constexpr const char* kNoticeAnswer =
    R"({"reason":"popup","force":false,"popup":[{"id":4,"url":"http://n/4","link":"",)"
    R"("popupType":"square","left":0.1,"top":0.2,"right":0.3,"bottom":0.4}]})";

class AppServiceControllerTest : public ServiceTest {};

TEST_F(AppServiceControllerTest, EachOperationPostsItsRecordWithBothHeaders) {
  server_.reply(kCheckPath, R"({"result":true,"data":true,"message":""})");
  server_.reply(
      kGetPath,
      R"({"result":true,"data":{"BestScore":88,"LastBackupDate":"05/06/2023 10:11:12"}})");
  server_.reply(kSetPath, R"({"result":true})");
  server_.reply(kStartPath, R"({"reason":"success"})");
  server_.reply(kTokenPath, R"({"reason":"success"})");
  server_.reply(kNoticePath, kNoticeAnswer);
  auto& service = Make();
  EXPECT_EQ(AppServiceController::Instance(), &service);

  // Each optional stays empty until its callback runs, so it holds the answer and also tells
  // whether one came.
  std::optional<CheckNewDBUser_Response> check;
  std::optional<GetUserBackUpData_Response> get;
  std::optional<SetUserBackUpData_Response> set;
  std::optional<RankingScore_Response> ranking;
  std::optional<UserFCMToken_Response> token;
  std::optional<Notice_Response> notice;
  service.CheckNewDBUser([&](const auto& r) { check = r; });
  service.GetUserBackUpData([&](const auto& r) { get = r; });
  // 2 January 2024, 03:00 local time, must go out as "01/02/2024 03:00:00": month first, with no
  // zone conversion.
  service.SetUserBackUpData(
      NewBackUpData{
          42, std::chrono::local_days{std::chrono::year{2024} / 1 / 2} + std::chrono::hours{3}},
      [&](const auto& r) { set = r; });
  service.RankingScore([&](const auto& r) { ranking = r; }, 9, true);
  service.FCMtoken([&](const auto& r) { token = r; }, "push-abc");
  service.NoticeWeb([&](const auto& r) { notice = r; });
  // Six different operations run side by side. Only a repeat of the same operation replaces the
  // one before it, as ANewerCallDropsTheRunningOne shows.
  EXPECT_EQ(service.running(), 6u);
  ASSERT_TRUE(PumpUntil([&] { return check && get && set && ranking && token && notice; }));
  EXPECT_EQ(service.running(), 0u);

  EXPECT_TRUE(check->result && check->data);
  ASSERT_TRUE(get->data.has_value());
  EXPECT_EQ(get->data->BestScore, 88);
  EXPECT_TRUE(set->result);
  EXPECT_EQ(ranking->reason, "success");
  ASSERT_EQ(notice->popup.size(), 1u);
  EXPECT_EQ(notice->popup[0].id, 4);

  struct Expect {
    const char* path;
    std::string body;
    const char* logLine;
  };
  // Bodies are compared as text, so key order and spelling count. The inapp paths put package
  // before token and the ranking paths the reverse, and the platform key is "RunTimePlatform" for
  // the score but "RuntimePlatform" for the notice. The log prefixes differ between operations
  // too.
  const Expect expected[] = {
      {kCheckPath, R"({"package":"com.Brellin36.Zintara","token":"user-1"})",
       "success => WebRequest.CheckNewDBUser_Request()"},
      {kGetPath, R"({"package":"com.Brellin36.Zintara","token":"user-1"})",
       "success => WebRequest.GetUserBackUpData_Request()"},
      {kSetPath,
       R"({"package":"com.Brellin36.Zintara","token":"user-1","user_data":{"BestScore":42,)"
       R"("LastBackupDate":"01/02/2024 03:00:00"}})",
       "success => AppServiceController.SetUserBackUpData_Request()"},
      {kStartPath,
       R"({"token":"user-1","package":"com.Brellin36.Zintara","score":9,)"
       R"("RunTimePlatform":"Android","appVersion":"1.2.3"})",
       "success => AppServiceController.RankingScore_Request()"},
      {kTokenPath,
       R"({"token":"user-1","package":"com.Brellin36.Zintara","push_token":"push-abc"})",
       "success => AppServiceController.FCMtoken_Request()"},
      {kNoticePath,
       R"({"token":"user-1","package":"com.Brellin36.Zintara","RuntimePlatform":"Android",)"
       R"("appVersion":"1.2.3","lang":"ko","adid":"ad-123","device":"Pixel 7","ip":"10.0.0.5",)"
       R"("osVersion":"Android OS 14 / API-34"})",
       "success => AppServiceController.NoticeWeb_Request()"},
  };
  for (const auto& e : expected) {
    const auto seen = server_.seen(e.path);
    ASSERT_EQ(seen.size(), 1u) << e.path;
    EXPECT_EQ(seen[0].method, "POST") << e.path;
    EXPECT_EQ(seen[0].body, e.body) << e.path;
    EXPECT_EQ(seen[0].contentType, "application/json") << e.path;
    EXPECT_EQ(seen[0].secret, TestSecret()) << e.path;
    EXPECT_TRUE(log_.contains(e.logLine)) << e.logLine;
  }
  // The notice answer is logged before its success line.
  const std::string text = log_.text();
  const auto margins = text.find("url: http://n/4 / popupType: square");
  ASSERT_NE(margins, std::string::npos) << text;
  // Both positions come from the same text, so a smaller one means an earlier line.
  EXPECT_LT(margins, text.find("success => AppServiceController.NoticeWeb_Request()"));
  EXPECT_NE(text.find("0.1"), std::string::npos);
  EXPECT_NE(text.find("0.4"), std::string::npos);
}

TEST_F(AppServiceControllerTest, NoticeBeforeSignInCarriesAnEmptyToken) {
  // The controller must cope with nobody being signed in: the notice is still requested, with the
  // token left blank.
  userId_.clear();
  server_.reply(kNoticePath, kNoticeAnswer);
  bool answered = false;
  Make().NoticeWeb([&](const Notice_Response&) { answered = true; });
  ASSERT_TRUE(PumpUntil([&] { return answered; }));
  const auto seen = server_.seen(kNoticePath);
  ASSERT_EQ(seen.size(), 1u);
  const auto body = nlohmann::json::parse(seen[0].body);
  // at() throws when the key is absent, so this tells an empty token from a missing one.
  EXPECT_EQ(body.at("token"), "");
}

TEST_F(AppServiceControllerTest, FailedRequestsLogAndSkipTheCallback) {
  struct Kind {
    const char* what;
    FakeBackend::Reply reply;
    // True means the body failed to decode, which is logged as a problem with the answer. False
    // means the request itself failed, which is logged with the operation's error line.
    bool decodeProblem;  // an HTTP answer that is not the record
  };
  // The 500 answer has a readable body, so the status alone must stop it. The redirect counts as a
  // failure and is not followed. The "wrong types" body holds a wrong value for each of the
  // records at once: result for the check and the write, data for the read, reason for the token
  // and the notice.
  const Kind kinds[] = {
      {"server error", {.status = 500, .body = R"({"result":true,"data":true})"}, false},
      {"unauthorised", {.status = 401, .body = R"({"error":"bad secret"})"}, false},
      {"redirect", {.status = 302, .body = ""}, false},
      {"cut off", {.body = std::string(200, ' ') + R"({"result":true})", .cut = true}, false},
      {"held too long", {.body = R"({"result":true})", .hold = true}, false},
      {"not JSON", {.body = "<html>oops</html>"}, true},
      {"wrong types", {.body = R"({"result":"1","data":1,"reason":2,"force":3,"popup":4})"}, true},
      {"empty", {.body = ""}, true},
  };
  struct Op {
    const char* path;
    const char* errorLine;
    std::function<void(AppServiceController&, int&)> call;
  };
  // RankingScore is not in this table. Its failure also raises an alert, which
  // PlainHttpToAnotherMachineIsNeverSent checks.
  const Op ops[] = {
      {kCheckPath, "error => WebRequest.CheckNewDBUser_Request()",
       [](auto& s, int& n) { s.CheckNewDBUser([&n](const auto&) { ++n; }); }},
      {kGetPath, "error => WebRequest.GetUserBackUpData_Request()",
       [](auto& s, int& n) { s.GetUserBackUpData([&n](const auto&) { ++n; }); }},
      {kSetPath, "error => WebRequest.SetUserBackUpData_Request()",
       [](auto& s, int& n) { s.SetUserBackUpData({}, [&n](const auto&) { ++n; }); }},
      {kTokenPath, "error => AppServiceController.FCMtoken_Request()",
       [](auto& s, int& n) { s.FCMtoken([&n](const auto&) { ++n; }, "t"); }},
      {kNoticePath, "error => AppServiceController.NoticeWeb_Request()",
       [](auto& s, int& n) { s.NoticeWeb([&n](const auto&) { ++n; }); }},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.what);
    // A new server for each kind starts with no recorded requests, so the count below covers this
    // round alone.
    FakeBackend server;
    for (const auto& op : ops) server.reply(op.path, kind.reply);
    ServiceSettings settings = SettingsFor(server.base());
    // Bounds the wait for the held answer, which would otherwise last until the server is
    // released.
    settings.requestTimeout = 300ms;
    auto& service = Make(settings);
    // Cleared after Make, so lines from building the controller or from the round before cannot
    // satisfy the checks.
    log_.clear();
    int callbacks = 0;
    for (const auto& op : ops) op.call(service, callbacks);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(service.running(), 0u);
    // Exactly one request per operation: a failure is not retried.
    EXPECT_EQ(server.seen().size(), std::size(ops));
    for (const auto& op : ops) {
      // Checks both directions: the error line must be there for a failed request and must be
      // absent for an answer that arrived but did not decode.
      EXPECT_EQ(log_.contains(op.errorLine), !kind.decodeProblem) << op.errorLine;
    }
    if (kind.decodeProblem) {
      EXPECT_TRUE(log_.contains("the answer")) << log_.text();
      EXPECT_FALSE(log_.contains("success =>")) << log_.text();
    }
    server.release();
  }
}

TEST_F(AppServiceControllerTest, AResetConnectionIsAFailedRequest) {
  testing::ResettingServer server;
  bool called = false;
  Make(SettingsFor(server.base())).CheckNewDBUser([&](const auto&) { called = true; });
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(called);
  // At least one connection, which leaves room for a client that connects again after the reset.
  EXPECT_GE(server.accepted(), 1);
  EXPECT_TRUE(log_.contains("error => WebRequest.CheckNewDBUser_Request()"));
}

TEST_F(AppServiceControllerTest, ANewerCallDropsTheRunningOne) {
  // Holding the answer keeps the first call running while the second is made.
  server_.reply(kGetPath, {.body = R"({"result":true,"data":null})", .hold = true});
  auto& service = Make();
  int first = 0, second = 0;
  service.GetUserBackUpData([&](const auto&) { ++first; });
  // Waits until the first request has reached the server, so it is dropped in flight and not
  // merely before it was sent.
  ASSERT_TRUE(PumpUntil([&] { return server_.seen(kGetPath).size() == 1; }));
  service.GetUserBackUpData([&](const auto&) { ++second; });
  EXPECT_EQ(service.running(), 1u);
  server_.release();
  ASSERT_TRUE(PumpUntil([&] { return second > 0; }));
  // Runs on after the second answer, so a late callback from the first call would still be
  // counted.
  ASSERT_TRUE(Settle());
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);

  // Calls in the same frame: only the last one is answered.
  std::vector<int> order;
  // Nothing is pumped between these calls, so each replaces the one before it: 0 gives way to 1, 1
  // gives way to 2, and only 2 is answered.
  for (int i = 0; i < 3; ++i)
    service.GetUserBackUpData([&, i](const auto&) { order.push_back(i); });
  ASSERT_TRUE(Settle());
  EXPECT_EQ(order, std::vector<int>{2});
}

TEST_F(AppServiceControllerTest, SetBackupResultMustReadAsABoolean) {
  struct Case {
    const char* body;
    std::optional<bool> result;  // none: no callback
  };
  // Text counts as a boolean in any letter case. A missing result or another word is a decoding
  // failure, not false, so the callback is skipped.
  const Case cases[] = {{R"({"result":"true"})", true},
                        {R"({"result":"FALSE","message":"quota"})", false},
                        {R"({"message":"stored"})", std::nullopt},
                        {R"({"result":"done"})", std::nullopt}};
  auto& service = Make();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    server_.reply(kSetPath, c.body);
    std::optional<bool> got;
    service.SetUserBackUpData({}, [&](const SetUserBackUpData_Response& r) { got = r.result; });
    ASSERT_TRUE(Settle());
    // Comparing optionals keeps "answered false" apart from "not answered": for "FALSE" got holds
    // false, for "done" it stays empty.
    EXPECT_EQ(got, c.result);
  }
}

TEST_F(AppServiceControllerTest, PlainHttpToAnotherMachineIsNeverSent) {
  auto& service = Make(SettingsFor("http://backend.example.com:8080"));
  // The address is checked when the controller is built, but it is still created. The refusal
  // itself comes with each call.
  EXPECT_TRUE(log_.contains("service_uri_release is neither https nor plain http"));
  int callbacks = 0;
  service.CheckNewDBUser([&](const auto&) { ++callbacks; });
  service.RankingScore([&](const auto&) { ++callbacks; }, 3, true);
  // Nothing has been pumped, so the refusal, its log lines and the alert all happen inside the
  // calls themselves.
  EXPECT_EQ(http_.pending(), 0u);
  EXPECT_EQ(callbacks, 0);
  EXPECT_TRUE(log_.contains("error => WebRequest.CheckNewDBUser_Request()"));
  EXPECT_TRUE(log_.contains("error => AppServiceController.RankingScore_Request() / message: "));
  // One alert for two failed calls: the score raises one, the account check only logs.
  EXPECT_EQ(alerts_, std::vector<BackendAlert>{BackendAlert::Failed_RankingScore});

  // https goes out (and fails here in TLS against the plain test server).
  std::string https = server_.base();
  https.replace(0, 4, "https");
  auto& secure = Make(SettingsFor(https));
  secure.CheckNewDBUser([&](const auto&) { ++callbacks; });
  // A pending request shows that the address was accepted, in contrast to the plain one above.
  EXPECT_EQ(http_.pending(), 1u);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(callbacks, 0);
}

TEST_F(AppServiceControllerTest, AddressesFollowTheDevelopmentSwitch) {
  ServiceSettings s;
  // Trailing slashes are removed, however many there are: "/dev//" must come out as "/dev". Paths
  // start with a slash, so one left here would be doubled.
  s.serviceUriDev = "http://127.0.0.1:1/dev//";
  s.serviceUriRelease = "https://api.example.com/";
  s.webUriDev = "http://localhost:2/web/";
  s.webUriRelease = "https://www.example.com";
  s.isDev = true;
  auto& dev = Make(s);
  EXPECT_EQ(dev.ServerUri(), "http://127.0.0.1:1/dev");
  EXPECT_EQ(dev.WebUri(), "http://localhost:2/web");
  s.isDev = false;
  // The fixture holds one controller at a time, so the reference from the earlier Make is not used
  // after this point.
  auto& release = Make(s);
  EXPECT_EQ(release.ServerUri(), "https://api.example.com");
  EXPECT_EQ(release.WebUri(), "https://www.example.com");
  EXPECT_FALSE(release.IsNewDBInit());
  release.set_IsNewDBInit(true);
  // The flag only goes up: setting it to false after true leaves it true.
  release.set_IsNewDBInit(false);
  EXPECT_TRUE(release.IsNewDBInit());
}

TEST_F(AppServiceControllerTest, DestroyingTheControllerDropsItsRequests) {
  server_.reply(kCheckPath, {.body = R"({"result":true,"data":true})", .hold = true});
  int callbacks = 0;
  Make().CheckNewDBUser([&](const auto&) { ++callbacks; });
  EXPECT_EQ(http_.pending(), 1u);
  // Destroying the controller must cancel the held request at once, without a pump, and clear the
  // instance pointer.
  service_.reset();
  EXPECT_EQ(AppServiceController::Instance(), nullptr);
  EXPECT_EQ(http_.pending(), 0u);
  // The answer is let go only now, so a request that had survived would deliver it in this pump
  // and raise the count.
  server_.release();
  http_.pump();
  EXPECT_EQ(callbacks, 0);
}

}  // namespace
}  // namespace zintara::online
