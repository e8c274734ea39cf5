// The GUI root's rules: what each state shows, the skip labels, the drawer's
// column and slide, the mode buttons' toggles and refusals, the wide layout.

#include <gtest/gtest.h>

#include <string>

#include "data/preference_keys.h"
#include "data/preferences.h"
#include "gui_fixture.h"
#include "ui/gui/director_game_over.h"
#include "ui/gui/director_title.h"
#include "ui/gui/gui_score.h"
#include "ui/gui/menu_button.h"
#include "ui/gui/menu_button_flexible.h"
#include "ui/gui/menu_button_modes.h"
#include "ui/gui/skip_turn.h"
#include "ui/toolkit/ui_label.h"
#include "ui/toolkit/ui_panel.h"
#include "ui/toolkit/ui_sprite.h"

namespace zintara {
namespace {

using State = GUIController::State;

// Reads only the node's own flag, so a button folded away inside the shut drawer still counts as
// shown; a null component counts as hidden.
bool Shown(const engine::Component* c) {
  return c && c->node().active_self();
}

// One world goes through all four states in row order, so each screen is entered from the one
// before it, and an element left over from there fails its row.
TEST(GuiRefresh, EachStateShowsItsElements) {
  testing::GuiWorld world;
  GUIController_Imp& gui = world.Make();
  struct Row {
    State state;
    bool pause, speed, power, leaderboard, score, title, over, drawer, login, moreGames;
  };
  const Row rows[] = {
      {State::TITLE, false, false, false, false, false, true, false, false, true, true},
      {State::INGAME, true, true, true, true, true, false, false, true, false, true},
      {State::GAMEOVER, false, false, false, false, false, false, true, false, false, false},
      {State::TUTORIAL, true, true, true, true, true, false, false, true, false, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.state));
    switch (r.state) {
      case State::TITLE:
        gui.Enter_Title();
        break;
      case State::INGAME:
        gui.Enter_InGame();
        break;
      case State::GAMEOVER:
        gui.Enter_GameOver(12, false, nullptr);
        break;
      case State::TUTORIAL:
        gui.Enter_Tutorial();
        break;
    }
    // The frame runs the GUI's own step and the queued tasks before the flags are read.
    world.Frame();
    EXPECT_EQ(gui.currentState(), r.state);
    EXPECT_TRUE(Shown(gui._howToPlay));
    EXPECT_TRUE(Shown(gui._setting));
    EXPECT_EQ(Shown(gui._pause), r.pause);
    EXPECT_EQ(Shown(gui._multiple), r.speed);
    EXPECT_EQ(Shown(gui.PowerMode), r.power);
    EXPECT_EQ(Shown(gui._leaderboard), r.leaderboard);
    EXPECT_EQ(Shown(gui._score), r.score);
    EXPECT_EQ(Shown(gui._title), r.title);
    EXPECT_EQ(Shown(gui._gameOver), r.over);
    EXPECT_EQ(Shown(gui.Flexible), r.drawer);
    EXPECT_EQ(Shown(gui.Login), r.login);
    EXPECT_EQ(Shown(gui.MoreGames), r.moreGames);
  }
}

TEST(GuiRefresh, TitleAndGameOverPlaceTheirButtons) {
  testing::GuiWorld world;
  GUIController_Imp& gui = world.Make();
  gui.Enter_Title();
  engine::Vec3 more = gui.MoreGames->node().position();
  engine::Vec3 how = gui._howToPlay->node().position();
  // On the title, how-to-play mirrors the more-games button about x = 0 at the same height.
  EXPECT_NEAR(how.x, -more.x, 1e-3);
  EXPECT_NEAR(how.y, more.y, 1e-3);
  EXPECT_NEAR(gui._setting->node().position().x, gui._settingSlot->position().x, 1e-3);
  // With clipping off, the shut drawer's zero-height window cuts nothing away; entering play below
  // must bring the soft clipping back.
  EXPECT_EQ(gui._flexiblePanel->clipping(), ui::Clipping::None);

  gui.Enter_GameOver(3, false, nullptr);
  engine::Vec3 speed = gui._multiple->node().position();
  // The speed button is hidden on this screen, but its node still has a place, and how-to-play
  // must stand exactly there.
  EXPECT_NEAR(gui._howToPlay->node().position().x, speed.x, 1e-3);
  EXPECT_NEAR(gui._howToPlay->node().position().y, speed.y, 1e-3);

  gui.Enter_InGame();
  EXPECT_EQ(gui._flexiblePanel->clipping(), ui::Clipping::SoftClip);
  EXPECT_FALSE(gui.Flexible->isFlexible());
}

TEST(GuiScore, ResetShowsOneAsARecordAndScoresFollowTheBest) {
  testing::GuiWorld world;
  // The world's constructor initialises UserData on a temporary folder, so the best score is set
  // after that and before the GUI is built.
  UserData::set_Score_Best(257);
  GUIController_Imp& gui = world.Make();
  gui.Enter_InGame();
  // Entering play shows 1 in both places although 257 is saved; the saved best only appears with
  // the first UpdateScore.
  EXPECT_EQ(gui._score->_label_Record_Value->text(), "1");
  EXPECT_EQ(gui._score->_label_Score_Value->text(), "1");
  gui.UpdateScore(45, 1, false);
  EXPECT_EQ(gui._score->_label_Record_Value->text(), "257");
  EXPECT_EQ(gui._score->_label_Score_Value->text(), "45");
  EXPECT_EQ(gui._score->_label_Record_Value->color(), ColorSet::Color_ButtonFrame());
  // The score's right edge lines up with the record's.
  const ui::UILabel& rec = *gui._score->_label_Record_Value;
  // The record's x is its left edge and the score's x its right edge, so the width is added on one
  // side only.
  EXPECT_NEAR(gui._score->_label_Score_Value->node().local_position().x,
              rec.node().local_position().x + rec.width(), 1e-3);
  gui.UpdateScore(258, 1, true);
  // The test saves no best above 257, so 258 has to reach the record label through this call.
  EXPECT_EQ(gui._score->_label_Record_Value->text(), "258");
  EXPECT_EQ(gui._score->_label_Record_Title->color(), ColorSet_Common::Color_TextStrongGreen());
}

TEST(SkipLabels, FollowTheRoundedBestScoreOnBothScreens) {
  struct Case {
    int best;
    const char* label;  // empty: hidden
  };
  // The best score is rounded down to whole hundreds: 257 gives 200 and 100 stays 100, while 99
  // and 0 give 0, which hides the button.
  for (const Case c : {Case{257, "200 PLAY"}, Case{99, ""}, Case{100, "100 PLAY"}, Case{0, ""}}) {
    SCOPED_TRACE(c.best);
    testing::GuiWorld world;
    UserData::set_Score_Best(c.best);
    GUIController_Imp& gui = world.Make();
    gui.Enter_Title();
    bool shown = *c.label != 0;
    EXPECT_EQ(gui._title->_button_PlaySkip->node().active_self(), shown);
    if (shown) {
      EXPECT_EQ(gui._title->_label_PlaySkip->text(), c.label);
    }
    gui.Enter_GameOver(c.best, false, nullptr);
    // 200 frames are about 3.3 s, enough for the game-over groups to have come in before the
    // restart button is read.
    world.Frames(200);
    EXPECT_EQ(gui._gameOver->_button_RestartSkip->node().active_self(), shown);
    if (shown) {
      EXPECT_EQ(gui._gameOver->_label_RestartSkip->text(), c.label);
    }
  }
  EXPECT_EQ(SkipTurnFor(257, 0), 0);  // a broken step gives no skip
}

TEST(BackupButtons, ShowOnceTheFeatureIsOnAndTheAccountExchangeHasFinished) {
  testing::GuiWorld world;
  bool feature = true, ready = false;
  GUIHooks hooks;
  // The hooks capture the two flags by reference, so changing a flag later in the test changes
  // what the GUI is told.
  hooks.IsBackUpFeature = [&] { return feature; };
  hooks.IsNewDBInit = [&] { return ready; };
  GUIController_Imp& gui = world.Make(std::move(hooks));
  gui.Enter_Title();
  world.Frames(2);
  EXPECT_FALSE(gui._title->_button_BackUp->node().active_self());
  // The title isn't entered again: the GUI has to ask the hooks anew while frames run, and the
  // button must follow within two frames.
  ready = true;
  world.Frames(2);
  EXPECT_TRUE(gui._title->_button_BackUp->node().active_self());
  gui.Enter_GameOver(10, false, nullptr);
  world.Frames(200);
  EXPECT_TRUE(gui._gameOver->_button_Backup->node().active_self());
  // Both answers are needed at once, so switching the feature off hides the button again although
  // the exchange stays finished.
  feature = false;
  world.Frames(2);
  EXPECT_FALSE(gui._gameOver->_button_Backup->node().active_self());
}

TEST(SkipLabels, KoreanReadsFromTheTurn) {
  testing::GuiWorld world(1080, 1920, Language::Korean);
  // 1234 rounds down to 1200, the same rule as in English; only the wording differs.
  UserData::set_Score_Best(1234);
  GUIController_Imp& gui = world.Make();
  gui.Enter_Title();
  EXPECT_EQ(gui._title->_label_PlaySkip->text(), "1200 부터 시작");
}

// The buttons stand 160 apart, the first half a step below the panel's origin: -80 - 160 * i gives
// -80, -240, -400 and -560.
TEST(Drawer, LaysOutItsFourButtonsAndSlidesOpenAndShut) {
  testing::GuiWorld world;
  GUIController_Imp& gui = world.Make();
  gui.Enter_Title();  // the title moves two of them away
  gui.Enter_InGame();
  float ys[4];
  int i = 0;
  // Panel children that are no menu buttons are skipped, and the bound on i keeps the array from
  // overflowing. The assertion after the loop stops the test before an unfilled entry is read.
  for (const auto& child : gui._flexiblePanel->node().children())
    if (child->get_component<MenuButton>() && i < 4) ys[i++] = child->local_position().y;
  ASSERT_EQ(i, 4);
  EXPECT_FLOAT_EQ(ys[0], -80);
  EXPECT_FLOAT_EQ(ys[1], -240);
  EXPECT_FLOAT_EQ(ys[2], -400);
  EXPECT_FLOAT_EQ(ys[3], -560);

  world.Frames(60);
  EXPECT_FLOAT_EQ(gui._flexiblePanel->clip_region().height, 0);
  // The button's node stays active in the shut drawer, so it is the clip window that may have to
  // keep touches out; either refusal is enough here.
  EXPECT_FALSE(
      gui._setting->_button->touchable() &&
      ui::resolve_panels(gui._setting->node()).admits(gui._setting->node().position().xy()));
  world.Tap(*gui.Flexible->_button);
  // The flag turns with the tap itself, while the window still has its slide ahead.
  EXPECT_TRUE(gui.Flexible->isFlexible());
  // 0.5 s of game time at 1.25: 24 frames.
  world.Frames(30);
  EXPECT_FLOAT_EQ(gui._flexiblePanel->clip_region().height, 1920);
  // The offset is minus half the height, 1920 / 2 = 960. A window centred there reaches from 0
  // down to -1920 and takes in the buttons at -80 to -560.
  EXPECT_EQ(gui._flexiblePanel->clip_offset(), (engine::Vec2{0, -960}));
  EXPECT_TRUE(
      ui::resolve_panels(gui._setting->node()).admits(gui._setting->node().position().xy()));
  // A press halfway reverses from where it is.
  world.Tap(*gui.Flexible->_button);
  // Six frames after the tap the 24-frame slide is still under way, so the height must lie
  // strictly between shut and open.
  world.Frames(6);
  float mid = gui._flexiblePanel->clip_region().height;
  EXPECT_GT(mid, 0);
  EXPECT_LT(mid, 1920);
  world.Tap(*gui.Flexible->_button);
  world.Frames(30);
  EXPECT_FLOAT_EQ(gui._flexiblePanel->clip_region().height, 1920);
  // Entering play always shuts it.
  gui.Enter_InGame();
  world.Frames(30);
  EXPECT_FLOAT_EQ(gui._flexiblePanel->clip_region().height, 0);
  EXPECT_EQ(gui._flexiblePanel->clip_softness(), (engine::Vec2{0, 1920}));
}

// Plays the application's part for the mode buttons: each mode hook saves the choice, records the
// call and hands the mode back to the button that asked. The lambdas hold `this`, so a ModeWorld
// must stay where it was built.
struct ModeWorld {
  ModeWorld() {
    // Read through `this` at each call, so a test can change `moving` and `balls` after the GUI
    // exists.
    hooks.IsMovingState = [this] { return moving; };
    hooks.OriginBallCount = [this] { return balls; };
    hooks.SpeedMode = [this](bool on) {
      Preferences::SetInt(PreferenceKey_Config::ActiveSpeedMode, on ? 1 : 0);
      speed_calls.push_back(on);
      // world.gui is still null when this lambda is made; it is looked up only when the hook runs,
      // after world.Make has set it.
      world.gui->_multiple->SetMode(on);
    };
    hooks.PowerMode = [this](bool on) {
      Preferences::SetInt(PreferenceKey_Config::ActivePowerMode, on ? 1 : 0);
      power_calls.push_back(on);
      world.gui->PowerMode->SetMode(on);
    };
    world.Make(hooks);
    world.gui->Enter_InGame();
    // Both modes are saved as off, the state from which a first press asks for on.
    Preferences::SetInt(PreferenceKey_Config::ActiveSpeedMode, 0);
    Preferences::SetInt(PreferenceKey_Config::ActivePowerMode, 0);
  }
  testing::GuiWorld world;
  GUIHooks hooks;
  bool moving = false;
  int balls = 5;
  std::vector<bool> speed_calls, power_calls;
};

TEST(ModeButtons, APressTogglesTheModeWhileAiming) {
  ModeWorld m;
  m.world.Tap(*m.world.gui->_multiple->_button);
  m.world.Tap(*m.world.gui->_multiple->_button);
  m.world.Tap(*m.world.gui->PowerMode->_button);
  // Two presses on the speed button ask for on and then off. The last call leaves speed off and
  // power on, which the icon and pulse checks below rely on.
  EXPECT_EQ(m.speed_calls, (std::vector{true, false}));
  EXPECT_EQ(m.power_calls, std::vector{true});
  EXPECT_TRUE(m.world.gui->PowerMode->Sprite_Active->active_self());
  EXPECT_FALSE(m.world.gui->PowerMode->Sprite_Icon->node().active_self());
  EXPECT_FALSE(m.world.gui->PowerMode->pulsing());
  EXPECT_TRUE(m.world.gui->_multiple->pulsing());
  EXPECT_TRUE(PopUpController::AlertStackList().empty());
}

TEST(ModeButtons, WhileBallsFlyOrWithANegativeCountThePressIsRefused) {
  struct Case {
    bool moving;
    int balls;
    bool speed;
    AlertPopUpType alert;
  };
  for (const Case c : {Case{true, 5, true, AlertPopUpType::SpeedMode_State_Moving},
                       Case{true, 5, false, AlertPopUpType::PowerMode_State_Moving},
                       Case{false, -1, false, AlertPopUpType::PowerMode_LimitCount}}) {
    ModeWorld m;
    m.moving = c.moving;
    m.balls = c.balls;
    // Each case presses the button whose alert it expects.
    auto& b = c.speed ? *m.world.gui->_multiple->_button : *m.world.gui->PowerMode->_button;
    // The tap is built by hand because world.Tap ends in a full Frame, which would also step the
    // frame tasks.
    engine::Vec2 at = m.world.root.world_to_screen(b.node().position().xy());
    engine::InputSnapshot down, up;
    down.touches = {engine::Touch{1, engine::TouchPhase::Began, at, {}}};
    up.touches = {engine::Touch{1, engine::TouchPhase::Ended, at, {}}};
    m.world.Frame(down);
    m.world.root.input().process(up, 1080, 1920);  // no frame tasks: the queue keeps it
    // Exactly one alert in every case also shows that none is carried over from the world before.
    // It is an assertion because front() needs an entry.
    ASSERT_EQ(PopUpController::AlertStackList().size(), 1u);
    EXPECT_EQ(PopUpController::AlertStackList().front().Type, c.alert);
    EXPECT_TRUE(PopUpController::AlertStackList().front().IsPause);
    // A refused press must never reach the mode hooks, so nothing is saved either.
    EXPECT_TRUE(m.speed_calls.empty());
    EXPECT_TRUE(m.power_calls.empty());
  }
}

TEST(ModeButtons, RepeatedOffKeepsOnePulseThatEndsWhenTheModeComesOn) {
  ModeWorld m;
  MenuButton_Multiple& speed = *m.world.gui->_multiple;
  // Asking for off again must not start further pulses on the same icon, which would disturb the
  // scales measured below.
  for (int i = 0; i < 3; ++i) speed.SetMode(false);
  // This frame and the 23 below make 24; at 1.25 / 60 s of game time each, that is 0.5 s.
  m.world.Frames(1);
  // 0.5 s of game time in: halfway up from 1 to 1.3.
  m.world.Frames(23);
  float s = speed.Sprite_Icon->node().local_scale().x;
  EXPECT_NEAR(s, 1.15f, 0.02f);
  // The power icon starts large and shrinks.
  EXPECT_NEAR(m.world.gui->PowerMode->Sprite_Icon->node().local_scale().x, 1.15f, 0.02f);
  m.world.Frames(24);
  EXPECT_NEAR(speed.Sprite_Icon->node().local_scale().x, 1.3f, 0.03f);
  speed.SetMode(true);
  m.world.Frame();
  // Switching on must put the icon back to its plain size, not leave it at the 1.3 the pulse had
  // reached.
  EXPECT_FLOAT_EQ(speed.Sprite_Icon->node().local_scale().x, 1);
  EXPECT_FALSE(speed.pulsing());
}

TEST(WideLayout, OnlyScreensBetweenPointSixFiveAndThreeQuartersGetIt) {
  EXPECT_TRUE(GUIController::IsWideLayout(1536, 2048));   // 0.75
  EXPECT_TRUE(GUIController::IsWideLayout(1400, 2000));   // 0.7
  EXPECT_FALSE(GUIController::IsWideLayout(1080, 1920));  // 9:16
  EXPECT_FALSE(GUIController::IsWideLayout(1080, 1080));  // 1:1
  EXPECT_FALSE(GUIController::IsWideLayout(1300, 2000));  // 0.65 itself
  // A screen without size has no ratio and must count as not wide.
  EXPECT_FALSE(GUIController::IsWideLayout(0, 0));
}

}  // namespace
}  // namespace zintara
