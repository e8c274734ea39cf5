// The popup manager's rules that hold for any popup: one at a time, the
// alert queue in order, pausing and resuming, the close actions.

#include <gtest/gtest.h>

#include "../gui/gui_fixture.h"
#include "test_pop_ups.h"
#include "ui/app/game_pause.h"
#include "ui/gui/menu_button.h"
#include "ui/popups/pop_up_controller_imp.h"
#include "ui/toolkit/ui_sprite.h"

namespace zintara {
namespace {

using testing::AddPopUp;
using testing::TestAlert;
using testing::TestPopUp;

class PopUps : public ::testing::Test {
 protected:
  void SetUp() override {
    gui = &world.Make({}, [this](PopUpController_Imp& m) {
      engine::Node& layer = m.node();
      alert = &AddPopUp<TestAlert>(layer, "Alert");
      pause = &AddPopUp<TestPopUp>(layer, "Pause");
      setting = &AddPopUp<TestPopUp>(layer, "Setting");
      rating = &AddPopUp<TestPopUp>(layer, "Rating");
      m._alert = alert;
      m._pause = pause;
      m._setting = setting;
      m._requestRating = rating;
    });
  }
  // Frames until the open popup has fully closed (or a limit).
  void CloseAndSettle() {
    PopUpController::CloseCurrentPopUp();
    world.Frames(30);
  }

