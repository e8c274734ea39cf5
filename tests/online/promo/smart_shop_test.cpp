// The shopping promotion against the fake bridge and a fake backend: the
// shop status request and what its answer sets, the reward alerts, the
// notice rules, the launch link and the shopping page.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "data/preference_keys.h"
#include "data/preferences.h"
#include "online/promo/promo_fixture.h"

namespace zintara::online {
namespace {

using nlohmann::json;
using A = SmartShopAlert;
// Holds the reward's date as the text the backend sent, so it may be in any of its forms. It is
// emptied when the expiry alert is queued.
constexpr auto kRewardKey = PreferenceKey_Config::SmartShopRewardExpiredDate;
// Plain notices stay hidden up to and including this day; an empty or unreadable text counts as no
// date.
constexpr auto kSkipKey = PreferenceKey_Config::ExpiredSmartShopNoticeSkipData;

// The two flags are json values so that a test can send 1 or "1". By default the date is empty and
// the notice is an object without fields, which counts as no notice.
std::string ShopAnswer(json shop, json reward, std::string date = "",
                       json notice = json::object()) {
  return json{
      {"result", true},
      {"data",
       {{"shop", {{"activated", shop}}},
        {"reward",
         {{"activated", reward}, {"expired_date", date}, {"item", "x"}, {"notice", notice}}}}}}
      .dump();
}

class SmartShopTest : public PromoTest {
 protected:
  // Initialize with the backend answering `body`, until the answer is handled.
  void StartWith(const std::string& body, int status = 200) {
    server_.reply(kShopPath, testing::FakeBackend::Reply{.status = status, .body = body});
    // Unless a test says otherwise, the fake bridge answers the advertising id at once, so
    // Initialize goes straight on to the shop request.
    MakeShop().Initialize();
    EXPECT_TRUE(RunIdle());
  }
};

// The flag may come as a number or as a string. The button is told exactly once per answer, and
// also when the shop is off, so that a button already on show can be hidden.
TEST_F(SmartShopTest, AnswerSetsTheShopFlagAndTellsTheButton) {
  struct Case {
    json shop;
    bool shown;
  };
  for (const Case& c : {Case{1, true}, Case{"1", true}, Case{0, false}, Case{"0", false}}) {
    SCOPED_TRACE(c.shop.dump());
    ResetStatics();
    std::vector<bool> told;
    // The handler is set before Initialize because it is called while the answer is handled.
    SmartShopWebRequest::set_actionActivated_Btn([&](bool on) { told.push_back(on); });
    StartWith(ShopAnswer(c.shop, 0));
    EXPECT_TRUE(SmartShopWebRequest::IsInit());
    EXPECT_EQ(SmartShopController::isActivated_Btn(), c.shown);
    EXPECT_EQ(told, std::vector<bool>{c.shown});
    EXPECT_TRUE(shopAlerts_.empty());
  }
  // The request went to the shop path with the advertising id and the secret.
  const auto seen = server_.seen(kShopPath);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back().method, "GET");
  EXPECT_EQ(seen.back().target, "/api/v1/shop?adid=fake-adid");
  EXPECT_EQ(seen.back().secret, TestSecret());
}

// The id is escaped byte by byte in UTF-8, so é becomes %C3%A9. Left raw, the "&c=d" part would
// begin a second query parameter. ADID() keeps the unescaped id.
TEST_F(SmartShopTest, AdvertisingIdIsEscapedInTheQuery) {
  bridge_.advertisingId = "a b&c=d/é";
  StartWith(ShopAnswer(0, 0));
  const auto seen = server_.seen(kShopPath);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].target, "/api/v1/shop?adid=a%20b%26c%3Dd%2F%C3%A9");
  EXPECT_EQ(SmartShopWebRequest::ADID(), "a b&c=d/é");
}

// The date is stored as it came, so that a later answer without the reward can tell whether it has
// run out.
TEST_F(SmartShopTest, RunningRewardKeepsItsDateAndQueuesAvailability) {
  StartWith(ShopAnswer(1, 1, "2024-06-01 23:59:59"));
  EXPECT_TRUE(SmartShopController::reward_Activated());
  EXPECT_EQ(Preferences::GetString(kRewardKey, ""), "2024-06-01 23:59:59");
  EXPECT_EQ(shopAlerts_, std::vector<A>{A::Availability_SmartShopPromotionItem});
}

