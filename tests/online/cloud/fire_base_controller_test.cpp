// The cloud facade over a hand-driven backend: the dependency check and
// what it starts, the sign-in state changes with the backend exchange,
// provider sign-in, push messages and the analytics gate.

#include "online/cloud/fire_base_controller.h"

#include <gtest/gtest.h>

#include "data/firebase_log_controller.h"
#include "data/preference_keys.h"
#include "data/preferences.h"
#include "online/cloud/fake_cloud.h"
#include "online/service_fixture.h"
#include "platform/settings.h"

namespace zintara::online {
namespace {

using Outcome = DependencyCheck::Outcome;
using Key = PreferenceKey_Config;

constexpr const char* kCheckPath = "/api/v1/inapp/user/check";
constexpr const char* kPushPath = "/api/v1/ranking/user/setPush";
constexpr const char* kStartPath = "/api/v1/ranking/user/start";

class FireBaseControllerTest : public ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    // A fresh state drops callbacks, counters and the user, so a test can call SetUp again to run
    // several cases.
    cloud_ = {};
    CloudHooks hooks;
    hooks.isInGame = [this] { return inGame_; };
    // Keeping the optional itself tells "opened without a product" from "not opened at all", which
    // is an empty list.
    hooks.openSmartShop = [this](const std::optional<std::string>& p) { shop_.push_back(p); };
    hooks.openUrl = [this](const std::string& url) { urls_.push_back(url); };
    hooks.queueRewardAlert = [this] { ++rewardAlerts_; };
    FireBaseController::Install(std::make_unique<testing::FakeCloud>(cloud_), std::move(hooks),
                                CloudPlatform::Android);
  }
  void TearDown() override {
    // The facade goes first, while the state its backend refers to and the base fixture are still
    // in place.
    FireBaseController::Shutdown();
    ServiceTest::TearDown();
  }

  // The check answers `status`; the facade reads it on the next frame.
  void Check(Outcome outcome, int status = 0) {
    FireBaseController::Initialize();
    // Set after Initialize and before MoveNext: the fake hands the answer over at the next take,
    // which is how the facade learns that the check has ended.
    cloud_.check = DependencyCheck{outcome, status};
    FireBaseController::MoveNext();
  }

  testing::FakeCloudState cloud_;
  bool inGame_ = false;
  std::vector<std::optional<std::string>> shop_;
  std::vector<std::string> urls_;
  int rewardAlerts_ = 0;
};

// Only a completed check passes its own status on, so 2 is kept while the other outcomes leave 7.
// Services start at status 0 alone.
TEST_F(FireBaseControllerTest, TheCheckStartsTheServicesOnlyWhenAvailable) {
  struct Case {
    Outcome outcome;
    int status;
    const char* line;
    int statusAfter;
  };
  for (const Case& c : {Case{Outcome::Cancelled, 0, "FireBaseController.Initialize() 1", 7},
                        Case{Outcome::Faulted, 0, "FireBaseController.Initialize() 2", 7},
                        Case{Outcome::NotCompleted, 0, "FireBaseController.Initialize() 4", 7},
                        Case{Outcome::Completed, 2, "FireBaseController.Initialize() 3", 2}}) {
    SetUp();
    // Cleared so that a matching line belongs to this case.
    log_.clear();
    Check(c.outcome, c.status);
    EXPECT_TRUE(log_.contains(c.line)) << c.line;
    EXPECT_EQ(FireBaseController::dependencyStatus(), c.statusAfter) << c.line;
    // An empty callback means that StartAuth was not called since SetUp reset the state.
    EXPECT_FALSE(cloud_.changed) << "auth set up after " << c.line;
    EXPECT_TRUE(cloud_.fetches.empty());
    EXPECT_EQ(FireBaseController::GetUserId(), "");
  }
  SetUp();
  EXPECT_EQ(FireBaseController::dependencyStatus(), 7);
  Check(Outcome::Completed, 0);
  EXPECT_TRUE(log_.contains("FireBaseController.Initialize is success"));
  EXPECT_TRUE(log_.contains("FireBaseController.InitializeFirebaseAuth()"));
  // The analytics side has its own copy of the status, and it must follow the facade's or events
  // would stay blocked.
  EXPECT_EQ(FirebaseLogController::dependencyStatus(), 0);
  EXPECT_TRUE(cloud_.changed && cloud_.onToken && cloud_.onMessage);
  ASSERT_EQ(cloud_.fetches.size(), 1u);
  EXPECT_EQ(cloud_.fetches[0], std::chrono::hours(12));
  // Available is final: the check loop's next call starts nothing.
  FireBaseController::Initialize();
  // Check has already called Initialize once, so a count of 1 shows that the second call was
  // ignored.
  EXPECT_EQ(cloud_.checksStarted, 1);
}