  testing::GuiWorld world;
  GUIController_Imp* gui = nullptr;
  TestAlert* alert = nullptr;
  TestPopUp* pause = nullptr;
  TestPopUp* setting = nullptr;
  TestPopUp* rating = nullptr;
};

TEST_F(PopUps, TwoAlertsQueuedInOneFrameOpenOneAfterTheOther) {
  PopUpController::AddAlert(AlertPopUpType::Not_Connection_Network, true);
  PopUpController::AddAlert(AlertPopUpType::SpeedMode_State_Moving, true);
  world.Frames(2);
  ASSERT_EQ(PopUpController::GetCurrentPopup(), alert);
  EXPECT_EQ(alert->kinds, std::vector{AlertPopUpType::Not_Connection_Network});
  // Open, and still open while the first waits for its own buttons.
  world.Frames(60);
  EXPECT_EQ(alert->kinds.size(), 1u);
  EXPECT_EQ(world.time.time_scale(), 0);

  // Closing: the second only opens after the first has fully closed.
  PopUpController::CloseCurrentPopUp();
  int frames = 0;
  while (alert->kinds.size() < 2 && frames < 60) {
    world.Frame();
    ++frames;
  }
  EXPECT_GE(frames, 18);  // the 0.3 s close came first
  EXPECT_EQ(alert->kinds, (std::vector{AlertPopUpType::Not_Connection_Network,
                                       AlertPopUpType::SpeedMode_State_Moving}));
  EXPECT_EQ(alert->shown_at_set, (std::vector{false, false}));
  world.Frames(3);
  // The second pauses the game as the first did.
  EXPECT_EQ(world.time.time_scale(), 0);
  EXPECT_TRUE(PopUpController::IsPopUpOpened());
  CloseAndSettle();
  world.Frames(5);
  EXPECT_EQ(alert->kinds.size(), 2u);  // each entry once
  EXPECT_TRUE(PopUpController::AlertStackList().empty());
}

TEST_F(PopUps, AnAlertQueuedOverThePausePopupWaitsForItsClose) {
  ASSERT_TRUE(PopUpController_Imp::Open_Pause());
  world.Frames(20);
  PopUpController::AddAlert(AlertPopUpType::PowerMode_State_Moving, true);
  world.Frames(40);
  EXPECT_TRUE(alert->kinds.empty());
  EXPECT_EQ(PopUpController::GetCurrentPopup(), pause);
  CloseAndSettle();
  EXPECT_EQ(alert->kinds, std::vector{AlertPopUpType::PowerMode_State_Moving});
}

TEST_F(PopUps, ARequestToOpenWhileAnotherIsOpenIsDropped) {
  ASSERT_TRUE(PopUpController_Imp::Open_Pause());
  world.Frame();
  EXPECT_FALSE(PopUpController_Imp::Open_Setting());
  world.Frames(30);
  EXPECT_EQ(PopUpController::GetCurrentPopup(), pause);
  EXPECT_FALSE(setting->node().active_self());
  EXPECT_EQ(setting->refreshes, 0);
  // Closing while the opening still runs is dropped too.
  CloseAndSettle();
  ASSERT_TRUE(PopUpController_Imp::Open_Setting());
  world.Frames(5);
  PopUpController::CloseCurrentPopUp();
  world.Frames(30);
  EXPECT_EQ(PopUpController::GetCurrentPopup(), setting);
}

TEST_F(PopUps, AfterAnyCloseTheGameRunsAtOnePointTwoFive) {
  for (PopUp* p : {static_cast<PopUp*>(pause), static_cast<PopUp*>(setting)}) {
    world.time.set_time_scale(0.5f);  // whatever it was before
    ASSERT_TRUE(p == pause ? PopUpController_Imp::Open_Pause()
                           : PopUpController_Imp::Open_Setting());
    world.Frame();
    EXPECT_EQ(world.time.time_scale(), 0);
    world.Frames(30);
    EXPECT_EQ(world.time.time_scale(), 0);  // the pause holds while open
    CloseAndSettle();
    EXPECT_FALSE(PopUpController::IsPopUpOpened());
    EXPECT_FALSE(p->node().active_self());
    EXPECT_EQ(world.time.time_scale(), GamePause::kRunningTimeScale);
  }
}

TEST_F(PopUps, ANoticeOnShowHoldsTheResumeUntilItCloses) {
  world.noticeOnShow = true;
  ASSERT_TRUE(PopUpController_Imp::Open_Pause());
  world.Frames(30);  // fully open
  CloseAndSettle();
  ASSERT_FALSE(PopUpController::IsPopUpOpened());
  EXPECT_EQ(world.time.time_scale(), 0);  // not under the notice
  world.noticeOnShow = false;
  world.Frames(2);
  EXPECT_EQ(world.time.time_scale(), GamePause::kRunningTimeScale);
}

TEST_F(PopUps, TheAnimationRunsInRealTimeAndButtonsWorkOnlyWhenOpen) {
  ASSERT_TRUE(PopUpController_Imp::Open_Pause());
  world.Frame();
  EXPECT_LT(pause->node().local_scale().x, 0.2f);
  EXPECT_FALSE(pause->close->is_enabled());
  world.Frames(20);  // 0.33 s of real time at time scale 0
  EXPECT_EQ(pause->node().local_scale(), engine::Vec3::one());
  EXPECT_TRUE(pause->close->is_enabled());
  world.Tap(*pause->close);
  EXPECT_FALSE(pause->close->is_enabled());
  world.Frames(25);
  EXPECT_FALSE(PopUpController::IsPopUpOpened());
}

TEST_F(PopUps, TheRatingRequestRunsItsOwnContinuationNotTheRefresh) {
  int continued = 0;
  PopUpController::Open_RequestRating([&] { ++continued; });
  world.Frames(25);
  world.gui->_pause->node().set_active(false);  // a refresh would show it again (title: hidden)
  CloseAndSettle();
  EXPECT_EQ(continued, 1);
  // An absent request popup continues at once instead of waiting forever.
  PopUpController::Open_RequestFacebook([&] { ++continued; });
  EXPECT_EQ(continued, 2);
}

TEST_F(PopUps, TheTutorialDimIsOpaqueAndTheNextPopupUsesSeventyPercent) {
  PopUpController::set_endAlpha(1);
  ASSERT_TRUE(PopUpController_Imp::Open_Pause());
  world.Frames(25);
  EXPECT_FLOAT_EQ(world.gui->_popUp->_alphaScreen->alpha(), 1);
  CloseAndSettle();
  EXPECT_FLOAT_EQ(PopUpController::endAlpha(), PopUpController::kDefaultEndAlpha);
  ASSERT_TRUE(PopUpController_Imp::Open_Setting());
  world.Frames(25);
  EXPECT_FLOAT_EQ(world.gui->_popUp->_alphaScreen->alpha(), 0.7f);
}

}  // namespace
}  // namespace zintara