// The reward lasts through the whole of its last local day: at noon on the 10th,
// 2024-05-09T23:59:59 has expired and a bare 2024-05-10 has not. Expiry empties the stored text,
// so the next check does not queue the alert again. Empty or unreadable text is left as it is and
// queues nothing.
TEST_F(SmartShopTest, EndedRewardExpiresOnlyAfterItsDay) {
  struct Case {
    const char* stored;
    bool expires;
  };
  // now_ is 2024-05-10 12:00 local time.
  const std::string yesterdayIso = platform::format_date_time(now_ - std::chrono::hours(24));
  // yesterdayIso adds the platform's own format to the table. It is a named string because the row
  // keeps only its c_str() pointer.
  for (const Case& c : {Case{"2024-05-09", true}, Case{"2024-05-09T23:59:59", true},
                        Case{yesterdayIso.c_str(), true}, Case{"2024-05-10", false},
                        Case{"2024-05-10 23:59:59", false}, Case{"2024-05-11", false},
                        Case{"not a date", false}, Case{"", false}}) {
    SCOPED_TRACE(c.stored);
    shopAlerts_.clear();
    Preferences::SetString(kRewardKey, c.stored);
    // The check takes its alert callback and the current time as arguments, so it runs here
    // without a shop instance or a request.
    SmartShopController::CheckRewardItemExpireDateTime([this](A a) { shopAlerts_.push_back(a); },
                                                       now_);
    if (c.expires) {
      EXPECT_EQ(shopAlerts_, std::vector<A>{A::Expiration_SmartShopPromotionItem});
      // The default "x" tells a key stored as empty from a missing one.
      EXPECT_EQ(Preferences::GetString(kRewardKey, "x"), "");
    } else {
      EXPECT_TRUE(shopAlerts_.empty());
      EXPECT_EQ(Preferences::GetString(kRewardKey, "x"), c.stored);
    }
  }
}

// The date in the answer is ignored when the reward is off. Had 2024-06-01 replaced the stored
// 2024-05-01 first, it would lie after now_ and no expiry alert would come.
TEST_F(SmartShopTest, AnswerWithoutRewardRunsTheExpiryCheck) {
  Preferences::SetString(kRewardKey, "2024-05-01");
  StartWith(ShopAnswer(1, 0, "2024-06-01"));
  EXPECT_FALSE(SmartShopController::reward_Activated());
  EXPECT_EQ(shopAlerts_, std::vector<A>{A::Expiration_SmartShopPromotionItem});
  EXPECT_EQ(Preferences::GetString(kRewardKey, "x"), "");
}

