// The application's online steps end to end: the whole headless program
// with its network services, talking to a fake backend on a loopback port:
// the start-up notices and the ranking reports at the start and end of a
// game.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "app/fake_backend.h"
#include "app/online_services.h"
#include "data/game_status.h"
#include "platform/http_client.h"
#include "support/temp_dir.h"
#include "ui/app/main_scene.h"
#include "ui/popups/popup_alert.h"

namespace zintara {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using testing::FakeBackend;
using testing::MainScene;
using testing::TempDir;

// These paths key both the canned answers and the recorded requests, so a test that sets an answer
// and then looks up the request means the same endpoint.
constexpr const char* kNotice = "/api/v1/ranking/user/main";
constexpr const char* kStart = "/api/v1/ranking/user/start";
constexpr const char* kEnd = "/api/v1/ranking/user/end";

// Ties the services to the scene: they are built while Main's setup is being filled, but
// StartBackend waits for AfterMain.
struct Online : MainScene::Services {
  Online(engine::Engine& engine, const std::filesystem::path& dir)
      : services(engine, OptionsFor(dir)) {}
  static OnlineServices::Options OptionsFor(const std::filesystem::path& dir) {
    OnlineServices::Options o;
    o.dataDir = dir;
    return o;
  }
  void AfterMain() override { services.StartBackend(); }
  OnlineServices services;
};

// The program over `dir` (its settings point at the fake backend), with
// Main's remaining hooks set by `hooks`.
class OnlineApp {
 public:
  // `dir` is captured by reference and must outlive the app; `hooks` is captured by copy, since
  // the parameter is gone once the constructor returns.
  OnlineApp(const TempDir& dir, const FakeBackend& backend, std::function<void()> prepare,
            std::function<void(Main::Setup&)> hooks) {
    // Written before the scene exists, so the settings are on disk when the services are built.
    backend.WriteSettings(dir.path());
    MainScene::Options o;
    o.prepare = std::move(prepare);
    o.services = [this, &dir, hooks](engine::Engine& engine, Main::Setup& setup) {
      auto online = std::make_unique<Online>(engine, dir.path());
      online_ = online.get();
      online->services.WireSetup(setup);
      // Runs after WireSetup, so whatever a test assigns here replaces the wired value.
      if (hooks) hooks(setup);
      return online;
    };
    scene_ = std::make_unique<MainScene>(dir.path(), std::move(o));
  }

  MainScene& scene() { return *scene_; }
  // Frames until `done`, giving the server time; false after 10 s.
  bool RunUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < deadline) {
      if (done()) return true;
      scene_->Frames(1);
      std::this_thread::sleep_for(1ms);
    }
    return done();
  }
  // Until `path` has been asked and every answer handled.
  bool RunUntilAnswered(FakeBackend& backend, const std::string& path) {
    // Both halves are needed. pending() is also 0 before anything has been sent, and a recorded
    // request alone only shows that the question arrived, not that its answer has been handled.
    return RunUntil(
        [&] { return !backend.Requests(path).empty() && online_->services.http().pending() == 0; });
  }

 private:
  Online* online_ = nullptr;
  std::unique_ptr<MainScene> scene_;
};

// The kind of the alert on show; None without one.
AlertPopUpType AlertOnShow() {
  // The cast gives null both for no popup and for a popup of another kind, so either way the
  // result is None.
  auto* alert = dynamic_cast<Popup_Alert*>(PopUpController::GetCurrentPopup());
  return alert ? alert->type() : AlertPopUpType::None;
}

// The body of a notice answer. The list is the same three ids, 3, 5 and 17, in every case, so a
// difference in what is shown comes from the reason and the stored closes, not from the server's
// list.
json Notices(const char* reason, bool force) {
  json popup = json::array();
  for (int id : {3, 5, 17})
    popup.push_back({{"id", id},
                     {"url", "http://127.0.0.1/notice/" + std::to_string(id)},
                     {"link", ""},
                     {"popupType", "square"},
                     {"left", 0.0},
                     {"top", 0.0},
                     {"right", 0.0},
                     {"bottom", 0.0}});
  return {{"reason", reason}, {"force", force}, {"popup", popup}};
}

