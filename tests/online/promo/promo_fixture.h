/*
 * Runs the shop and install-referrer requests on a single thread, one simulated frame at a time.
 * SetUp resets the static state and installs the shop settings; a test then builds the request
 * object it needs and advances frames until a condition holds or nothing is in flight. Each frame
 * pumps HTTP first and steps the tasks after. What the requests emit lands in vectors the test can
 * inspect, and TearDown undoes the static wiring.
 */
#pragma once
// The promotion's pieces wired to the fake Android bridge, a backend client
// over the fake backend, a frame task list and a fixed "now"; alerts,
// opened notices and analytics events are recorded.

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "data/firebase_log_controller.h"
#include "engine/task.h"
#include "online/ads/ad_controller_by_tavrel.h"
#include "online/promo/received_date.h"
#include "online/promo/referrer_web_request.h"
#include "online/promo/smart_shop_controller.h"
#include "online/promo/smart_shop_web_request.h"
#include "online/service_fixture.h"
#include "support/fake_android_bridge.h"

namespace zintara::online {

inline constexpr const char* kShopPath = "/api/v1/shop";
inline constexpr const char* kInstallPath = "/api/v1/landing/install";
inline constexpr const char* kActivityClass = "com.example.partner.ShopActivity";
inline constexpr const char* kPartnerCode = "AB12cd";
inline constexpr const char* kSdkClass = "com.example.maker.Sdk";

// A text that does not parse records a failure and yields a default DateTime, so a member
// initialiser can use this without throwing.
inline platform::DateTime LocalTime(const char* text) {
  const auto t = ParseReceivedDate(text);
  EXPECT_TRUE(t.has_value()) << text;
  return t.value_or(platform::DateTime{});
}

class PromoTest : public ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    ResetStatics();
    FirebaseLogController::set_dependencyStatus(FirebaseLogController::kStatusAvailable);
    FirebaseLogController::set_sink([this](const std::string& name) { events_.push_back(name); });
    Make();
    SmartShopController::Install(&bridge_, {kPartnerCode, kActivityClass, kSdkClass});
  }
  void TearDown() override {
    // The request objects hold pointers to the bridge and task list and callbacks that capture
    // this fixture, so they go first.
    shop_.reset();
    referrer_.reset();
    ResetStatics();
    // The sink captures this fixture and is held statically; left in place, it would point at a
    // destroyed object.
    FirebaseLogController::set_sink({});
    FirebaseLogController::set_dependencyStatus(FirebaseLogController::kStatusUnchecked);
    ServiceTest::TearDown();
  }
  static void ResetStatics() {
    SmartShopController::Reset();
    SmartShopWebRequest::Reset();
    WebRequest::Reset();
    AdControllerByTavrel::Reset();
  }

  SmartShopWebRequest& MakeShop() {
    SmartShopContext c;
    c.bridge = &bridge_;
    // Reads service_ at the time of the call, so a service replaced after MakeShop is picked up.
    c.service = [this] { return service_.get(); };
    c.queueAlert = [this](SmartShopAlert a) { shopAlerts_.push_back(a); };
    c.isPopUpOpened = [this] { return popUpOpen_; };
    c.openNotice = [this](const std::string& title, const std::string& msg) {
      notices_.emplace_back(title, msg);
    };
    // Also read on each call, so a test can move the clock by assigning now_.
    c.now = [this] { return now_; };
    c.tasks = &tasks_;
    // A second call destroys the earlier object, and references to it become invalid.
    shop_ = std::make_unique<SmartShopWebRequest>(std::move(c));
    return *shop_;
  }
  WebRequest& MakeReferrer() {
    referrer_ = std::make_unique<WebRequest>(
        ReferrerContext{&bridge_, [this] { return service_.get(); }, kSdkClass, &tasks_});
    return *referrer_;
  }

  // Frames (task steps and HTTP pumps) until `done`, within a deadline.
  template <typename Pred>
  bool RunUntil(Pred done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  void Frame() {
    // Pumping first lets a task act in the same frame on an answer that has just arrived.
    http_.pump();
    tasks_.step(1.0f / 60);
  }
  // A frame for the tasks to start their requests, then until nothing is
  // in flight, then a few frames for the tasks to finish.
  bool RunIdle() {
    // Without this frame nothing would be pending yet, and RunUntil would return at once without
    // starting a request.
    Frame();
    const bool settled = RunUntil([this] { return http_.pending() == 0; });
    // These frames run even after a timeout; the result only says whether the requests drained.
    for (int i = 0; i < 3; ++i) Frame();
    return settled;
  }

  testing::FakeAndroidBridge bridge_;
  engine::TaskList tasks_;
  platform::DateTime now_ = LocalTime("2024-05-10 12:00:00");
  bool popUpOpen_ = false;
  std::vector<SmartShopAlert> shopAlerts_;
  std::vector<std::pair<std::string, std::string>> notices_;
  std::vector<std::string> events_;
  std::unique_ptr<SmartShopWebRequest> shop_;
  std::unique_ptr<WebRequest> referrer_;
};

}  // namespace zintara::online
