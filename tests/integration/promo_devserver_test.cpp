// The shopping promotion and the install-referrer report through the fake
// Android bridge and the game's backend client, against the development
// server in this process.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "data/firebase_log_controller.h"
#include "data/preference_keys.h"
#include "data/preferences.h"
#include "devserver/store.h"
#include "engine/task.h"
#include "online/app_service_controller.h"
#include "online/promo/referrer_web_request.h"
#include "online/promo/smart_shop_controller.h"
#include "online/promo/smart_shop_web_request.h"
#include "platform/http_client.h"
#include "platform/preference_store.h"
#include "support/dev_server_fixture.h"
#include "support/fake_android_bridge.h"
#include "support/temp_dir.h"

namespace zintara::online {
namespace {

namespace dev = devserver::testing;
using namespace std::chrono_literals;
using nlohmann::json;

// The collaborators are real apart from the Android bridge: requests leave through the HTTP
// client, reach the server over loopback and come back when a test pumps. A test calls Make, then
// Initialize on the part under test, then RunUntil.
class PromoDevserverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Preferences::Initialize(std::make_unique<platform::MemoryPreferenceStore>());
    Reset();
    // The temporary stream closes at the end of this statement, so the document is on disk before
    // the server that is told its path starts. "activated" is the text "1" under shop but the
    // number 1 under reward, so both spellings have to be read.
    std::ofstream(dir_ / "shop.json")
        << json{{"data",
                 {{"shop", {{"activated", "1"}}},
                  {"reward",
                   {{"activated", 1},
                    {"expired_date", "2099-01-31 23:59:59"},
                    {"item", "x"},
                    {"notice", {{"urgency", 1}, {"title", "Sale"}, {"msg", "Today only"}}}}}}}}
               .dump();
    server_ = std::make_unique<dev::RunningServer>(
        dir_, [this](devserver::DevServerOptions& o) { o.shop_status_file = dir_ / "shop.json"; });
  }
  void TearDown() override {
    // The two requests reach service_ through lambdas, so they are destroyed before it. Reset
    // comes last, when none of the objects is left to write the static state again.
    shop_.reset();
    referrer_.reset();
    service_.reset();
    Reset();
  }
  // These classes keep their state in statics, which outlive a test. Clearing on both sides of a
  // test keeps one result, such as IsInit being true, from deciding the next.
  static void Reset() {
    SmartShopController::Reset();
    SmartShopWebRequest::Reset();
    WebRequest::Reset();
  }

  // Needs the running server, because the base address is built from its port.
  void Make(const std::string& secret = dev::kSecret) {
    ServiceSettings s;
    // One address serves both settings of the development switch, so isDev makes no difference
    // here.
    s.serviceUriDev = s.serviceUriRelease = s.webUriDev = s.webUriRelease =
        "http://127.0.0.1:" + std::to_string(server_->port());
    s.clientSecret = secret;
    s.requestTimeout = 5s;
    ServiceContext c;
    c.http = &http_;
    c.package = "com.Brellin36.Zintara";
    service_ = std::make_unique<AppServiceController>(std::move(c), std::move(s));

    SmartShopContext shop;
    shop.bridge = &bridge_;
    // Reads service_ when called, not when the context is built, so it gives the controller held
    // at that moment.
    shop.service = [this] { return service_.get(); };
    shop.queueAlert = [this](SmartShopAlert a) { alerts_.push_back(a); };
    shop.openNotice = [this](const std::string& t, const std::string& m) {
      notices_.push_back(t + "/" + m);
    };
    shop.tasks = &tasks_;
    shop_ = std::make_unique<SmartShopWebRequest>(std::move(shop));
    referrer_ = std::make_unique<WebRequest>(
        ReferrerContext{&bridge_, [this] { return service_.get(); }, "com.example.Sdk", &tasks_});
  }