struct NoticeCase {
  const char* name;
  const char* reason;
  bool force;
  // Ids closed by the player, joined by underscores: "3_17" hides 3 and 17 and leaves 5.
  const char* todayClose;
  int closedHoursAgo;  // when "TodayCloseTime" was written; 0: never
  // Whether showNotices is to be called; when false, `shown` is not looked at.
  bool shows;
  // Compared as a whole, so the order counts as well as the ids.
  std::vector<int> shown;
  AlertPopUpType alert;
  // What TodayClose must hold after the answer: unchanged, or empty when the close had run out.
  const char* todayCloseAfter;
  const char* adid;  // the platform's advertising id; null: not supported
};
// GoogleTest finds this by argument lookup and prints the case's name in failure messages instead
// of the raw bytes of the struct.
void PrintTo(const NoticeCase& c, std::ostream* os) {
  *os << c.name;
}

class OnlineNotices : public ::testing::TestWithParam<NoticeCase> {};

// Each case stores a close list, gives one canned answer and runs until it is handled. Then it
// checks the stored list, the request's fields, the ids handed to showNotices and, last, the
// alert.
TEST_P(OnlineNotices, AreShownLessTheClosedOnesThenTheUpdateAlert) {
  const NoticeCase c = GetParam();
  TempDir dir;
  FakeBackend backend;
  backend.Answer(kNotice, Notices(c.reason, c.force));
  struct Shown {
    std::vector<int> ids;
    bool alertAlready = false;
  };
  // One entry per call of showNotices, so its size also tells a repeated call. It is declared
  // before the app because the hook writes to it by reference.
  std::vector<Shown> shown;
  // Read once and used both for the stored close time and for the program's clock. The age is
  // therefore exactly 1 or 24 hours, however long the test takes: at 1 hour "3_17" still counts,
  // at 24 it is cleared.
  const platform::DateTime now = platform::now();
  OnlineApp app(
      dir, backend,
      [&] {
        // With closedHoursAgo at 0 the list is stored without a time. It still counts then: the
        // case with "5" shows 3 and 17 and keeps "5".
        Preferences::SetString(PreferenceKey_Config::TodayClose, c.todayClose);
        if (c.closedHoursAgo > 0)
          Preferences::SetDateTime(PreferenceKey_Config::TodayCloseTime,
                                   now - std::chrono::hours(c.closedHoursAgo));
      },
      [&](Main::Setup& setup) {
        setup.now = [now] { return now; };
        setup.showNotices = [&](std::vector<online::Notice_Response_Item> list) {
          Shown s;
          for (const auto& item : list) s.ids.push_back(item.id);
          // Looked up inside the hook, at the moment the notices are shown. Checked after the run,
          // it could not tell an alert that came first from one that followed.
          s.alertAlready =
              !PopUpController::AlertStackList().empty() || PopUpController::IsPopUpOpened();
          shown.push_back(s);
        };
        // Without an id the hook is left as it is, and the request must then carry an empty
        // "adid".
        if (c.adid) {
          const std::string id = c.adid;
          // Answers at once, within the call; the id is captured by copy because the local string
          // ends with this block.
          setup.advertisingId = [id](std::function<void(const std::string&)> answer) {
            answer(id);
          };
        }
      });
  ASSERT_TRUE(app.RunUntilAnswered(backend, kNotice));
  // The "?" default keeps a missing key apart from a stored empty string; the checks on the sent
  // body below use it the same way.
  EXPECT_EQ(Preferences::GetString(PreferenceKey_Config::TodayClose, "?"), c.todayCloseAfter);

  const json sent = backend.LastBody(kNotice);
  EXPECT_EQ(sent.value("adid", "?"), c.adid ? c.adid : "");
  EXPECT_EQ(sent.value("lang", "?"), "en");
  EXPECT_EQ(sent.value("RuntimePlatform", "?"), "LinuxPlayer");
  EXPECT_EQ(sent.value("token", "?"), "");

  if (!c.shows) {
    EXPECT_TRUE(shown.empty());
  } else {
    // An assertion that stops the test, because the next lines index the first entry.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].ids, c.shown);
    EXPECT_FALSE(shown[0].alertAlready);
  }
  if (c.alert == AlertPopUpType::None) {
    // An alert that must not come cannot be waited for, so 30 more frames give a late one the
    // chance to show up.
    app.scene().Frames(30);
    EXPECT_FALSE(PopUpController::IsPopUpOpened());
    EXPECT_TRUE(PopUpController::AlertStackList().empty());
  } else {
    // The alert may open some frames after the notices, hence the wait instead of a single look.
    EXPECT_TRUE(app.RunUntil([&] { return AlertOnShow() == c.alert; }))
        << AlertPopUpTypeName(AlertOnShow());
  }
}

