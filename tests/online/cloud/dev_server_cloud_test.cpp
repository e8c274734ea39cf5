// The desktop cloud backend behind the facade, against a development
// server running in this process: the health check, sign-in with the
// stored session, remote values with their cache, analytics and the push
// message the app was opened with.

#include "online/cloud/dev_server_cloud.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "data/firebase_log_controller.h"
#include "data/preference_keys.h"
#include "data/preferences.h"
#include "devserver/store.h"
#include "online/cloud/fire_base_controller.h"
#include "platform/preference_store.h"
#include "support/dev_server_fixture.h"

namespace zintara::online {
namespace {

using devserver::testing::kSecret;
using devserver::testing::RunningServer;
using devserver::testing::ThreadSafeLog;
using namespace std::chrono;

// Binary mode keeps every byte as stored, so tests can compare whole files. A file that can't be
// opened reads as an empty string.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces the whole file. The stream is a temporary, so it is flushed and closed when the
// statement ends and the next reader finds the full text.
void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// Runs the facade, the desktop backend and a real server together. Member order matters here: the
// server's setup uses the directory, so the directory is declared first and destroyed after the
// server.
class DevServerCloudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Preferences::Initialize(std::make_unique<platform::MemoryPreferenceStore>());
    // Flags come both as text ("True") and as a JSON boolean (false), because the remote values
    // test expects either form to be read.
    WriteText(dir_ / "remote.json", R"({"IsReviveFeature":"True","IsBackUpFeature":false,
                                        "MoreGames":[{"IsActive":true,"TextureName":"t"}]})");
  }
  // The backend holds a pointer to http_ and a clock that captures the fixture, so the facade is
  // shut down while both still exist.
  void TearDown() override { FireBaseController::Shutdown(); }

  DevServerCloudOptions Options() {
    DevServerCloudOptions o;
    o.http = &http_;
    o.baseUri = "http://127.0.0.1:" + std::to_string(server_.port());
    o.clientSecret = kSecret;
    o.dataDir = dir_ / "game";
    // The clock reads now_ at each call, so a test moves time by changing the member. The data
    // directory is the same for each call of Options, which lets a second start find the files of
    // the first.
    o.now = [this] { return now_; };
    o.requestTimeout = seconds(5);
    return o;
  }

  // A fresh start of the facade over the server; true once the check ended.
  void Launch(DevServerCloudOptions o) {
    CloudHooks hooks;
    hooks.queueRewardAlert = [this] { ++rewardAlerts_; };
    // Installing a new backend over the same directory and server stands in for restarting the
    // app: only what was stored on disk or on the server carries over.
    FireBaseController::Install(std::make_unique<DevServerCloud>(std::move(o)), std::move(hooks),
                                CloudPlatform::Android);
    FireBaseController::Initialize();
  }
  bool Start(DevServerCloudOptions o) {
    Launch(std::move(o));
    // 7 is the status until a check completes with another one, so a failed check makes this wait
    // run out and return false. True only means the status changed, not that it is 0.
    return PumpUntil([] { return FireBaseController::dependencyStatus() != 7; });
  }

  // Drives the HTTP client and the facade from the test's own thread until the condition holds.
  // The condition is tested before the deadline, so one that came true in the last round still
  // counts.
  template <typename Pred>
  bool PumpUntil(Pred done, milliseconds limit = seconds(10)) {
    const auto deadline = steady_clock::now() + limit;
    while (!done()) {
      if (steady_clock::now() > deadline) return false;
      http_.pump();
      FireBaseController::MoveNext();
      std::this_thread::sleep_for(milliseconds(1));
    }
    return true;
  }
  // Lets queued work and running requests finish.
  bool Settle() {
    // Queued work may not have sent its request yet, and pending() would then be 0 too early.
    // These frames give it the chance to start before the wait.
    for (int i = 0; i < 3; ++i) FireBaseController::MoveNext();
    return PumpUntil([this] { return http_.pending() == 0; });
  }

  // done tells a sign-in that is still running from one that was answered with a failure, as ok is
  // false in both.
  struct SignIn {
    bool done = false, ok = false;
    std::string exception, uid;
  };
  SignIn SignInWith(const std::string& provider) {
    SignIn s;
    FireBaseController::SignInWithGoogle(provider,
                                         [&](bool ok, const std::string& e, const std::string& u) {
                                           s = {true, ok, e, u};
                                         });
    // ASSERT can't be used in a function that returns a value. After a timeout ok is still false,
    // so the caller's own check on ok fails.
    EXPECT_TRUE(PumpUntil([&] { return s.done; }));
    return s;
  }

  ThreadSafeLog log_;
  zintara::testing::TempDir dir_;
  RunningServer server_{dir_, [this](devserver::DevServerOptions& o) {
                          o.remote_config_file = dir_ / "remote.json";
                        }};
  platform::HttpClient http_;
  // 1,700,000,000 seconds after the epoch is 2023-11-14T22:13:20Z, the time the event test expects
  // in the log file.
  system_clock::time_point now_{seconds{1'700'000'000}};
  int rewardAlerts_ = 0;
};

TEST_F(DevServerCloudTest, AnAnsweringServerMakesTheServicesAvailable) {
  ASSERT_TRUE(Start(Options()));
  EXPECT_EQ(FireBaseController::dependencyStatus(), 0);
  EXPECT_TRUE(log_.contains("FireBaseController.Initialize is success"));
  // The restore without a stored sign-in is one change without a user.
  ASSERT_TRUE(PumpUntil([&] { return log_.contains("User not logged in"); }));
  EXPECT_FALSE(FireBaseController::isLogin());
  EXPECT_FALSE(FireBaseController::FCMToken().empty());
}

// A refused secret, a port where no server is expected and a host other than this machine must all
// end alike: status 7 and no sign-in set up.
TEST_F(DevServerCloudTest, NoServerOrAWrongSecretLeavesTheStatusAtSeven) {
  DevServerCloudOptions wrong = Options();
  wrong.clientSecret = "not-the-secret";
  DevServerCloudOptions closed = Options();
  closed.baseUri = "http://127.0.0.1:1";
  DevServerCloudOptions remote = Options();
  remote.baseUri = "http://example.com";
  for (auto* o : {&wrong, &closed, &remote}) {
    // A log for each case, so the line waited for can't come from the case before.
    ThreadSafeLog log;
    // Launch rather than Start, since Start waits for the status to leave 7, which must not happen
    // here.
    Launch(*o);
    EXPECT_TRUE(PumpUntil([&] { return log.contains("FireBaseController.Initialize() 3"); }))
        << o->baseUri;
    EXPECT_EQ(FireBaseController::dependencyStatus(), 7);
    EXPECT_FALSE(log.contains("FireBaseController.InitializeFirebaseAuth()"));
  }
}

TEST_F(DevServerCloudTest, SignInLinksProvidersOfOneAccountAndIsRestoredAtTheNextStart) {
  ASSERT_TRUE(Start(Options()));
  const SignIn google = SignInWith(FireBaseController::GOOGLE_PROVIDER_ID);
  ASSERT_TRUE(google.ok) << google.exception;
  EXPECT_FALSE(google.uid.empty());
  // The sign-in answer and the login state are waited for separately, because the answer alone
  // does not prove that the state change was handled.
  ASSERT_TRUE(PumpUntil([] { return FireBaseController::isLogin(); }));
  EXPECT_EQ(FireBaseController::GetUserId(), google.uid);

  const auto session = dir_ / "game" / DevServerCloud::kSessionFile;
  struct stat st {};
  ASSERT_EQ(::stat(session.c_str(), &st), 0);
  // The mask drops the file type bits. What remains must be read and write for the owner and
  // nothing for others, as the file holds the session token.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  const std::string stored = ReadText(session);
  const auto token = nlohmann::json::parse(stored)["session"].get<std::string>();
  EXPECT_FALSE(log_.contains(token)) << "the session reached the log";

  FireBaseController::AuthSignOut();
  EXPECT_FALSE(FireBaseController::isLogin());
  // Signing out deletes the stored session at once, without a pump in between; otherwise the next
  // start could restore the user.
  EXPECT_FALSE(std::filesystem::exists(session));
  const SignIn apple = SignInWith(FireBaseController::APPLE_PROVIDER_ID);
  ASSERT_TRUE(apple.ok) << apple.exception;
  EXPECT_EQ(apple.uid, google.uid) << "one user for one account name";
  // The ids are joined without a separator, in the order they were linked.
  EXPECT_EQ(FireBaseController::GetProviderId(), "google.comapple.com");
  // Running requests must end before the next Start replaces the backend.
  ASSERT_TRUE(Settle());

  // The next launch restores the user without asking for a sign-in.
  ASSERT_TRUE(Start(Options()));
  ASSERT_TRUE(PumpUntil([] { return FireBaseController::isLogin(); }));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(FireBaseController::GetUserId(), google.uid);
  EXPECT_EQ(FireBaseController::GetProviderId(), "google.comapple.com");

  // Another account name is another user.
  FireBaseController::AuthSignOut();
  DevServerCloudOptions other = Options();
  // The sign-out above matters: a restored user would otherwise be the current one, and the
  // sign-in would not show what the new account name gives.
  other.account = "second";
  ASSERT_TRUE(Start(other));
  const SignIn second = SignInWith(FireBaseController::GOOGLE_PROVIDER_ID);
  ASSERT_TRUE(second.ok);
  EXPECT_NE(second.uid, google.uid);
}

TEST_F(DevServerCloudTest, AStoredSessionTheServerForgotSignsOut) {
  ASSERT_TRUE(Start(Options()));
  ASSERT_TRUE(SignInWith(FireBaseController::GOOGLE_PROVIDER_ID).ok);
  ASSERT_TRUE(Settle());
  const auto session = dir_ / "game" / DevServerCloud::kSessionFile;
  auto doc = nlohmann::json::parse(ReadText(session));
  // Only the token changes and the file keeps its form, so this takes the expired path and not the
  // unreadable one tested below.
  doc["session"] = "forgotten";
  WriteText(session, doc.dump());
  ASSERT_TRUE(Start(Options()));
  ASSERT_TRUE(PumpUntil([&] { return log_.contains("the stored sign-in has expired"); }));
  EXPECT_FALSE(FireBaseController::isLogin());
  EXPECT_FALSE(std::filesystem::exists(session));

  WriteText(session, "{broken");
  ASSERT_TRUE(Start(Options()));
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(FireBaseController::isLogin());
  EXPECT_TRUE(log_.contains("cloud_session is unreadable or not in its form"));
}

TEST_F(DevServerCloudTest, RemoteValuesAreReadAndCachedForTwelveHours) {
  ASSERT_TRUE(Start(Options()));
  ASSERT_TRUE(PumpUntil([] { return FireBaseController::ConfigData().has_value(); }));
  EXPECT_TRUE(FireBaseController::ConfigData()->IsReviveFeature);
  EXPECT_FALSE(FireBaseController::ConfigData()->IsBackUpFeature);
  ASSERT_TRUE(FireBaseController::ConfigData()->MoreGames);
  EXPECT_EQ(FireBaseController::ConfigData()->MoreGames->at(0).TextureName, "t");

  WriteText(dir_ / "remote.json", R"({"IsReviveFeature":"False","IsBackUpFeature":"True"})");
  now_ += hours(11);
  ASSERT_TRUE(Start(Options()));
  ASSERT_TRUE(PumpUntil([] { return FireBaseController::ConfigData().has_value(); }));
  EXPECT_TRUE(FireBaseController::ConfigData()->IsReviveFeature) << "answered from the cache";

  // 11 + 1 hours is exactly the 12 hour lifetime, which already counts as expired. It also shows
  // that the cached answer at 11 hours did not renew the age; otherwise the old values would still
  // be served.
  now_ += hours(1);
  ASSERT_TRUE(Start(Options()));
  ASSERT_TRUE(PumpUntil([] { return FireBaseController::ConfigData().has_value(); }));
  EXPECT_FALSE(FireBaseController::ConfigData()->IsReviveFeature);
  EXPECT_TRUE(FireBaseController::ConfigData()->IsBackUpFeature);
}

TEST_F(DevServerCloudTest, EventsAfterTheCheckReachTheLogFileAndTheServer) {
  // An event logged before the check is dropped, not kept for later: the file and the server each
  // end up with "Play" alone.
  FirebaseLogController::LogEvent({"TitleSceneBtn", "Early"});
  ASSERT_TRUE(Start(Options()));
  FirebaseLogController::LogEvent({"TitleSceneBtn", "Play"});
  ASSERT_TRUE(Settle());
  const std::string lines = ReadText(dir_ / "game" / DevServerCloud::kEventsFile);
  EXPECT_EQ(lines, "{\"name\":\"TitleSceneBtn_Play\",\"time\":\"2023-11-14T22:13:20Z\"}\n");
  const auto events = server_.server().store().cloud_events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "TitleSceneBtn_Play");
}

