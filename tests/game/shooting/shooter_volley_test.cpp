// A volley from the shot to the turn end.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/renderers.h"
#include "game/field/ball_pick_up.h"
#include "game/field/brick.h"
#include "game/shooting/shooter.h"
#include "physics/body.h"
#include "physics/collider.h"
#include "shooter_scene.h"

namespace zintara {
namespace {

using engine::Vec2;
using engine::Vec3;
using testing::ShooterScene;

class ShooterVolleyTest : public ::testing::Test {
 protected:
  void SetUp() override { Preferences::SetInt(PreferenceKey_Config::ActivePowerMode, 0); }

  // The fixed step (counted from the shot) on which `ball` was launched.
  int LaunchStep(const Ball& ball, int max = 200) {
    const int start = scene_.fixed_steps();
    for (int i = 0; i < max; ++i) {
      scene_.Frame();
      if (ball.onMoving()) return scene_.fixed_steps() - start;
    }
    return -1;
  }

  ShooterScene scene_;
  Shooter& shooter_ = scene_.shooter();
};

TEST_F(ShooterVolleyTest, NewGameHasOneBallLaunchedOnTheFirstStep) {
  shooter_.Reset();
  ASSERT_EQ(shooter_.ball_List().size(), 1u);
  EXPECT_EQ(shooter_.OriginBallCount(), 1);
  EXPECT_EQ(shooter_.turnStartPosition(), (Vec3{0, 0.36f, 0}));
  shooter_.SetNewTurn();
  scene_.ShootAt(90);
  EXPECT_EQ(LaunchStep(*shooter_.ball_List()[0]), 1);
  EXPECT_EQ(shooter_.ball_List()[0]->power(), 1);
}

TEST_F(ShooterVolleyTest, TenthBallLeavesOnStep37AndOn28InSpeedMode) {
  for (bool speed : {false, true}) {
    SCOPED_TRACE(speed);
    shooter_.SpeedMode(speed);
    scene_.StartWith(10);
    scene_.ShootAt(70);
    EXPECT_EQ(LaunchStep(*shooter_.ball_List()[9]), speed ? 28 : 37);
    // The launch speed is the flight speed, doubled in speed mode.
    const float expected = 0.288f * 60 * (speed ? 2 : 1);
    EXPECT_NEAR(shooter_.ball_List()[9]->rigidbody().velocity().length(), expected, 1e-2);
    ASSERT_TRUE(scene_.RunTurn());
  }
  shooter_.SpeedMode(false);
}

TEST_F(ShooterVolleyTest, CountLabelCountsDownByPower) {
  scene_.StartWith(200);
  ASSERT_EQ(shooter_.ball_List().size(), 166u);
  EXPECT_EQ(shooter_.textMesh_BallCount().text, "x200");
  scene_.ShootAt(80);
  EXPECT_EQ(shooter_.ball_List()[0]->power(), 2);
  EXPECT_EQ(shooter_.ball_List()[33]->power(), 2);
  EXPECT_EQ(shooter_.ball_List()[34]->power(), 1);
  // Ball 0 joins the flight on step 2, ball 1 on step 6: 200 - 2 - 2.
  scene_.Frames(2);
  EXPECT_EQ(shooter_.textMesh_BallCount().text, "x198");
  scene_.Frames(4);
  EXPECT_EQ(shooter_.textMesh_BallCount().text, "x196");
}

TEST_F(ShooterVolleyTest, FlyingBallsKeepTheirSpeedAndStayOffTheHorizontal) {
  scene_.field().Continue({{1, 4, 500}, {4, 6, 500}, {3, 2, 500}});
  scene_.StartWith(5);
  scene_.ShootAt(40);
  for (int i = 0; i < 600 && scene_.turn_ends() == 0; ++i) {
    scene_.Frame();
    for (const Ball* ball : shooter_.ball_OnMove_List()) {
      // The velocity the steering read before it re-aimed the ball.
      const Vec2 p = ball->velocity_Previous();
      if (p.length() == 0) continue;
      const float a = std::fmod(std::atan2(p.y, p.x) * engine::kRad2Deg + 360, 360.0f);
      ASSERT_FALSE(a < 9.9f || (a > 170.1f && a < 189.9f) || a > 350.1f) << a;
    }
  }
  EXPECT_EQ(scene_.turn_ends(), 1);
}

TEST_F(ShooterVolleyTest, FirstLandingSetsTheClampedLandingPointLaterOnesDoNot) {
  // A brick right above: ball 0 hits it first, so the volley is not cleared.
  scene_.field().Continue({{3, 1, 1000}});
  scene_.StartWith(2, 1.5f);
  scene_.ShootAt(90);
  Ball& first = *shooter_.ball_List()[0];
  for (int i = 0; i < 60 && !first.isHitted(); ++i) scene_.Frame();
  ASSERT_TRUE(first.isHitted());
  ASSERT_EQ(first.place(), Ball::Place::OnMove);
  // Heading steeply down-right just above the line near the right wall: its
  // path crosses the line at about x = 8.88.
  first.node().set_local_position(Vec3{8.8f, 0.5f, 0});
  const float r = 300 * engine::kDeg2Rad;
  first.rigidbody().set_velocity(Vec2{std::cos(r), std::sin(r)} * 17.28f);
  scene_.FixedStepOnly();
  ASSERT_EQ(first.place(), Ball::Place::OnGather);
  EXPECT_FLOAT_EQ(shooter_.turnEndPosition().x, 8.64f);
  EXPECT_FLOAT_EQ(shooter_.turnEndPosition().y, 0.36f);
  EXPECT_TRUE(shooter_.transform_EndBall().active_self());
  EXPECT_EQ(shooter_.returnBallCount(), 1);

  ASSERT_TRUE(scene_.RunTurn());
  EXPECT_FLOAT_EQ(shooter_.turnEndPosition().x, 8.64f);
  EXPECT_EQ(shooter_.returnBallCount(), 2);
  for (const Ball* ball : shooter_.ball_List())
    EXPECT_NEAR(ball->node().local_position().x, 8.64f, 1e-5);
  // The next turn leaves from there.
  shooter_.SetNewTurn();
  EXPECT_FLOAT_EQ(shooter_.turnStartPosition().x, 8.64f);
}

TEST_F(ShooterVolleyTest, TurnWaitsForSlidingBalls) {
  // Ball 0 breaks the 1-hp brick and bounces back; ball 1 flies on through
  // the gap and lands far away, then slides back to the landing point.
  scene_.field().Continue({{3, 3, 1}});
  scene_.StartWith(2, 1.5f);
  scene_.ShootAt(89);
  bool slid_after_flight = false;
  ASSERT_TRUE(scene_.RunTurn(3000, [&] {
    if (shooter_.ball_OnMove_List().empty() && !shooter_.ball_OnGather_List().empty() &&
        shooter_.ball_ReadyToShoot_List().empty())
      slid_after_flight = true;
    if (scene_.turn_ends() > 0) {
      ASSERT_TRUE(shooter_.ball_OnGather_List().empty());
    }
  }));
  EXPECT_TRUE(slid_after_flight);
  EXPECT_EQ(shooter_.ball_TurnEnded_List().size(), 2u);
}

TEST_F(ShooterVolleyTest, TurnWaitsForAFallingPickUpBall) {
  // A pick-up straight above the launch point, collected on the way up.
  scene_.field().Continue({}, {{2, 4}});
  scene_.StartWith(1, -1.5f);
  scene_.ShootAt(90);
  // Fixed steps only: frame time stands still, so the drop cannot finish.
  for (int i = 0; i < 400; ++i) scene_.FixedStepOnly();
  ASSERT_EQ(shooter_.pickUpBall_List().size(), 1u);
  EXPECT_TRUE(shooter_.ball_OnMove_List().empty());
  EXPECT_EQ(shooter_.PickUpDropTaskCount(), 1u);
  EXPECT_EQ(scene_.turn_ends(), 0);
  // Frame time lets it land; then the turn ends.
  ASSERT_TRUE(scene_.RunTurn(200));
  EXPECT_NEAR(shooter_.pickUpBall_List()[0]->node().local_position().y, 0.36f, 1e-5);
  EXPECT_NEAR(shooter_.pickUpBall_List()[0]->node().local_position().x, -1.5f, 1e-5);
}

TEST_F(ShooterVolleyTest, PickUpBallsJoinAtTheNextTurn) {
  // One pick-up on the path, one left in row 1 away from it.
  scene_.field().Continue({}, {{2, 4}, {5, 1}});
  scene_.StartWith(3, -1.5f);
  scene_.ShootAt(90);
  ASSERT_TRUE(scene_.RunTurn());
  EXPECT_EQ(shooter_.pickUpBall_List().size(), 2u);
  EXPECT_TRUE(scene_.field().generator().pickUp_List().empty());
  EXPECT_EQ(shooter_.OriginBallCount(), 3);

  shooter_.SetNewTurn();
  bool ready = false;
  shooter_.AddBall([&] { ready = true; });
  for (int i = 0; i < 120 && !ready; ++i) scene_.Frame();
  ASSERT_TRUE(ready);
  EXPECT_EQ(shooter_.OriginBallCount(), 5);
  EXPECT_EQ(shooter_.ball_List().size(), 5u);
  EXPECT_EQ(shooter_.ball_ReadyToShoot_List().size(), 5u);
  EXPECT_TRUE(shooter_.pickUpBall_List().empty());
  EXPECT_EQ(shooter_.textMesh_BallAdd().text, "+2");
  EXPECT_EQ(shooter_.textMesh_BallCount().text, "x5");
  EXPECT_FALSE(shooter_.transform_BallAdd().active_self());
  for (const Ball* ball : shooter_.ball_List())
    EXPECT_EQ(ball->node().local_position(), shooter_.turnStartPosition());
}

TEST_F(ShooterVolleyTest, VolleyThatHitsNothingIsClearedAfterTwoSeconds) {
  scene_.StartWith(100, -4.5f);
  scene_.ShootAt(85);
  // Until the first ball is back.
  for (int i = 0; i < 600 && !shooter_.returnedEmptyBall(); ++i) scene_.Frame();
  ASSERT_TRUE(shooter_.returnedEmptyBall());
  const Vec3 landing = shooter_.turnEndPosition();
  scene_.Frame();
  ASSERT_TRUE(shooter_.IsSkipping());

  // Still as they were after one second, half faded after one and a half.
  scene_.Frames(59);
  ASSERT_FALSE(shooter_.ball_OnMove_List().empty());
  EXPECT_FLOAT_EQ(shooter_.ball_OnMove_List().back()->material_Model()->color.a, 1);
  scene_.Frames(30);
  ASSERT_FALSE(shooter_.ball_OnMove_List().empty());
  const float alpha = shooter_.ball_OnMove_List().back()->material_Model()->color.a;
  EXPECT_GT(alpha, 0.3f);
  EXPECT_LT(alpha, 0.7f);

  ASSERT_TRUE(scene_.RunTurn(60));
  EXPECT_FALSE(shooter_.IsSkipping());
  EXPECT_EQ(shooter_.turnEndPosition(), landing);
  EXPECT_EQ(shooter_.OriginBallCount(), 100);
  EXPECT_TRUE(shooter_.ball_ReadyToShoot_List().empty());
  EXPECT_TRUE(shooter_.ball_OnMove_List().empty());
  EXPECT_EQ(shooter_.MoveTaskCount(), 0u);
  // The last balls were never launched; every ball is hidden and asleep.
  EXPECT_TRUE(shooter_.ball_List().back()->rigidbody().is_kinematic());
  int launched = 0;
  for (const Ball* ball : shooter_.ball_List()) {
    EXPECT_FALSE(ball->node().active_self());
    EXPECT_FALSE(ball->onMoving());
    if (ball->trail().time > 0) ++launched;
  }
  EXPECT_LT(launched, 100);
  EXPECT_GT(launched, 0);

  // The next volley is coloured again.
  shooter_.SetNewTurn();
  scene_.ShootAt(85);
  EXPECT_FLOAT_EQ(shooter_.ball_List()[0]->material_Model()->color.a, 1);
}

TEST_F(ShooterVolleyTest, AVolleyThatHitsABrickIsNotCleared) {
  scene_.field().Continue({{1, 5, 1000}});
  scene_.StartWith(20, -4.5f);
  scene_.ShootAt(90);
  ASSERT_TRUE(scene_.RunTurn());
  EXPECT_FALSE(shooter_.returnedEmptyBall());
  EXPECT_EQ(shooter_.ball_TurnEnded_List().size(), 20u);
  EXPECT_EQ(shooter_.returnBallCount(), 20);
  EXPECT_EQ(scene_.field().generator().brick_List()[0]->HP(), 980);
}

TEST_F(ShooterVolleyTest, PowerModeVolleySplitsTheCount) {
  Preferences::SetInt(PreferenceKey_Config::ActivePowerMode, 1);
  scene_.StartWith(7);
  scene_.ShootAt(80);
  EXPECT_EQ(shooter_.ball_ReadyToShoot_List().size(), 3u);
  EXPECT_EQ(shooter_.ball_Spare_List().size(), 4u);
  EXPECT_EQ(shooter_.ball_List()[0]->power(), 3);
  EXPECT_EQ(shooter_.ball_List()[1]->power(), 2);
  EXPECT_EQ(shooter_.ball_List()[2]->power(), 2);
  EXPECT_EQ(shooter_.ball_List()[0]->material_Model()->color, ColorSet::Color_PowerBall());
  ASSERT_TRUE(scene_.RunTurn());
  EXPECT_EQ(shooter_.returnBallCount(), 7);
  Preferences::SetInt(PreferenceKey_Config::ActivePowerMode, 0);
}

TEST_F(ShooterVolleyTest, ContinueRebuildsFromTheSnapshotAndRefusesBadCounts) {
  scene_.StartWith(1000, 3);
  EXPECT_EQ(shooter_.ball_List().size(), 356u);
  EXPECT_EQ(shooter_.OriginBallCount(), 1000);
  EXPECT_FLOAT_EQ(shooter_.turnStartPosition().x, 3);
  EXPECT_EQ(shooter_.textMesh_BallCount().text, "x1000");

  scene_.StartWith(0, 20);
  EXPECT_EQ(shooter_.OriginBallCount(), 1);
  EXPECT_EQ(shooter_.ball_List().size(), 1u);
  EXPECT_FLOAT_EQ(shooter_.turnStartPosition().x, 8.64f);
}

TEST_F(ShooterVolleyTest, CountLabelStaysInsideTheStage) {
  scene_.StartWith(123456, 8.64f);
  const float w = shooter_.textMesh_BallCount().rendered_width() *
                  shooter_.transform_BallCount().local_scale().x;
  ASSERT_GT(w, 0.5f);
  EXPECT_NEAR(shooter_.transform_BallCount().local_position().x, 9 - w / 2, 1e-4);
  EXPECT_FLOAT_EQ(shooter_.transform_BallCount().local_position().y, -0.5f);
}

TEST_F(ShooterVolleyTest, ResetSkipStartsFromTheRoundedBestScore) {
  UserData::set_Score_Best(357);
  shooter_.ResetSkip();
  EXPECT_EQ(shooter_.OriginBallCount(), 300);
  EXPECT_EQ(shooter_.ball_List().size(), 213u);
  UserData::set_Score_Best(42);
  shooter_.ResetSkip();
  EXPECT_EQ(shooter_.OriginBallCount(), 1);
}

TEST_F(ShooterVolleyTest, GameOverBurstsTheMarkerIntoPiecesThatGoBack) {
  scene_.StartWith(3, 2);
  shooter_.Direct_GameOver();
  EXPECT_FALSE(shooter_.transform_StartBall().active_self());
  ASSERT_EQ(shooter_.breakEffect_List().size(), 24u);
  scene_.Frames(20);
  // Thrown away from below the launch point and falling.
  EXPECT_GT(shooter_.breakEffect_List()[0]->node().local_position().x, 2.18f);
  scene_.Frames(80);
  EXPECT_TRUE(shooter_.breakEffect_List().empty());
  EXPECT_FALSE(shooter_.IsGameOverRunning());
}

}  // namespace
}  // namespace zintara