// The reason picks the path: "update" shows neither notices nor an alert, even with force set;
// "popup" shows the notices alone; "success" shows them and then an alert, Force_Update with force
// and Recommended_Update without.
INSTANTIATE_TEST_SUITE_P(Reasons, OnlineNotices,
                         ::testing::Values(NoticeCase{"UpdateShowsNothing",
                                                      "update",
                                                      true,
                                                      "",
                                                      0,
                                                      false,
                                                      {},
                                                      AlertPopUpType::None,
                                                      "",
                                                      nullptr},
                                           NoticeCase{"PopupLessTheClosedToday",
                                                      "popup",
                                                      false,
                                                      "3_17",
                                                      1,
                                                      true,
                                                      {5},
                                                      AlertPopUpType::None,
                                                      "3_17",
                                                      nullptr},
                                           NoticeCase{"ADayOldCloseIsClearedFirst",
                                                      "popup",
                                                      false,
                                                      "3_17",
                                                      24,
                                                      true,
                                                      {3, 5, 17},
                                                      AlertPopUpType::None,
                                                      "",
                                                      nullptr},
                                           NoticeCase{"SuccessWithForceThenForceUpdate",
                                                      "success",
                                                      true,
                                                      "",
                                                      0,
                                                      true,
                                                      {3, 5, 17},
                                                      AlertPopUpType::Force_Update,
                                                      "",
                                                      "ad-7"},
                                           NoticeCase{"SuccessThenRecommendedUpdate",
                                                      "success",
                                                      false,
                                                      "5",
                                                      0,
                                                      true,
                                                      {3, 17},
                                                      AlertPopUpType::Recommended_Update,
                                                      "5",
                                                      nullptr}),
                         [](const ::testing::TestParamInfo<NoticeCase>& p) {
                           // Becomes the last part of the test's name, as in /UpdateShowsNothing,
                           // so a single case can be picked with a filter. GoogleTest wants these
                           // names unique within the suite.
                           return std::string(p.param.name);
                         });

// A running game at turn 42 that waits for its next shot.
std::shared_ptr<GameStatus> SavedGame() {
  auto s = std::make_shared<GameStatus>();
  // Both reports must carry 42 as their score; it differs from the best score of 50 stored by the
  // test, so sending the best instead would be noticed.
  s->_currentTurn = 42;
  s->_currentScore = 42;
  s->_ballCount = 12;
  s->_brickData_List->push_back(std::make_shared<BrickData>(BrickData{2, 5, 17}));
  return s;
}

struct RankingCase {
  const char* name;
  bool login;
  // The reason the backend gives to the start report; "expired" is the one that must raise an
  // alert.
  const char* startReason;
  // How the game ends; null: it does not.
  void (*leave)();
  AlertPopUpType alert;
};
void PrintTo(const RankingCase& c, std::ostream* os) {
  *os << c.name;
}