TEST_F(DevServerCloudTest, TheLaunchPushIsHandledOnceTheServicesAreUp) {
  Preferences::SetInt(PreferenceKey_Config::AdRewardSpeedModeTurn, 10);
  DevServerCloudOptions o = Options();
  // "SpeedAndPower=5" raises the stored 10 turns to 15. "broken" has no equals sign, so it is
  // logged and skipped without spoiling the first pair.
  o.launchMessage = ParsePushArguments({"SpeedAndPower=5", "broken"});
  ASSERT_TRUE(Start(std::move(o)));
  ASSERT_TRUE(PumpUntil([&] { return rewardAlerts_ > 0; }));
  // Settling after the first alert gives a second delivery time to show up, so the count of 1
  // means handled once.
  ASSERT_TRUE(Settle());
  EXPECT_EQ(rewardAlerts_, 1);
  EXPECT_EQ(Preferences::GetInt(PreferenceKey_Config::AdRewardSpeedModeTurn, 0), 15);
  EXPECT_TRUE(log_.contains("expected KEY=VALUE, skipped"));
}

TEST(PushArguments, PairsSplitAtTheFirstEquals) {
  // The URL keeps its own equals sign, and "=v" is dropped for its empty key, so three arguments
  // give two pairs. Contains matches whole keys, so "Smart" does not find "SmartShop".
  const PushMessage m = ParsePushArguments({"OpenURL=https://x/?a=b", "=v", "SmartShop=Open"});
  EXPECT_TRUE(m.openedFromNotification);
  ASSERT_EQ(m.data.size(), 2u);
  EXPECT_EQ(m.data[0], std::make_pair(std::string("OpenURL"), std::string("https://x/?a=b")));
  EXPECT_TRUE(m.Contains("SmartShop"));
  EXPECT_FALSE(m.Contains("Smart"));
}

}  // namespace
}  // namespace zintara::online
