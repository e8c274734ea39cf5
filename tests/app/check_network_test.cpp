// Main's online services at start-up and their check loop, over a cloud
// backend the test answers by hand and the ad facade's wrapper: only what
// is missing is started again, every 10 s of real time, until all is up.

#include <gtest/gtest.h>

#include <memory>

#include "online/ads/ad_controller.h"
#include "online/ads/ad_controller_by_tavrel.h"
#include "online/cloud/fake_cloud.h"
#include "online/cloud/fire_base_controller.h"
#include "support/fake_android_bridge.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "ui/app/main_scene.h"
#include "ui/popups/pop_up_controller.h"
#include "ui/popups/popup_alert.h"

namespace zintara {
namespace {

using online::AdController;
using online::AdControllerByAppLovin;
using online::DependencyCheck;
using online::FireBaseController;
using testing::FakeCloud;
using testing::FakeCloudState;
using testing::LogCapture;
using testing::MainScene;
using testing::TempDir;

// These log lines mark a start made by the check loop. The alert's Retry starts the same services
// without them, which is how the tests tell the two apart.
constexpr const char* kCloudAgain = "Main.CheckNetwork() / FireBaseController.Initialize()";
constexpr const char* kAdAgain = "Main.CheckNetwork() / AdController.Initialize()";
constexpr const char* kAllUp = "Main.CheckNetwork() / allInit is true";
// One round of the loop in headless frames (1/60 s each).
constexpr int kRound = 600;

struct Services : MainScene::Services {
  // The fake cloud is handed to the controller but works over the fixture's `cloud`, so a test can
  // still set its answer and read its counters there.
  Services(FakeCloudState& cloud, bool withAds) {
    FireBaseController::Install(std::make_unique<FakeCloud>(cloud), {},
                                online::CloudPlatform::Other);
    if (withAds) MakeAds();
  }
  // This body runs before the members are destroyed, so the controller and the facade are put down
  // while `ads` still exists.
  ~Services() override {
    FireBaseController::Shutdown();
    AdController::Reset();
  }
  void MakeAds() {
    auto mediation = std::make_unique<online::NoAdMediation>();
    // The plain pointer is taken before the move. It stays good for as long as `ads` lives and
    // lets a test count the starts.
    noAds = mediation.get();
    ads = std::make_unique<AdControllerByAppLovin>(std::move(mediation), "key");
  }
  std::unique_ptr<AdControllerByAppLovin> ads;
  online::NoAdMediation* noAds = nullptr;
};

class CheckNetwork : public ::testing::Test {
 protected:
  // The facade's state is static and outlives a scene, so it is reset before the new one is built.
  // Without ads the facade has no wrapper and cannot come up until the test calls MakeAds().
  void Launch(bool withAds) {
    AdController::Reset();
    MainScene::Options o;
    o.language = language;
    o.services = [this, withAds](engine::Engine&, Main::Setup& setup) {
      // The flag is read through `this` at each call, so a test can cut or restore the network
      // while the scene runs.
      setup.isReachable = [this] { return reachable; };
      setup.onlineServices = true;
      if (android) setup.android = &bridge;
      setup.promo.makerSdkClass = "com.example.maker.Sdk";
      auto s = std::make_unique<Services>(cloud, withAds);
      // Ownership goes to the caller with the return; `services` only observes and dangles once
      // the scene is gone.
      services = s.get();
      return s;
    };
    scene = std::make_unique<MainScene>(dir.path(), std::move(o));
    scene->Frames(2);
  }
  // Runs the cloud's part of a frame so an answered check is taken.
  void Answer(DependencyCheck::Outcome outcome, int status) {
    cloud.check = DependencyCheck{outcome, status};
    scene->Frames(1);
    FireBaseController::MoveNext();
  }
  static AlertPopUpType AlertOnShow() {
    // The cast gives null both for no popup and for a popup of another kind, so None covers both
    // cases.
    auto* alert = dynamic_cast<Popup_Alert*>(PopUpController::GetCurrentPopup());
    return alert ? alert->type() : AlertPopUpType::None;
  }