// An urgent notice ignores the skip date. A plain one shows when there is no skip date or when its
// day has passed: on 10 May, a skip date of 9 May 23:00 lets it through, while 10 May 23:00 still
// hides it for the rest of that day. The event tells the three reasons for showing apart.
TEST_F(SmartShopTest, NoticeShowsByUrgencyAndSkipDate) {
  struct Case {
    const char* name;
    json notice;
    const char* skipUntil;             // null: no skip date saved
    std::optional<std::string> event;  // none: not shown
  };
  const json urgent = {{"urgency", 1}, {"title", "T"}, {"msg", "M"}};
  const json plain = {{"urgency", 0}, {"title", "T"}, {"msg", "M"}};
  const std::vector<Case> cases = {
      {"urgent despite a skip date", urgent, "2024-05-12 00:00:00", "OpenNotice_New"},
      {"urgent without skip date", urgent, nullptr, "OpenNotice_New"},
      {"plain without skip date", plain, nullptr, "OpenNotice"},
      {"plain after the skip day", plain, "2024-05-09 23:00:00", "OpenNotice_ExpiredSkipNotice"},
      {"plain on the skip day", plain, "2024-05-10 23:00:00", std::nullopt},
      {"plain before the skip day", plain, "2024-05-13 09:00:00", std::nullopt},
      {"no notice", json::object(), nullptr, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetStatics();
    notices_.clear();
    events_.clear();
    // An empty text counts as no skip date, so a date from an earlier row cannot hide this row's
    // notice.
    Preferences::SetString(kSkipKey, "");
    if (c.skipUntil) Preferences::SetDateTime(kSkipKey, LocalTime(c.skipUntil));
    StartWith(ShopAnswer(1, 0, "", c.notice));
    if (c.event) {
      EXPECT_EQ(notices_, (std::vector<std::pair<std::string, std::string>>{{"T", "M"}}));
      EXPECT_EQ(events_, std::vector<std::string>{*c.event});
    } else {
      EXPECT_TRUE(notices_.empty());
      EXPECT_TRUE(events_.empty());
    }
  }
}

// The event is the one for no skip date, not the one for a skip date that has passed, so the bad
// text is not mistaken for an old date.
TEST_F(SmartShopTest, UnreadableSkipDateCountsAsNone) {
  Preferences::SetString(kSkipKey, "next Tuesday");
  StartWith(ShopAnswer(1, 0, "", {{"urgency", 0}, {"title", "T"}, {"msg", "M"}}));
  EXPECT_EQ(events_, std::vector<std::string>{"OpenNotice"});
  EXPECT_EQ(notices_.size(), 1u);
}

// Even an urgent notice waits for an open popup. The popup state is looked at again as frames go
// by, so one frame after closing is enough. The waiting notice does not keep RunIdle inside
// StartWith from finishing.
TEST_F(SmartShopTest, NoticeWaitsForTheOpenPopupToClose) {
  popUpOpen_ = true;
  StartWith(ShopAnswer(1, 0, "", {{"urgency", 1}, {"title", "T"}, {"msg", "M"}}));
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_TRUE(notices_.empty());
  popUpOpen_ = false;
  Frame();
  EXPECT_EQ(notices_.size(), 1u);
}

// An error counts even when an id comes with it, and an empty id counts as missing even without an
// error. In all three rows the shop request is never made and IsInit stays false.
TEST_F(SmartShopTest, MissingAdvertisingIdQueuesItsAlertAndRetryAsksAgain) {
  for (const auto& [id, error] : std::vector<std::pair<std::string, std::string>>{
           {"", "no play services"}, {"some-id", "limited"}, {"", ""}}) {
    SCOPED_TRACE(error);
    ResetStatics();
    shopAlerts_.clear();
    bridge_.advertisingId = id;
    bridge_.advertisingIdError = error;
    MakeShop().Initialize();
    EXPECT_TRUE(RunIdle());
    EXPECT_EQ(shopAlerts_, std::vector<A>{A::RequestAdvertisingIdentifierAsync_Error});
    EXPECT_FALSE(SmartShopWebRequest::IsInit());
  }
  EXPECT_TRUE(server_.seen(kShopPath).empty());
  EXPECT_TRUE(
      log_.contains("error => SmartShopWebRequest.Awake() / errormessage: no play services"));

  // Retry with an id now available goes on to the request.
  bridge_.advertisingId = "fake-adid";
  bridge_.advertisingIdError.clear();
  server_.reply(kShopPath, ShopAnswer(1, 0).c_str());
  // The rows above have already asked for ids, so only the increase is compared.
  const int asked = bridge_.advertisingIdRequests;
  // This retry begins one step earlier than Retry: it asks for the id again and, once it has one,
  // goes on to the shop request by itself.
  shop_->RequestAdvertisingIdentifierAsync();
  EXPECT_TRUE(RunIdle());
  EXPECT_EQ(bridge_.advertisingIdRequests, asked + 1);
  EXPECT_TRUE(SmartShopWebRequest::IsInit());
  EXPECT_TRUE(SmartShopController::isActivated_Btn());
}

// The log line shows which step failed: a bad HTTP status is reported by SmartShopWebRequest, even
// with a well-formed body, and a 200 answer that cannot be read by SmartShopController. Both queue
// the same alert.
TEST_F(SmartShopTest, FailedRequestOrUnreadableAnswerQueuesTheRequestAlert) {
  struct Case {
    int status;
    std::string body;
    const char* line;
  };
  const std::vector<Case> cases = {
      {500, ShopAnswer(1, 1, "2024-06-01"), "error => SmartShopWebRequest.Request()"},
      {404, "{}", "error => SmartShopWebRequest.Request()"},
      {200, "<html>busy</html>", "error => SmartShopController.Request()"},
      {200, "", "error => SmartShopController.Request()"},
      {200, R"({"data":{"shop":{}}})", "error => SmartShopController.Request()"},
      {200, R"({"data":{"shop":{"activated":"yes"},"reward":{"activated":0}}})",
       "error => SmartShopController.Request()"},
      {200, R"({"data":{"shop":{"activated":1},"reward":{"activated":0,"notice":[1]}}})",
       "error => SmartShopController.Request()"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    ResetStatics();
    shopAlerts_.clear();
    // Several rows expect the same line, so one left from an earlier row would satisfy the check.
    log_.clear();
    std::vector<bool> told;
    SmartShopWebRequest::set_actionActivated_Btn([&](bool on) { told.push_back(on); });
    StartWith(c.body, c.status);
    EXPECT_EQ(shopAlerts_, std::vector<A>{A::WebRequest_Error});
    EXPECT_TRUE(log_.contains(c.line)) << log_.text();
    // The last row has a valid shop flag of 1 and only its notice is of the wrong type, yet the
    // flag stays off and the button hears nothing. An answer has to be read in full before any of
    // it is applied.
    EXPECT_FALSE(SmartShopController::isActivated_Btn());
    EXPECT_FALSE(SmartShopController::reward_Activated());
    EXPECT_TRUE(told.empty());
  }
}

// Retry reuses the advertising id already held: there are two shop requests, but the bridge is
// asked for an id once.
TEST_F(SmartShopTest, RetryRepeatsTheRequest) {
  StartWith("not json");
  ASSERT_EQ(shopAlerts_, std::vector<A>{A::WebRequest_Error});
  server_.reply(kShopPath, ShopAnswer(1, 0).c_str());
  shop_->Retry();
  EXPECT_TRUE(RunIdle());
  EXPECT_EQ(server_.seen(kShopPath).size(), 2u);
  EXPECT_EQ(bridge_.advertisingIdRequests, 1);
  EXPECT_TRUE(SmartShopController::isActivated_Btn());
}

// Both callbacks can outlive the object that started them. Neither may touch the destroyed
// instance or change the static state, which the next instance would otherwise find already set.
TEST_F(SmartShopTest, AnswersAfterTheInstanceIsGoneDoNothing) {
  // A shop answer held by the server until the instance has gone.
  std::vector<bool> told;
  SmartShopWebRequest::set_actionActivated_Btn([&](bool on) { told.push_back(on); });
  server_.reply(kShopPath,
                testing::FakeBackend::Reply{.body = ShopAnswer(1, 1, "2024-06-01"), .hold = true});
  MakeShop().Initialize();
  // The request has to be at the server before the instance goes, or the test would cover only a
  // request that was never sent.
  ASSERT_TRUE(RunUntil([this] { return !server_.seen(kShopPath).empty(); }));
  shop_.reset();
  EXPECT_EQ(SmartShopWebRequest::_instance, nullptr);
  server_.release();
  // The released answer still arrives and is taken in here; it must have no effect.
  EXPECT_TRUE(RunIdle());
  EXPECT_TRUE(told.empty());
  EXPECT_FALSE(SmartShopController::isActivated_Btn());
  EXPECT_TRUE(shopAlerts_.empty());

  // An advertising id answered after the instance has gone.
  ResetStatics();
  // The fake now keeps the id callback in pendingAdvertisingId, and the test decides when to call
  // it.
  bridge_.answerAdvertisingIdAtOnce = false;
  MakeShop().Initialize();
  shop_.reset();
  bridge_.pendingAdvertisingId("late-id", "");
  EXPECT_FALSE(SmartShopWebRequest::IsInit());
  EXPECT_EQ(SmartShopWebRequest::ADID(), "");
}

// Asking again does not make the older request stale: the first id to arrive is used, whichever
// request it belongs to, and a later failure queues no alert.
TEST_F(SmartShopTest, ASlowAdvertisingIdStillCountsAfterTheLoopAskedAgain) {
  server_.reply(kShopPath, testing::FakeBackend::Reply{.body = ShopAnswer(1, 0)});
  bridge_.answerAdvertisingIdAtOnce = false;
  MakeShop().Initialize();
  // Copied because the next Initialize puts its own callback in the same member.
  const auto first = bridge_.pendingAdvertisingId;
  shop_->Initialize();  // the check loop's next round
  const auto second = bridge_.pendingAdvertisingId;

  first("slow-id", "");
  // IsInit turns true with the id, before the shop answer has been received.
  EXPECT_TRUE(SmartShopWebRequest::IsInit());
  EXPECT_EQ(SmartShopWebRequest::ADID(), "slow-id");
  ASSERT_TRUE(RunUntil([] { return SmartShopController::isActivated_Btn(); }));

  // The newer request's failure after an id has come changes nothing.
  second("", "timed out");
  EXPECT_TRUE(SmartShopWebRequest::IsInit());
  EXPECT_TRUE(shopAlerts_.empty());
}

// In the first half only the release base leads to the fake server, so getting an answer proves
// that it was used although isDev is set. The second half turns this round.
TEST_F(SmartShopTest, ShopRequestUsesTheReleaseBaseAndItsSafety) {
  // isDev picks the development base for the other requests, never for these.
  ServiceSettings s = SettingsFor("http://192.0.2.1:9");
  s.serviceUriRelease = server_.base();
  s.isDev = true;
  Make(s);
  StartWith(ShopAnswer(1, 0));
  EXPECT_TRUE(SmartShopController::isActivated_Btn());

  // A release base that would carry the secret in the clear is refused.
  ResetStatics();
  shopAlerts_.clear();
  s = SettingsFor(server_.base());
  s.serviceUriRelease = "http://192.0.2.1:9";
  Make(s);
  // The first half left requests on the server's record, so the check is that the count does not
  // grow.
  const auto before = server_.seen().size();
  StartWith(ShopAnswer(1, 0));
  EXPECT_EQ(server_.seen().size(), before);
  EXPECT_EQ(shopAlerts_, std::vector<A>{A::WebRequest_Error});
}

// The word "shopopen" counts wherever it stands in the link, as the host or inside the query. A
// link without it opens nothing.
TEST_F(SmartShopTest, LaunchLinkOpensTheShopOnlyWithShopopen) {
  struct Case {
    const char* link;
    bool opens;
  };
  for (const Case& c : {Case{"", false}, Case{"zintara://home?x=1", false},
                        Case{"zintara://shopopen", true}, Case{"app://x?do=shopopen&y", true}}) {
    SCOPED_TRACE(c.link);
    bridge_.activityCalls.clear();
    bridge_.launchIntent = {c.link, std::nullopt};
    server_.reply(kShopPath, ShopAnswer(0, 0).c_str());
    MakeShop().Initialize();  // every Initialize checks the link
    // Checked straight after Initialize, before any frame has run, so opening the page does not
    // wait for the shop status, which would be 0 here.
    if (c.opens) {
      ASSERT_EQ(bridge_.activityCalls.size(), 1u);
      const auto& call = bridge_.activityCalls[0];
      EXPECT_TRUE(call.withPath);
      EXPECT_EQ(call.text, "/kakao");
      EXPECT_EQ(call.activityClass, kActivityClass);
      EXPECT_EQ(call.partnerCode, kPartnerCode);
    } else {
      EXPECT_TRUE(bridge_.activityCalls.empty());
    }
    // Lets this row's shop request finish before the next row makes a new instance.
    RunIdle();
  }
  // A failing intent read is logged, and nothing is opened.
  bridge_.activityCalls.clear();
  bridge_.launchIntent = {"zintara://shopopen", std::string("no activity")};
  SmartShopController::CallbackActivitySmartShop();
  EXPECT_TRUE(bridge_.activityCalls.empty());
  EXPECT_TRUE(log_.contains(
      "error => SmartShopController.CallbackActivitySmartShop() / errormessage: no activity"));
}

// An empty product id reaches the bridge as no id at all, not as an empty string. withPath tells
// this call from the one the launch link makes.
TEST_F(SmartShopTest, ShoppingPageGetsTheProductOrNone) {
  SmartShopController::CallActivitySmartShop("");
  SmartShopController::CallActivitySmartShop("P-77");
  ASSERT_EQ(bridge_.activityCalls.size(), 2u);
  for (const auto& call : bridge_.activityCalls) {
    EXPECT_FALSE(call.withPath);
    EXPECT_EQ(call.activityClass, kActivityClass);
    EXPECT_EQ(call.partnerCode, kPartnerCode);
    EXPECT_EQ(call.text, "");
  }
  EXPECT_EQ(bridge_.activityCalls[0].productId, std::nullopt);
  EXPECT_EQ(bridge_.activityCalls[1].productId, "P-77");

  // A page that cannot be opened only leaves a line in the log; the caller gets no exception.
  bridge_.activityError = "ActivityNotFoundException";
  SmartShopController::CallActivitySmartShop("");
  EXPECT_TRUE(
      log_.contains("error => SmartShopController.CallActivitySmartShop() / errormessage: "
                    "ActivityNotFoundException"));
}

// Each row takes away one thing: the bridge, the partner code or the activity class. Both ways
// into the shop, the direct call and the launch link, must then do nothing.
TEST_F(SmartShopTest, ShoppingPageNeedsABridgeAndItsSettings) {
  struct Case {
    bool bridge;
    PromoSettings settings;
  };
  for (const Case& c : {Case{false, {kPartnerCode, kActivityClass, ""}},
                        Case{true, {"", kActivityClass, ""}}, Case{true, {kPartnerCode, "", ""}}}) {
    bridge_.activityCalls.clear();
    // The link is one that would open the shop, so only the missing piece can be what stops it.
    bridge_.launchIntent = {"zintara://shopopen", std::nullopt};
    SmartShopController::Install(c.bridge ? &bridge_ : nullptr, c.settings);
    SmartShopController::CallActivitySmartShop("P");
    SmartShopController::CallbackActivitySmartShop();
    EXPECT_TRUE(bridge_.activityCalls.empty());
  }
}

}  // namespace
}  // namespace zintara::online