class OnlineRanking : public ::testing::TestWithParam<RankingCase> {};

// Starts the program over a saved game and follows its reports: the start report, the alert its
// answer may raise, then the end report once the case leaves the game. A case that is not signed
// in, or has no way to leave, returns early.
TEST_P(OnlineRanking, StartAndEndReachTheBackendWithTheTurn) {
  const RankingCase c = GetParam();
  TempDir dir;
  FakeBackend backend;
  // "update" brings up no notices and no alert of its own, so an alert on show comes from the
  // ranking answer.
  backend.Answer(kNotice, Notices("update", false));
  backend.Answer(kStart, {{"reason", c.startReason}});
  backend.Answer(kEnd, {{"reason", "success"}});
  OnlineApp app(
      dir, backend,
      [] {
        UserData::set_Score_Best(50);
        UserData::set_GameStatus(SavedGame());
      },
      [&](Main::Setup& setup) { setup.isLogin = [&c] { return c.login; }; });
  // The saved game's start goes out in the first frame, with the notices.
  ASSERT_TRUE(app.RunUntilAnswered(backend, kNotice));
  // Checked only after the notice request was answered: by then the backend has been reached, so
  // an empty list means the start was held back, not that it was still to come.
  if (!c.login) {
    EXPECT_TRUE(backend.Requests(kStart).empty());
    return;
  }
  ASSERT_TRUE(app.RunUntilAnswered(backend, kStart));
  const json start = backend.LastBody(kStart);
  EXPECT_EQ(start.value("score", -1), 42);
  // Spelled with a capital T here, unlike "RuntimePlatform" in the notice request; JSON keys are
  // case-sensitive, so the two are not interchangeable.
  EXPECT_EQ(start.value("RunTimePlatform", "?"), "LinuxPlayer");
  if (c.alert != AlertPopUpType::None) {
    EXPECT_TRUE(app.RunUntil([&] { return AlertOnShow() == c.alert; }));
  }
  if (!c.leave) return;
  c.leave();
  ASSERT_TRUE(app.RunUntilAnswered(backend, kEnd));
  EXPECT_EQ(backend.LastBody(kEnd).value("score", -1), 42);
  // Leaving the game must not report another start.
  EXPECT_EQ(backend.Requests(kStart).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, OnlineRanking,
    ::testing::Values(
        RankingCase{"AtGameOver", true, "success", [] { Main::GameOver(); }, AlertPopUpType::None},
        RankingCase{"BackToTitle", true, "success", [] { Main::BackToTitle(); },
                    AlertPopUpType::None},
        RankingCase{"ExpiredStartAlerts", true, "expired", nullptr,
                    AlertPopUpType::Expired_Ranking},
        RankingCase{"NotSignedInSendsNothing", false, "success", nullptr, AlertPopUpType::None}),
    [](const ::testing::TestParamInfo<RankingCase>& p) { return std::string(p.param.name); });

// Runs the same settings with and without `offline`, so the online pass shows that the backend
// address works and the offline result comes from the option alone.
TEST(OnlineServicesOffline, NeverReachableAndNoBackendClient) {
  TempDir dir;
  FakeBackend backend;  // on loopback: reachable whatever the interfaces
  backend.WriteSettings(dir.path());
  for (bool offline : {false, true}) {
    // A fresh engine and fresh services for each pass, so nothing in these objects carries over
    // from the online one.
    engine::Engine engine(std::make_unique<engine::HeadlessBackend>(engine::HeadlessConfig{}), 1);
    OnlineServices::Options o;
    o.dataDir = dir.path();
    o.offline = offline;
    OnlineServices online(engine, std::move(o));
    // Called in both passes; a null service() when offline is therefore not just a start that was
    // never asked for.
    online.StartBackend();
    EXPECT_EQ(online.IsReachable(), !offline) << offline;
    EXPECT_EQ(online.service() == nullptr, offline) << offline;
  }
}

}  // namespace
}  // namespace zintara