TEST_F(FireBaseControllerTest, ARunningCheckIsNotStartedTwice) {
  FireBaseController::Initialize();
  FireBaseController::Initialize();
  // No answer is set yet, so this frame finds the check still running and must not start another.
  FireBaseController::MoveNext();
  EXPECT_EQ(cloud_.checksStarted, 1);
  cloud_.check = DependencyCheck{Outcome::Faulted, 0};
  FireBaseController::MoveNext();
  FireBaseController::Initialize();  // the 10-second loop tries again
  // The faulted answer ended the first check, which allows a new one: 1 + 1 = 2.
  EXPECT_EQ(cloud_.checksStarted, 2);
}

// Signing in at start-up runs the user check and sends the push token. The ranking start is sent
// only when the player is in a game.
TEST_F(FireBaseControllerTest, AnExistingLoginRunsTheStartUpExchange) {
  server_.reply(kCheckPath, R"({"result":true,"data":true,"message":""})");
  server_.reply(kPushPath, R"({"reason":"success"})");
  server_.reply(kStartPath, R"({"reason":"success"})");
  auto& service = Make();
  for (const bool inGame : {false, true}) {
    SetUp();
    Preferences::SetInt(Key::StartRankingScore, 42);
    inGame_ = inGame;
    // Taken after SetUp and compared as a difference, so requests of the first pass don't count in
    // the second. The expected growth is 0 outside a game and 1 inside.
    const std::size_t startsBefore = server_.seen(kStartPath).size();
    Check(Outcome::Completed);
    // The token has to arrive before the state change, because the exchange that the change starts
    // sends it to the server.
    cloud_.onToken("push-token-1");
    // The change callback has no arguments; the facade asks the backend for the current user, so
    // the user must be set first.
    cloud_.user = CloudUser{"uid1", {"google.com"}};
    cloud_.changed();
    EXPECT_TRUE(log_.contains("=====AuthStateChanged"));
    EXPECT_TRUE(log_.contains("FireBaseController.AuthStateChanged() / Existing login user"));
    EXPECT_TRUE(FireBaseController::isLogin());
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(service.IsNewDBInit());
    const auto pushes = server_.seen(kPushPath);
    ASSERT_FALSE(pushes.empty());
    EXPECT_NE(pushes.back().body.find("push-token-1"), std::string::npos);
    const auto starts = server_.seen(kStartPath);
    ASSERT_EQ(starts.size(), startsBefore + (inGame ? 1 : 0)) << "in game: " << inGame;
    if (inGame) {
      // 42 is the start score stored above, which must travel in the request.
      EXPECT_NE(starts.back().body.find("42"), std::string::npos);
      EXPECT_TRUE(log_.contains("call back startRankingScore / reason: success"));
    }
  }
}

TEST_F(FireBaseControllerTest, NobodySignedInStillCountsTheStartUpAsDone) {
  auto& service = Make();
  Check(Outcome::Completed);
  cloud_.changed();
  EXPECT_TRUE(log_.contains("FireBaseController.AuthStateChanged() / User not logged in"));
  EXPECT_FALSE(FireBaseController::isLogin());
  // The flag is set although no request was sent, so it says that the start-up step is over, not
  // that the server answered.
  EXPECT_TRUE(service.IsNewDBInit());
  EXPECT_TRUE(server_.seen().empty());
}