  // Frames until `done` or a deadline far beyond any loopback answer.
  template <typename Pred>
  bool RunUntil(Pred done) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!done()) {
      // The condition is tested before the clock, so an answer that arrives late in the wait still
      // counts. False means a timeout, which the callers turn into a fatal assertion.
      if (std::chrono::steady_clock::now() > deadline) return false;
      // A frame collects finished HTTP work, moves the tasks on by a sixtieth of a second of game
      // time, then yields briefly so the server can answer.
      http_.pump();
      tasks_.step(1.0f / 60);
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }

  // Members are destroyed in reverse order. The log comes first so that it outlasts the rest, dir_
  // outlasts the server reading from it, and http_, tasks_ and bridge_ outlast the objects holding
  // pointers to them.
  dev::ThreadSafeLog log_;
  zintara::testing::TempDir dir_;
  std::unique_ptr<dev::RunningServer> server_;
  platform::HttpClient http_;
  engine::TaskList tasks_;
  testing::FakeAndroidBridge bridge_;
  std::vector<SmartShopAlert> alerts_;
  std::vector<std::string> notices_;
  std::unique_ptr<AppServiceController> service_;
  std::unique_ptr<SmartShopWebRequest> shop_;
  std::unique_ptr<WebRequest> referrer_;
};

TEST_F(PromoDevserverTest, ServedShopStatusReachesTheController) {
  Make();
  std::vector<bool> told;
  SmartShopWebRequest::set_actionActivated_Btn([&](bool on) { told.push_back(on); });
  shop_->Initialize();
  // The wait ends at the notice, and the checks below run without another frame. The flags, the
  // saved date and the alert must therefore be in place by the time the notice opens.
  ASSERT_TRUE(RunUntil([this] { return !notices_.empty(); }));
  EXPECT_TRUE(SmartShopController::isActivated_Btn());
  EXPECT_EQ(told, std::vector<bool>{true});
  EXPECT_TRUE(SmartShopController::reward_Activated());
  EXPECT_EQ(Preferences::GetString(PreferenceKey_Config::SmartShopRewardExpiredDate, ""),
            "2099-01-31 23:59:59");
  EXPECT_EQ(alerts_,
            std::vector<SmartShopAlert>{SmartShopAlert::Availability_SmartShopPromotionItem});
  EXPECT_EQ(notices_, std::vector<std::string>{"Sale/Today only"});
}

TEST_F(PromoDevserverTest, ReferrerReachesTheStore) {
  Make();
  referrer_->Initialize();
  // Initialize has to install this handler. The fatal check stops the test before the next line
  // calls an empty one.
  ASSERT_TRUE(bridge_.onReferrerResult);
  bridge_.onReferrerResult("utm_source=store&utm_campaign=launch");
  ASSERT_TRUE(RunUntil([] { return WebRequest::IsInit(); }));
  const auto stored = server_->server().store().install_referrers();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].referrer, "utm_source=store&utm_campaign=launch");
}

TEST_F(PromoDevserverTest, AWrongSecretFailsBoth) {
  std::string wrong = dev::kSecret;
  // The last character is always changed and the length kept: a final 'x' becomes 'y', and any
  // other becomes 'x'.
  wrong.back() = wrong.back() == 'x' ? 'y' : 'x';
  Make(wrong);
  shop_->Initialize();
  ASSERT_TRUE(RunUntil([this] { return !alerts_.empty(); }));
  EXPECT_TRUE(
      log_.contains("error => SmartShopWebRequest.Request() / errormessage: HTTP status 401"));
  EXPECT_EQ(alerts_, std::vector<SmartShopAlert>{SmartShopAlert::WebRequest_Error});
  EXPECT_FALSE(SmartShopController::isActivated_Btn());

  referrer_->Initialize();
  bridge_.onReferrerResult("utm_source=store");
  // A refused report leaves IsInit false, as it was before, so the log line is the sign that the
  // answer has arrived.
  ASSERT_TRUE(RunUntil([this] {
    return log_.contains(
        "error => WebRequest.RequestReferrerData() / errormessage: HTTP status 401");
  }));
  EXPECT_FALSE(WebRequest::IsInit());
  EXPECT_TRUE(server_->server().store().install_referrers().empty());
}

}  // namespace
}  // namespace zintara::online