  TempDir dir;
  LogCapture log;
  FakeCloudState cloud;
  bool reachable = true;
  bool android = false;
  Language language = Language::English;
  testing::FakeAndroidBridge bridge;
  Services* services = nullptr;
  // Declared last so that it is destroyed first: the scene's callbacks and services use the
  // directory, the cloud state, the flags and the bridge above.
  std::unique_ptr<MainScene> scene;
};

TEST_F(CheckNetwork, RestartsOnlyWhatIsMissingUntilAllIsUp) {
  Launch(/*withAds=*/false);
  // Start-up: the cloud's check runs; the facade has no wrapper yet.
  EXPECT_EQ(cloud.checksStarted, 1);
  EXPECT_TRUE(log.contains("Ad Initialize ----!!!"));
  EXPECT_FALSE(AdController::IsInit());
  EXPECT_EQ(AlertOnShow(), AlertPopUpType::None);

  // A faulted check leaves the cloud down, so the next round has both the cloud and the ads to
  // start.
  Answer(DependencyCheck::Outcome::Faulted, 7);
  services->MakeAds();
  // Launch() ran 2 frames and Answer() 1, so this ends at frame 583, short of the round at 600.
  // The 40 frames after it reach 623 and cross it.
  scene->Frames(kRound - 20);
  EXPECT_EQ(cloud.checksStarted, 1) << "a round lasts 10 s";
  scene->Frames(40);
  EXPECT_TRUE(log.contains(kCloudAgain));
  EXPECT_TRUE(log.contains(kAdAgain));
  EXPECT_EQ(cloud.checksStarted, 2);
  EXPECT_TRUE(AdController::IsInit());
  EXPECT_EQ(services->noAds->starts(), 1);

  // The cloud answers; the facade is up: nothing is started again.
  Answer(DependencyCheck::Outcome::Completed, 0);
  ASSERT_EQ(FireBaseController::dependencyStatus(), 0);
  // Drops the restart lines of the first round, which would otherwise fail the two negative checks
  // below.
  log.clear();
  scene->Frames(kRound);
  EXPECT_TRUE(log.contains(kAllUp));
  EXPECT_FALSE(log.contains(kCloudAgain));
  EXPECT_FALSE(log.contains(kAdAgain));
  EXPECT_FALSE(scene->main().checkNetworkRunning());
  // One more round's time after the loop has ended shows that the counts stay put.
  scene->Frames(kRound);
  EXPECT_EQ(cloud.checksStarted, 2);
  EXPECT_EQ(services->noAds->starts(), 1);
}

TEST_F(CheckNetwork, NotReachableAtLaunchQueuesTheAlertAndStartsNothing) {
  reachable = false;
  Launch(/*withAds=*/true);
  ASSERT_TRUE(
      scene->RunUntil([] { return AlertOnShow() == AlertPopUpType::Network_NotReachable; }, 120));
  EXPECT_EQ(scene->engine().time().time_scale(), 0.0f) << "the alert pauses the game";
  EXPECT_EQ(cloud.checksStarted, 0);
  EXPECT_FALSE(AdController::IsInit());
  EXPECT_FALSE(log.contains("Ad Initialize ----!!!"));

  // A round without the network only waits again.
  scene->Frames(kRound);
  EXPECT_EQ(cloud.checksStarted, 0);
  EXPECT_FALSE(log.contains(kCloudAgain));

  // The network is back: the loop starts both within a round, though the
  // game stands paused under the alert.
  reachable = true;
  scene->Frames(kRound);
  EXPECT_TRUE(log.contains(kCloudAgain));
  EXPECT_TRUE(log.contains(kAdAgain));
  EXPECT_EQ(cloud.checksStarted, 1);
  EXPECT_TRUE(AdController::IsInit());
  // The loop brings the services up without closing the alert; it stays until the player answers
  // it.
  EXPECT_EQ(AlertOnShow(), AlertPopUpType::Network_NotReachable);
}

// Retry has to bring the services up before the first round can. The waits are capped at 120
// frames each, so even all three plus the launch's 2 make 362 frames, below the 600 of a round.
TEST_F(CheckNetwork, TheAlertsRetryStartsTheServicesAgain) {
  reachable = false;
  Launch(/*withAds=*/true);
  ASSERT_TRUE(
      scene->RunUntil([] { return AlertOnShow() == AlertPopUpType::Network_NotReachable; }, 120));
  reachable = true;
  // Not null here: AlertOnShow() has just returned a type that only a Popup_Alert can give.
  auto* alert = dynamic_cast<Popup_Alert*>(PopUpController::GetCurrentPopup());
  // The tap waits until the popup's opening animation is over.
  ASSERT_TRUE(scene->RunUntil([] { return !PopUpController::IsAnimating(); }, 120));
  scene->Tap(*alert->btn_Retry);
  ASSERT_TRUE(scene->RunUntil([] { return AdController::IsInit(); }, 120));
  EXPECT_EQ(cloud.checksStarted, 1);
  EXPECT_FALSE(log.contains(kCloudAgain)) << "started by the Retry, not by the loop";
}

TEST_F(CheckNetwork, OnAndroidTheMakersSdkThePromotionAndTheReferrerAreRetriedToo) {
  struct Case {
    Language language;
    int idRequestsAtStart;  // the promotion starts at once only in Korean
  };
  // Both cases run in one fixture, so the bridge is reset at the top of each pass, and the scene
  // and the log at its end.
  for (const Case c : {Case{Language::Korean, 1}, Case{Language::English, 0}}) {
    SCOPED_TRACE(c.language == Language::Korean ? "Korean" : "English");
    bridge = {};
    bridge.thbiError = "no current activity";
    // Holding back the advertising id keeps the promotion unfinished, so the loop still has
    // something to wait for after its first round.
    bridge.answerAdvertisingIdAtOnce = false;
    android = true;
    language = c.language;
    Launch(/*withAds=*/true);
    Answer(DependencyCheck::Outcome::Completed, 0);
    EXPECT_EQ(bridge.thbiCalls, std::vector<std::string>{"com.example.maker.Sdk"});
    EXPECT_FALSE(online::AdControllerByTavrel::init()) << "a failing SDK call leaves it down";
    EXPECT_EQ(bridge.advertisingIdRequests, c.idRequestsAtStart);
    EXPECT_TRUE(bridge.referrerCalls.empty()) << "the referrer waits for the loop";

    // A round later everything missing is started again, whatever the language.
    bridge.thbiError.reset();
    scene->Frames(kRound + 5);
    EXPECT_TRUE(log.contains("Main.CheckNetwork() / AdControllerByTavrel.Initialize()"));
    EXPECT_TRUE(log.contains("Main.CheckNetwork() / _smartShopWebRequest.Initialize()"));
    EXPECT_TRUE(log.contains("Main.CheckNetwork() / _webRequest.Initialize()"));
    EXPECT_EQ(bridge.thbiCalls.size(), 2u);
    EXPECT_TRUE(online::AdControllerByTavrel::init());
    // The loop adds one request to those made at launch: 1 + 1 = 2 in Korean, 0 + 1 = 1 in
    // English.
    EXPECT_EQ(bridge.advertisingIdRequests, c.idRequestsAtStart + 1);
    EXPECT_EQ(bridge.referrerCalls.size(), 1u);

    // Without the advertising id and the referrer's report the loop goes on,
    // but leaves the started SDK alone.
    scene->Frames(kRound);
    EXPECT_FALSE(log.contains(kAllUp));
    EXPECT_TRUE(scene->main().checkNetworkRunning());
    EXPECT_EQ(bridge.thbiCalls.size(), 2u);
    // Destroyed here and not by the next Launch(): assigning over a live scene would build the new
    // one first and then run the old Services' destructor, shutting down what had just been
    // installed.
    scene.reset();
    EXPECT_FALSE(online::AdControllerByTavrel::init()) << "a new run starts down";
    log.clear();
  }
}

// `android` stays false, so the bridge is never handed to the setup although the maker's SDK class
// is set. The loop must count everything as up without those paths.
TEST_F(CheckNetwork, TheDesktopStartsNoAndroidPath) {
  Launch(/*withAds=*/true);
  Answer(DependencyCheck::Outcome::Completed, 0);
  scene->Frames(kRound + 5);
  EXPECT_TRUE(log.contains(kAllUp));
  EXPECT_FALSE(log.contains("AdControllerByTavrel"));
  EXPECT_TRUE(bridge.thbiCalls.empty());
  EXPECT_EQ(bridge.advertisingIdRequests, 0);
}

// Runs without the fixture, so it resets the static facade itself, before and after.
TEST(AdFacade, InitialisesOnlyWithItsWrapperAndStartsAgainOnEveryCall) {
  AdController::Reset();
  AdController::Initialize();
  EXPECT_FALSE(AdController::IsInit()) << "no wrapper yet";
  {
    auto mediation = std::make_unique<online::NoAdMediation>();
    online::NoAdMediation* noAds = mediation.get();
    AdControllerByAppLovin ads(std::move(mediation), "key");
    EXPECT_EQ(AdControllerByAppLovin::instance, &ads);
    AdController::Initialize();
    EXPECT_TRUE(AdController::IsInit());
    AdController::Initialize();
    EXPECT_TRUE(AdController::IsInit());
    // The facade does not skip a repeated call: two calls are two starts. Starting only what is
    // down is therefore up to the caller, as the check loop does.
    EXPECT_EQ(noAds->starts(), 2);
  }
  // The wrapper registers itself while it lives and clears the pointer when the block ends.
  EXPECT_EQ(AdControllerByAppLovin::instance, nullptr);
  AdController::Reset();
}

}  // namespace
}  // namespace zintara
