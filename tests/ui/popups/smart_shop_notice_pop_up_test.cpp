// The promotion's notice: its texts, the tick box and the skip date it
// writes, through the popup manager.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "../gui/gui_fixture.h"
#include "data/firebase_log_controller.h"
#include "data/preference_keys.h"
#include "data/preferences.h"
#include "platform/preference_store.h"
#include "ui/popups/pop_up_smart_shop_notice.h"
#include "ui/popups/standard_pop_ups.h"
#include "ui/toolkit/ui_label.h"

namespace zintara {
namespace {

// Drives the smart shop notice popup through the popup manager, with an in-memory preference store
// and a clock the test owns, and checks what is left under kKey. A test builds a Notice, opens the
// popup, runs 30 frames so that the opening animation ends and the buttons work, then taps and
// reads back the preferences and the logged events. Opening forgets an earlier skip date, and OK
// writes a new one when the box is ticked.
constexpr auto kKey = PreferenceKey_Config::ExpiredSmartShopNoticeSkipData;

struct Notice {
  Notice() {
    // The store goes in before the popups are built, so whatever they read or write lands in
    // memory.
    Preferences::Initialize(std::make_unique<platform::MemoryPreferenceStore>());
    world.Make(GUIHooks{}, [this](PopUpController_Imp& m) {
      PopUpHooks h;
      // Reads the member at the moment of the call, so the popup and the expected date in the test
      // use the same instant.
      h.Now = [this] { return now; };
      popup = InstallStandardPopUps(m, h).smartShopNotice;
    });
    world.root.apply_anchors();
    FirebaseLogController::set_sink([this](const std::string& e) { events.push_back(e); });
    FirebaseLogController::set_dependencyStatus(FirebaseLogController::kStatusAvailable);
  }
  // The sink captures this and is held statically, so it is cleared before events is destroyed.
  ~Notice() {
    FirebaseLogController::set_sink({});
    FirebaseLogController::set_dependencyStatus(FirebaseLogController::kStatusUnchecked);
  }

  testing::GuiWorld world;
  PopUp_SmartShopNotice* popup = nullptr;
  // Cut to whole seconds because the tests compare the date read back for exact equality.
  platform::DateTime now = std::chrono::floor<std::chrono::seconds>(platform::now());
  std::vector<std::string> events;
};

TEST(SmartShopNoticePopUp, OpeningShowsTheTextsAndForgetsAnEarlierSkip) {
  Notice n;
  Preferences::SetDateTime(kKey, n.now);
  ASSERT_TRUE(PopUpController_Imp::Open_SmartShopNotice("Sale", "Half price today"));
  n.world.Frames(30);
  EXPECT_EQ(n.popup->_label_Title->text(), "Sale");
  EXPECT_EQ(n.popup->_label_Comment->text(), "Half price today");
  EXPECT_EQ(n.popup->_label_OK->text(), TextSet::Btn_OK());
  EXPECT_FALSE(n.popup->isChecked());
  EXPECT_EQ(Preferences::GetString(kKey, "unset"), "");
}

TEST(SmartShopNoticePopUp, OkWithTheTickHidesTheNoticeForThreeDays) {
  struct Case {
    const char* name;
    int ticks;  // presses of the tick box before OK
    bool skipped;
  };
  for (const Case& c : {Case{"no tick", 0, false}, Case{"ticked", 1, true},
                        Case{"ticked and unticked", 2, false}}) {
    SCOPED_TRACE(c.name);
    Notice n;
    ASSERT_TRUE(PopUpController_Imp::Open_SmartShopNotice("t", "c"));
    n.world.Frames(30);
    // The box toggles: two taps leave it unticked, which must act like no tap at all.
    for (int i = 0; i < c.ticks; ++i) n.world.Tap(*n.popup->_button_Skip);
    EXPECT_EQ(n.popup->isChecked(), c.skipped);
    n.world.Tap(*n.popup->_button_OK);
    n.world.Frames(30);
    EXPECT_FALSE(PopUpController::IsPopUpOpened());
    if (c.skipped) {
      // Exact equality works because the popup takes its time from the Now hook, which does not
      // advance during the test.
      EXPECT_EQ(Preferences::GetDateTime(kKey), n.now + std::chrono::days{3});
      EXPECT_EQ(n.events, std::vector<std::string>{"SkipNotice"});
    } else {
      EXPECT_EQ(Preferences::GetString(kKey, "unset"), "");
      EXPECT_TRUE(n.events.empty());
    }
    // The next opening starts unticked.
    ASSERT_TRUE(PopUpController_Imp::Open_SmartShopNotice("t", "c"));
    n.world.Frames(30);
    EXPECT_FALSE(n.popup->isChecked());
  }
}

}  // namespace
}  // namespace zintara
