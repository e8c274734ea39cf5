// The backup popup against a loopback backend through the real client: the
// read on opening, the one-step backup and restore with its merge, the
// loading indicator, the alert card and its failures.

#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../gui/gui_fixture.h"
#include "data/firebase_log_controller.h"
#include "data/preference_keys.h"
#include "data/preferences.h"
#include "online/app_service_controller.h"
#include "online/fake_backend.h"
#include "platform/preference_store.h"
#include "ui/popups/popup_backup.h"
#include "ui/popups/standard_pop_ups.h"
#include "ui/text/text_format.h"
#include "ui/toolkit/ui_label.h"

namespace zintara {
namespace {

// A title as written: the card may break a long one onto two lines.
std::string OneLine(std::string text) {
  // Each break becomes exactly one space, so a comparison with the catalogue title holds only if
  // the card broke the line where a space stood.
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

using namespace std::chrono_literals;
using Alert = Popup_Backup::AlertType;

constexpr const char* kGet = "/api/v1/inapp/user/info/get";
constexpr const char* kSet = "/api/v1/inapp/user/info/set";
constexpr const char* kStored = R"({"result":true})";

// Only the score varies. The fixed date differs from the world's clock, so a label showing the
// clock's date after a backup cannot be left over from this answer.
std::string Backup(int best) {
  return R"({"result":true,"data":{"BestScore":)" + std::to_string(best) +
         R"(,"LastBackupDate":"05/01/2024 21:30:00"},"message":""})";
}
// Null data with a true result means the account has no backup yet, and backing up may go on. Null
// data with a false result means the state is unknown, and it may not.
constexpr const char* kNoBackup = R"({"result":true,"data":null,"message":""})";
constexpr const char* kUnreadable = R"({"result":false,"data":null,"message":"no"})";

// Joins the standard popups to a real client and service controller aimed at the loopback backend.
// A test sets the backend's replies first, then opens the popup, since opening already sends the
// read, and afterwards looks at both the popup and the requests the backend saw.
struct BackupWorld {
  BackupWorld() {
    // Preferences are shared static state. A new in-memory store for each world keeps the backup
    // date recorded by one case out of the next.
    Preferences::Initialize(std::make_unique<platform::MemoryPreferenceStore>());
    online::ServiceContext c;
    c.http = &http;
    c.userId = [] { return std::string("player-1"); };
    c.package = "com.example.test";
    online::ServiceSettings s;
    // All four addresses lead to the loopback backend, so the requests stay local whichever of
    // them the controller picks.
    s.serviceUriDev = s.serviceUriRelease = s.webUriDev = s.webUriRelease = backend.base();
    s.clientSecret = "test-secret";
    service = std::make_unique<online::AppServiceController>(c, s);
    world.Make(GUIHooks{}, [this](PopUpController_Imp& m) {
      PopUpHooks h;
      h.Now = [this] { return now; };
      h.SetTimeScale = [this](float scale) { timeScales.push_back(scale); };
      popup = InstallStandardPopUps(m, h).backup;
    });
    world.root.apply_anchors();
  }
  // Runs before the members are destroyed, so a reply still on hold is let go while the backend
  // and the client both exist.
  ~BackupWorld() { backend.release(); }

  // Frames with the client pumped until `done`, within a deadline.
  template <class Pred>
  bool Until(Pred done) {
    return world.UntilAnswered(http, done);
  }
  // This says only that nothing is in flight, so it tells something only after an action that
  // sends a request.
  bool Answered() {
    return Until([this] { return http.pending() == 0; });
  }
  // A failed ASSERT in here returns from this helper alone; the calling test goes on. The 30
  // frames let the opening finish before a test taps anything.
  void Open() {
    ASSERT_TRUE(PopUpController_Imp::Open_Backup());
    ASSERT_TRUE(Answered());
    world.Frames(30);
  }
  // Both panels are checked because the alert takes the place of the main panel instead of lying
  // over it.
  bool AlertShown() const {
    return popup->_alert.panel->active_self() && !popup->_panel_Main->active_self();
  }

  // Members are destroyed in reverse order. The service keeps a pointer to the client, so the
  // client has to stay declared before it.
  testing::FakeBackend backend;
  platform::HttpClient http;
  std::unique_ptr<online::AppServiceController> service;
  testing::GuiWorld world;
  Popup_Backup* popup = nullptr;
  // One fixed instant in whole seconds: the popup reads it through the Now hook, and the tests
  // format the same value for their expected dates.
  platform::DateTime now = std::chrono::floor<std::chrono::seconds>(platform::now());
  std::vector<float> timeScales;
};

// The merged score is the higher of the two, or the local one when there is no backup: 120 and 80
// give 120, 50 and 200 give 200, 30 and none give 30.
struct MergeCase {
  const char* name;
  int localBest;
  std::optional<int> backedUp;  // none: no backup yet
  int merged;
};

// Opening reads the backup and fills the label without changing the local score. The single tap
// then merges, stores the result locally, sends it and records the date.
TEST(BackupPopUp, TheButtonMergesBothBestScoresAndRecordsTheDate) {
  for (const MergeCase& c :
       {MergeCase{"local higher", 120, 80, 120}, MergeCase{"backup higher", 50, 200, 200},
        MergeCase{"no backup yet", 30, std::nullopt, 30}}) {
    SCOPED_TRACE(c.name);
    BackupWorld w;
    std::vector<std::string> events;
    // The sink holds a reference to this case's own vector, which is why it is taken out again at
    // the end of the loop body.
    FirebaseLogController::set_sink([&](const std::string& e) { events.push_back(e); });
    FirebaseLogController::set_dependencyStatus(FirebaseLogController::kStatusAvailable);
    UserData::set_Score_Best(c.localBest);
    // The pointer from c_str() is good only until this statement ends, as it points into a
    // temporary string.
    w.backend.reply(kGet, c.backedUp ? Backup(*c.backedUp).c_str() : kNoBackup);
    w.backend.reply(kSet, kStored);
    w.Open();
    Popup_Backup& p = *w.popup;
    EXPECT_FALSE(p.isLoading());
    EXPECT_FALSE(p._loadingObject->active_self());
    // Without a backup the label is empty rather than showing a zero.
    EXPECT_EQ(p._label_BestScore->text(),
              c.backedUp ? Format(TextSet::LoginPopup_BestScore_Title(), *c.backedUp) : "");

    w.world.Tap(*p._button_Backup);
    EXPECT_TRUE(p.isLoading());  // until the answer
    EXPECT_TRUE(p._loadingObject->active_self());
    ASSERT_TRUE(w.Answered());
    w.world.Frames(30);

    const auto sent = w.backend.seen(kSet);
    // One write is enough, because the scores are merged before anything is sent.
    ASSERT_EQ(sent.size(), 1u);
    const auto body = nlohmann::json::parse(sent[0].body);
    EXPECT_EQ(body["user_data"]["BestScore"], c.merged);
    // The backend gets the date converted to local time, while the preference checked below keeps
    // the same instant without that conversion.
    EXPECT_EQ(body["user_data"]["LastBackupDate"], online::FormatInvariant(online::ToLocal(w.now)));
    EXPECT_EQ(UserData::Score_Best(), c.merged);
    EXPECT_EQ(p._label_BestScore->text(), Format(TextSet::LoginPopup_BestScore_Title(), c.merged));
    EXPECT_EQ(p._label_BackupDate->text(), Format(TextSet::LoginPopup_BackUpDate_Title(),
                                                  BackupDateText(online::ToLocal(w.now))));
    EXPECT_EQ(p.alertType(), Alert::Success);
    EXPECT_TRUE(w.AlertShown());
    EXPECT_EQ(OneLine(p._alert.title->text()), TextSet::BackupSuccess_Title());
    EXPECT_FALSE(p.isLoading());
    EXPECT_EQ(Preferences::GetString(PreferenceKey_Config::BackupUpdateDateTime, ""),
              platform::format_date_time(w.now));
    EXPECT_EQ(events, std::vector<std::string>{"BackUpLoginAlert_Success"});
    EXPECT_FALSE(w.timeScales.empty());
    EXPECT_EQ(w.timeScales.back(), 1.25f);

    // OK goes back to the main panel.
    w.world.Tap(*p._alert.ok);
    w.world.Frames(30);
    EXPECT_TRUE(p._panel_Main->active_self());
    EXPECT_FALSE(p._alert.panel->active_self());
    // A panel caught part way through its transition would show here as another scale.
    EXPECT_EQ(p._panel_Main->local_scale(), engine::Vec3::one());
    // The sink and the status are static and outlive the world, so both are put back for the tests
    // that follow.
    FirebaseLogController::set_sink({});
    FirebaseLogController::set_dependencyStatus(FirebaseLogController::kStatusUnchecked);
  }
}

TEST(BackupPopUp, AnUnreadableBackupFailsAndIsNeverOverwritten) {
  BackupWorld w;
  UserData::set_Score_Best(40);
  w.backend.reply(kGet, kUnreadable);
  // A good answer to a write stands ready, so the absence of one further down is the popup's doing
  // and not the backend's.
  w.backend.reply(kSet, kStored);
  w.Open();
  Popup_Backup& p = *w.popup;
  EXPECT_EQ(p.alertType(), Alert::Fail);
  EXPECT_TRUE(w.AlertShown());
  EXPECT_EQ(OneLine(p._alert.title->text()), TextSet::BackupFail_Title());
  EXPECT_EQ(p._alert.comment->text(), TextSet::BackupFail_Comment());
  EXPECT_TRUE(p._label_BestScore->text().empty());
  EXPECT_FALSE(p.backupData().has_value());
  EXPECT_FALSE(p.isLoading());
  // Back on the main panel the button stays off: the backup is unknown.
  w.world.Tap(*p._alert.ok);
  w.world.Frames(30);
  w.world.Tap(*p._button_Backup);
  w.world.Frames(5);
  EXPECT_TRUE(w.backend.seen(kSet).empty());
  EXPECT_EQ(UserData::Score_Best(), 40);
}

// The local score rises from 50 to the backed-up 200 before the write is answered, and the refusal
// does not take it back. Only the date depends on the write succeeding.
TEST(BackupPopUp, ARefusedWriteFailsWithoutRecordingADate) {
  BackupWorld w;
  UserData::set_Score_Best(50);
  w.backend.reply(kGet, Backup(200).c_str());
  w.backend.reply(kSet, R"({"result":false})");
  w.Open();
  w.world.Tap(*w.popup->_button_Backup);
  ASSERT_TRUE(w.Answered());
  w.world.Frames(30);
  EXPECT_EQ(w.popup->alertType(), Alert::Fail);
  EXPECT_TRUE(w.AlertShown());
  EXPECT_EQ(Preferences::GetString(PreferenceKey_Config::BackupUpdateDateTime, ""), "");
  EXPECT_EQ(UserData::Score_Best(), 200);  // the restore already happened locally
}

// The first day of year 1 stands for "never", so its date label stays empty, while any real date
// is shown to the minute.
TEST(BackupPopUp, TheStoredDateShowsUnlessTheAccountWasNeverBackedUp) {
  struct Case {
    const char* stored;
    const char* shown;  // none: no date at all
  };
  const Case cases[] = {
      {"05/01/2024 21:30:00", "2024-05-01 21:30"},
      {"01/01/0001 00:00:00", nullptr},  // what the migration writes for a new account
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    BackupWorld w;
    const std::string answer = std::string(R"({"result":true,"data":{"BestScore":0,)") +
                               R"("LastBackupDate":")" + c.stored + R"("},"message":""})";
    w.backend.reply(kGet, answer.c_str());
    w.Open();
    EXPECT_EQ(w.popup->_label_BackupDate->text(),
              c.shown ? Format(TextSet::LoginPopup_BackUpDate_Title(), c.shown) : "");
    // A stored 0 is a real score and is shown, unlike the empty label when the data is null.
    EXPECT_EQ(w.popup->_label_BestScore->text(), Format(TextSet::LoginPopup_BestScore_Title(), 0));
  }
}

TEST(BackupPopUp, WithoutAnAnswerTheIndicatorTurnsOnAndCloseStillWorks) {
  BackupWorld w;
  w.backend.reply(kGet, testing::FakeBackend::Reply{.body = kNoBackup, .hold = true});
  // Opened directly, since the world's Open() waits for an answer that is being held back here.
  ASSERT_TRUE(PopUpController_Imp::Open_Backup());
  w.world.Frames(30);
  Popup_Backup& p = *w.popup;
  EXPECT_TRUE(p.isLoading());
  EXPECT_TRUE(p._loadingObject->active_self());
  const float before = p._loadingObject->local_rotation();
  w.world.Frames(7);
  // The indicator turns 6 degrees a frame, so 7 frames make 42.
  EXPECT_NEAR(p._loadingObject->local_rotation() - before, 42, 1);  // counter-clockwise
  EXPECT_EQ(p.alertType(), Alert::None);
  w.world.Tap(*p._button_Close);
  w.world.Frames(30);
  EXPECT_FALSE(PopUpController::IsPopUpOpened());
}

}  // namespace
}  // namespace zintara