TEST_F(FireBaseControllerTest, ProviderSignIn) {
  std::vector<std::tuple<bool, std::string, std::string>> answers;
  const auto record = [&](bool ok, const std::string& e, const std::string& uid) {
    answers.emplace_back(ok, e, uid);
  };
  // Before the service is ready nothing reaches it.
  FireBaseController::SignInWithGoogle(FireBaseController::GOOGLE_PROVIDER_ID, record);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_FALSE(std::get<0>(answers[0]));
  EXPECT_TRUE(cloud_.signInProviders.empty());

  Check(Outcome::Completed);
  // An existing user ends the sign-in early, even when the provider asked for differs from the
  // linked one: the answer is the uid "current" and the backend sees no request.
  cloud_.user = CloudUser{"current", {"apple.com"}};
  FireBaseController::SignInWithGoogle(FireBaseController::GOOGLE_PROVIDER_ID, record);
  EXPECT_TRUE(log_.contains("FireBaseController.SignInWithGoogle() / auth.CurrentUser is true"));
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[1], std::make_tuple(true, std::string(), std::string("current")));
  EXPECT_TRUE(cloud_.signInProviders.empty());

  // Without this sign-out the next call would again be answered with the current user and never
  // reach the backend.
  FireBaseController::AuthSignOut();
  EXPECT_FALSE(FireBaseController::isLogin());
  EXPECT_EQ(cloud_.signOuts, 1);
  FireBaseController::SignInWithApple(FireBaseController::APPLE_PROVIDER_ID, record);
  EXPECT_EQ(cloud_.signInProviders, std::vector<std::string>{"apple.com"});
  EXPECT_EQ(answers.size(), 2u);  // waits for the service
  // A failure passes on the backend's message and leaves the uid empty.
  cloud_.pendingSignIn(false, "cancelled by the player");
  EXPECT_EQ(answers[2],
            std::make_tuple(false, std::string("cancelled by the player"), std::string()));

  FireBaseController::SignInWithGoogle(FireBaseController::GOOGLE_PROVIDER_ID,
                                       [&](bool ok, const std::string& e, const std::string& uid) {
                                         record(ok, e, uid);
                                         // An exception from the caller's callback must not travel
                                         // back into the backend; the facade catches it and logs
                                         // its text. The answer is recorded before the throw so it
                                         // can still be checked.
                                         throw std::runtime_error("popup went away");
                                       });
  // The backend's answer holds only success and an error text. The uid is read from the current
  // user, which therefore has to be in place first.
  cloud_.user = CloudUser{"fresh", {"google.com"}};
  EXPECT_NO_THROW(cloud_.pendingSignIn(true, ""));
  EXPECT_EQ(answers[3], std::make_tuple(true, std::string(), std::string("fresh")));
  EXPECT_TRUE(log_.contains("popup went away"));
}

TEST_F(FireBaseControllerTest, TheAppleCredentialIsPassedAsText) {
  Check(Outcome::Completed);
  std::string answer = "none";
  // The two byte lists are turned into strings before they reach the backend, whose interface
  // takes text.
  const AppleIdCredential credential{{'i', 'd'}, {'c', 'o', 'd', 'e'}};
  FireBaseController::SignInWithApple(
      credential, "raw-nonce",
      [&](bool ok, const std::string&, const std::string& uid) { answer = ok ? uid : "failed"; });
  EXPECT_TRUE(log_.contains("FirebaseController.SignInWithApple()"));
  ASSERT_EQ(cloud_.signInProviders, std::vector<std::string>{"apple.com"});
  cloud_.user = CloudUser{"apple-user", {"apple.com"}};
  cloud_.pendingSignIn(true, "");
  EXPECT_EQ(answer, "apple-user");
}

TEST_F(FireBaseControllerTest, UserAndProviderIds) {
  // Before the check and without a user the ids are empty strings, so callers need no separate
  // test for a missing user.
  EXPECT_EQ(FireBaseController::GetProviderId(), "");
  Check(Outcome::Completed);
  EXPECT_EQ(FireBaseController::GetUserId(), "");
  EXPECT_EQ(FireBaseController::GetProviderId(), "");
  // Set without firing the change callback: both getters ask the backend at each call.
  cloud_.user = CloudUser{"u42", {"google.com", "apple.com"}};
  EXPECT_EQ(FireBaseController::GetUserId(), "u42");
  EXPECT_TRUE(log_.contains("=====FirebaseController.GetUserId() / userId: u42"));
  EXPECT_EQ(FireBaseController::GetProviderId(), "google.comapple.com");
  // Swapping the list swaps the joined text, so the ids keep the backend's order and are not
  // sorted.
  cloud_.user->providerIds = {"apple.com", "google.com"};
  EXPECT_EQ(FireBaseController::GetProviderId(), "apple.comgoogle.com");
}

