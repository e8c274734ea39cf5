// The install-referrer report and the maker's SDK start-up, against the
// fake bridge and a fake backend.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "online/promo/promo_fixture.h"

namespace zintara::online {
namespace {

using nlohmann::json;

class ReferrerTest : public PromoTest {};

// Initialize hands the class name to the bridge, which keeps a result callback; the test plays the
// SDK by calling it. Only a non-empty answer starts the report, and IsInit turns true once the
// backend has accepted it.
TEST_F(ReferrerTest, WaitsForTheSdkThenReportsOnce) {
  server_.reply(kInstallPath, R"({"result":true})");
  MakeReferrer().Initialize();
  EXPECT_EQ(bridge_.referrerCalls, std::vector<std::string>{kSdkClass});
  ASSERT_TRUE(bridge_.onReferrerResult);
  // Without some frames the check could pass just because an early request had no time to go out.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_TRUE(server_.seen(kInstallPath).empty()) << "nothing to report before the SDK answers";

  bridge_.onReferrerResult("");  // an empty answer is no answer
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_TRUE(server_.seen(kInstallPath).empty());

  bridge_.onReferrerResult("utm_source=partner&utm_medium=cpc");
  // The referrer is kept as soon as the SDK answers, before the backend has replied, so a failed
  // report can be repeated from it.
  EXPECT_EQ(WebRequest::referrerData(), "utm_source=partner&utm_medium=cpc");
  ASSERT_TRUE(RunUntil([] { return WebRequest::IsInit(); }));
  const auto seen = server_.seen(kInstallPath);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].contentType, "application/json");
  EXPECT_EQ(seen[0].secret, TestSecret());
  EXPECT_EQ(json::parse(seen[0].body), json({{"referrer", "utm_source=partner&utm_medium=cpc"}}));
  EXPECT_EQ(events_, std::vector<std::string>{"ReferrerData_Success"});
  EXPECT_TRUE(log_.contains("WebRequest.RequestReferrerData is Success"));
}

// A refused status and a request that never leaves end alike: the error is logged, no event is
// raised and IsInit stays false. The referrer survives the failure, so the next Initialize can
// report it.
TEST_F(ReferrerTest, FailedReportLeavesIsInitFalseUntilALaterInitialize) {
  struct Case {
    int status;
    bool reachable;
  };
  // The 0 only labels the unreachable row; it is never sent as a status.
  for (const Case& c : {Case{500, true}, Case{401, true}, Case{0, false}}) {
    SCOPED_TRACE(c.status);
    // IsInit is static and each row ends with it true, so without this reset the next row's
    // failure check would not hold.
    ResetStatics();
    events_.clear();
    if (c.reachable) {
      server_.reply(kInstallPath, testing::FakeBackend::Reply{.status = c.status, .body = "{}"});
    } else {
      // Plain http to another machine: refused before it goes out.
      ServiceSettings s = SettingsFor(server_.base());
      s.serviceUriRelease = "http://192.0.2.1:9";
      Make(s);
    }
    MakeReferrer().Initialize();
    bridge_.onReferrerResult("ref-1");
    EXPECT_TRUE(RunIdle());
    EXPECT_FALSE(WebRequest::IsInit());
    EXPECT_TRUE(events_.empty());
    EXPECT_TRUE(log_.contains("error => WebRequest.RequestReferrerData() / errormessage: "));

    // The check loop's next call reports the kept referrer again.
    Make();
    server_.reply(kInstallPath, R"({"result":true})");
    // The SDK callback is not called again here, so the "ref-1" in the next report can come only
    // from the kept value.
    referrer_->Initialize();
    ASSERT_TRUE(RunUntil([] { return WebRequest::IsInit(); }));
    // The failed attempt may be on record for the same path, so the newest request is the one to
    // read.
    EXPECT_EQ(json::parse(server_.seen(kInstallPath).back().body)["referrer"], "ref-1");
    EXPECT_EQ(events_, std::vector<std::string>{"ReferrerData_Success"});
  }
}

// While a report is unanswered IsInit is still false, so that flag alone cannot stop a second
// report; Initialize also has to notice the one in flight.
TEST_F(ReferrerTest, ALaterInitializeLeavesAReportOnItsWayAlone) {
  server_.reply(kInstallPath,
                testing::FakeBackend::Reply{.body = R"({"result":true})", .hold = true});
  MakeReferrer().Initialize();
  bridge_.onReferrerResult("ref-slow");
  // The request must have reached the server before Initialize is called again, or the two would
  // not overlap.
  ASSERT_TRUE(RunUntil([this] { return server_.seen(kInstallPath).size() == 1; }));
  // The check loop's next round while the answer is still out.
  referrer_->Initialize();
  // Gives a wrongly repeated report time to arrive before the count is taken.
  for (int i = 0; i < 5; ++i) Frame();
  server_.release();
  ASSERT_TRUE(RunUntil([] { return WebRequest::IsInit(); }));
  EXPECT_EQ(server_.seen(kInstallPath).size(), 1u) << "the report was not sent again";
}

// Two separate troubles: an error from the bridge goes to the log, and an answer one character
// over the limit is dropped whole, not cut to fit, so referrerData stays empty.
TEST_F(ReferrerTest, SdkTroubleIsLoggedAndNothingIsSent) {
  bridge_.referrerError = "ClassNotFoundException";
  MakeReferrer().Initialize();
  EXPECT_TRUE(log_.contains("ClassNotFoundException"));
  // An over-long answer is not kept.
  bridge_.onReferrerResult(std::string(WebRequest::kMaxReferrerLength + 1, 'r'));
  EXPECT_TRUE(RunIdle());
  EXPECT_EQ(WebRequest::referrerData(), "");
  EXPECT_TRUE(server_.seen(kInstallPath).empty());
  EXPECT_FALSE(WebRequest::IsInit());
}

// init() turns true only when the bridge call succeeds, so a failed start leaves the way open for
// the next Initialize, which calls the bridge again.
TEST_F(ReferrerTest, MakerSdkStartUpIsRetriedAfterAFailure) {
  AdControllerByTavrel::Install(&bridge_, kSdkClass);
  bridge_.thbiError = "SDK not ready";
  AdControllerByTavrel::Initialize();
  EXPECT_FALSE(AdControllerByTavrel::init());
  EXPECT_TRUE(
      log_.contains("error => AdControllerByTavrel.Initialize() / errormessage: SDK not ready"));

  bridge_.thbiError.reset();
  AdControllerByTavrel::Initialize();
  EXPECT_TRUE(AdControllerByTavrel::init());
  EXPECT_EQ(bridge_.thbiCalls, (std::vector<std::string>{kSdkClass, kSdkClass}));

  // No bridge (the desktop) or no entry class: never started.
  for (auto* bridge : {static_cast<testing::FakeAndroidBridge*>(nullptr), &bridge_}) {
    // init() is still true from the successful start above, so it has to be cleared before each
    // row.
    AdControllerByTavrel::Reset();
    AdControllerByTavrel::Install(bridge, bridge ? "" : kSdkClass);
    AdControllerByTavrel::Initialize();
    EXPECT_FALSE(AdControllerByTavrel::init());
  }
  // Still the two calls from the first part, so neither row reached the bridge.
  EXPECT_EQ(bridge_.thbiCalls.size(), 2u);
}

}  // namespace
}  // namespace zintara::online
