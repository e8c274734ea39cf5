// Speed and power mode: the stored switches, the buttons, the colour fade.

#include <gtest/gtest.h>

#include "engine/renderers.h"
#include "game/shooting/shooter.h"
#include "shooter_scene.h"

namespace zintara {
namespace {

using testing::ShooterScene;

// Stands in for a mode button, keeping the last state it was given and how often it was told.
class FakeButton : public ShooterModeButton {
 public:
  void SetMode(bool isActive) override {
    ++calls;
    active = isActive;
  }
  int calls = 0;
  bool active = false;
};

class ShooterModesTest : public ::testing::Test {
 protected:
  // The scene member is already built when this runs, so tests that need stored switches applied
  // set them and call InitSpeedAndPowerMode themselves.
  void SetUp() override {
    for (auto key : {PreferenceKey_Config::ActiveSpeedMode, PreferenceKey_Config::ActivePowerMode})
      Preferences::SetInt(key, 0);
  }
  // The switches live in the shared preferences, so they are put back to 0 for whatever test runs
  // next.
  void TearDown() override { SetUp(); }

  // The fallback of -99 keeps a key that was never written from passing as a stored 0 or 1.
  int Pref(std::string_view key, int fallback = -99) { return Preferences::GetInt(key, fallback); }

  ShooterScene scene_;
  // Refers into the scene, so it has to be declared after it.
  Shooter& shooter_ = scene_.shooter();
};

TEST_F(ShooterModesTest, SpeedModeStoresTheSwitchAndDoublesTheSpeed) {
  FakeButton button;
  bool looked = false;
  shooter_.set_speedModeButtonFinder([&]() -> ShooterModeButton* {
    looked = true;
    return &button;
  });
  Preferences::SetInt(PreferenceKey_Config::AdRewardSpeedModeTurn, 30);
  shooter_.SetNewTurn();  // copies the counter
  shooter_.SpeedMode(true);
  EXPECT_TRUE(looked);
  EXPECT_EQ(shooter_.ballSpeed(), 2);
  EXPECT_EQ(Pref(PreferenceKey_Config::ActiveSpeedMode), 1);
  // Switching the mode on does not use up a turn: the stored counter is still 30.
  EXPECT_EQ(Pref(PreferenceKey_Config::AdRewardSpeedModeTurn), 30);
  EXPECT_TRUE(button.active);
  shooter_.SpeedMode(false);
  EXPECT_EQ(shooter_.ballSpeed(), 1);
  EXPECT_EQ(Pref(PreferenceKey_Config::ActiveSpeedMode), 0);
  EXPECT_FALSE(button.active);
  EXPECT_EQ(button.calls, 2);
}

// The finder returns null the first time, yet the preference is still stored. The second change
// looks again, finds the button and tells it, giving two lookups but one call. From then on the
// found pointer is kept, so the button must outlive its use by the shooter.
TEST_F(ShooterModesTest, MissingButtonIsLookedUpAgainOnTheNextChange) {
  FakeButton button;
  ShooterModeButton* present = nullptr;
  int lookups = 0;
  shooter_.set_powerModeButtonFinder([&] {
    ++lookups;
    return present;
  });
  shooter_.PowerMode(true);
  EXPECT_EQ(Pref(PreferenceKey_Config::ActivePowerMode), 1);
  present = &button;
  shooter_.PowerMode(false);
  EXPECT_EQ(lookups, 2);
  EXPECT_EQ(button.calls, 1);
  shooter_.PowerMode(true);
  EXPECT_EQ(lookups, 2);  // found: kept
}

TEST_F(ShooterModesTest, PowerModeFadesAndBurstsOnlyWhenItComesOn) {
  shooter_.PowerMode(true);
  EXPECT_TRUE(shooter_.IsColorFading());
  EXPECT_GT(shooter_.PowerModeParticleSystem().alive(), 0u);
  scene_.Frames(120);  // 2 s: fade and burst are over
  EXPECT_FALSE(shooter_.IsColorFading());
  EXPECT_EQ(shooter_.PowerModeParticleSystem().alive(), 0u);
  EXPECT_EQ(shooter_.renderer_StartBall().material->color, ColorSet::Color_PowerBall());
  EXPECT_EQ(shooter_.textMesh_BallCount().color, ColorSet::Color_PowerBall());

  // Asking for the mode that is already on starts neither a fade nor a burst.
  shooter_.PowerMode(true);  // already on
  EXPECT_FALSE(shooter_.IsColorFading());
  EXPECT_EQ(shooter_.PowerModeParticleSystem().alive(), 0u);
}

// The fade is sampled at its start, middle and end. The first frame shows pure white, and 48 more
// frames make 0.8 s, half of 1.6 s, where the colour is the even mix of white and the power
// colour.
TEST_F(ShooterModesTest, ColourFadeRunsFromWhiteOverOnePointSixSeconds) {
  Preferences::SetInt(PreferenceKey_Config::ActivePowerMode, 1);
  Preferences::SetInt(PreferenceKey_Config::AdRewardPowerModeTurn, 7);
  shooter_.InitSpeedAndPowerMode();
  EXPECT_EQ(shooter_.AdRewardPowerModeTurn(), 7);
  EXPECT_GT(shooter_.PowerModeParticleSystem().alive(), 0u);
  scene_.Frame();  // the fade's first step: white
  EXPECT_EQ(shooter_.renderer_EndBall().material->color, engine::Color::white());
  scene_.Frames(48);  // 0.8 s: half way
  const engine::Color half =
      engine::Color::lerp(engine::Color::white(), ColorSet::Color_PowerBall(), 0.5f);
  const engine::Color now = shooter_.renderer_StartBall().material->color;
  // The tolerance leaves room for rounding in the summed frame times.
  EXPECT_NEAR(now.r, half.r, 0.02f);
  EXPECT_NEAR(now.g, half.g, 0.02f);
  EXPECT_NEAR(now.b, half.b, 0.02f);
  // Brings the total to 1.8 s, past the end of the fade, so the colour must match exactly.
  scene_.Frames(60);
  EXPECT_EQ(shooter_.textMesh_BallAdd().color, ColorSet::Color_PowerBall());
}

TEST_F(ShooterModesTest, ANewFadeStopsTheRunningOne) {
  shooter_.PowerMode(true);
  // Half a second into a 1.6 s fade, so the first one is still running when the mode changes back.
  scene_.Frames(30);
  shooter_.PowerMode(false);  // fades back to the normal ball colour
  scene_.Frames(120);
  EXPECT_EQ(shooter_.renderer_StartBall().material->color, ColorSet::Color_Ball());
  EXPECT_EQ(shooter_.textMesh_BallCount().color, ColorSet::Color_Ball());
}

// Initialising copies the stored switch and turn counter into the shooter, and a second call
// follows a changed switch back to speed 1.
TEST_F(ShooterModesTest, StartingAGameAppliesTheStoredSwitches) {
  Preferences::SetInt(PreferenceKey_Config::ActiveSpeedMode, 1);
  Preferences::SetInt(PreferenceKey_Config::AdRewardSpeedModeTurn, 12);
  shooter_.InitSpeedAndPowerMode();
  EXPECT_EQ(shooter_.ballSpeed(), 2);
  EXPECT_EQ(shooter_.AdRewardSpeedModeTurn(), 12);
  EXPECT_FALSE(shooter_.IsColorFading());  // power mode stays off
  Preferences::SetInt(PreferenceKey_Config::ActiveSpeedMode, 0);
  shooter_.InitSpeedAndPowerMode();
  EXPECT_EQ(shooter_.ballSpeed(), 1);
}

}  // namespace
}  // namespace zintara