// The same entries are sent twice, and only the opened flag differs. A message received in the
// foreground must change nothing.
TEST_F(FireBaseControllerTest, APushThatOpenedTheAppGivesSpeedAndPower) {
  Preferences::SetInt(Key::AdRewardSpeedModeTurn, 10);
  Preferences::SetInt(Key::AdRewardPowerModeTurn, 3);
  PushMessage foreground{{{"SpeedAndPower", "5"}, {"SmartShop", "Open"}}, false};
  FireBaseController::OnMessageReceived(foreground);
  EXPECT_EQ(Preferences::GetInt(Key::AdRewardSpeedModeTurn, 0), 10);
  // The default of -1 shows that the key was not written at all, which a default of 0 could not
  // tell from a stored 0.
  EXPECT_EQ(Preferences::GetInt(Key::FCMRewardCount, -1), -1);
  EXPECT_EQ(rewardAlerts_, 0);
  EXPECT_TRUE(shop_.empty());

  PushMessage opened = foreground;
  opened.openedFromNotification = true;
  FireBaseController::OnMessageReceived(opened);
  // The 5 is added to both counters, 10 + 5 = 15 and 3 + 5 = 8, while the reward count holds the 5
  // itself. Both modes are switched on and one alert is queued for the pair.
  EXPECT_EQ(Preferences::GetInt(Key::AdRewardSpeedModeTurn, 0), 15);
  EXPECT_EQ(Preferences::GetInt(Key::AdRewardPowerModeTurn, 0), 8);
  EXPECT_EQ(Preferences::GetInt(Key::FCMRewardCount, 0), 5);
  EXPECT_EQ(Preferences::GetInt(Key::ActiveSpeedMode, 0), 1);
  EXPECT_EQ(Preferences::GetInt(Key::ActivePowerMode, 0), 1);
  EXPECT_EQ(rewardAlerts_, 1);
  ASSERT_EQ(shop_.size(), 1u);
  // The value "Open" stands for the shop as a whole, so the hook gets no product. Another value,
  // such as "prod-7" in the next test, is passed on as the product.
  EXPECT_FALSE(shop_[0].has_value());
}

TEST_F(FireBaseControllerTest, PushEntriesThatDoNotFitChangeNothing) {
  Preferences::SetInt(Key::AdRewardSpeedModeTurn, 10);
  // Each entry is judged alone. A word, a negative number, a file URL and a key in the wrong case
  // are ignored, while the product and the https URL between them still reach their hooks.
  const PushMessage m{{{"SpeedAndPower", "five"},
                       {"SpeedAndPower", "-3"},
                       {"SmartShop", "prod-7"},
                       {"OpenURL", "file:///etc/passwd"},
                       {"OpenURL", "https://example.com/x"},
                       {"speedandpower", "4"}},
                      true};
  FireBaseController::OnMessageReceived(m);
  EXPECT_EQ(Preferences::GetInt(Key::AdRewardSpeedModeTurn, 0), 10);
  EXPECT_EQ(rewardAlerts_, 0);
  ASSERT_EQ(shop_.size(), 1u);
  EXPECT_EQ(shop_[0], std::optional<std::string>("prod-7"));
  EXPECT_EQ(urls_, std::vector<std::string>{"https://example.com/x"});
}

TEST_F(FireBaseControllerTest, AnalyticsWaitForTheCheckThenReachTheBackend) {
  // Logged too early, the event is dropped with a log line. The single event after the check shows
  // that it was not queued.
  FirebaseLogController::LogEvent({"TitleSceneBtn", "Play"});
  EXPECT_TRUE(log_.contains("firebase CheckDependencies do not finish"));
  EXPECT_TRUE(cloud_.events.empty());
  Check(Outcome::Completed);
  FirebaseLogController::LogEvent({"TitleSceneBtn", "Play"});
  // The two parts of the event are joined with an underscore.
  EXPECT_EQ(cloud_.events, std::vector<std::string>{"TitleSceneBtn_Play"});
}

// The installed platform is returned as given. Without settings the platform is Other and the
// account "player".
TEST_F(FireBaseControllerTest, PlatformAndSettings) {
  EXPECT_EQ(FireBaseController::Platform(), CloudPlatform::Android);
  struct Case {
    const char* json;
    bool android;
    const char* account;
  };
  for (const Case& c :
       {Case{"{}", false, "player"},
        Case{R"({"cloud_as_android":true,"cloud_dev_account":"tester"})", true, "tester"},
        Case{R"({"cloud_dev_account":""})", false, "player"}}) {
    const CloudSettings s = CloudSettings::FromSettings(platform::Settings::from_text(c.json));
    EXPECT_EQ(s.Platform(), c.android ? CloudPlatform::Android : CloudPlatform::Other) << c.json;
    EXPECT_EQ(s.devAccount, c.account) << c.json;
  }
}

}  // namespace
}  // namespace zintara::online
