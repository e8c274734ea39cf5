/*
 * Checks the pure geometry behind a ball's flight: its angle in degrees, the clamp away from the
 * horizontal, normalising, and where it lands. Plain numbers go in and come out, with no scene
 * needed.
 */
#include "game/shooting/flight_steering.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zintara {
namespace {

TEST(FlightSteeringTest, AnglesNearTheHorizontalAreTurnedAway) {
  struct Case {
    float in, out;
  };
  // Angles within 10 degrees of horizontal move to the nearest limit on their own side. Exactly
  // 180 counts as the upper side and gives 170, while 180.5 gives 190.
  const Case cases[] = {
      {0, 10},    {5, 10},    {9.99f, 10}, {10, 10},      {45, 45},   {90, 90},
      {170, 170}, {175, 170}, {180, 170},  {180.5f, 190}, {185, 190}, {190, 190},
      {270, 270}, {350, 350}, {355, 350},  {359.9f, 350},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_FLOAT_EQ(FlightSteering::ClampFlightAngle(c.in), c.out);
  }
}

TEST(FlightSteeringTest, FlightAngleIsInZeroToThreeSixty) {
  EXPECT_NEAR(FlightSteering::FlightAngle({1, 0}), 0, 1e-4);
  EXPECT_NEAR(FlightSteering::FlightAngle({0, 1}), 90, 1e-4);
  EXPECT_NEAR(FlightSteering::FlightAngle({-1, 0}), 180, 1e-4);
  EXPECT_NEAR(FlightSteering::FlightAngle({0, -1}), 270, 1e-4);
  EXPECT_NEAR(FlightSteering::FlightAngle({1, -1}), 315, 1e-4);
  // The raw angle is a tiny negative number; adding 360 to it in float rounds to 360 itself, which
  // is outside the range.
  const float tiny_below = FlightSteering::FlightAngle({1, -1e-9f});
  EXPECT_GE(tiny_below, 0);
  EXPECT_LT(tiny_below, 360);
}

TEST(FlightSteeringTest, NormalizeHasNoDirectionForTinyVectors) {
  // Too short to give a reliable direction, so the result is zero and callers must allow for that.
  EXPECT_EQ(FlightSteering::Normalize({1e-6f, 0}), (engine::Vec2{0, 0}));
  const engine::Vec2 n = FlightSteering::Normalize({3, 4});
  EXPECT_FLOAT_EQ(n.x, 0.6f);
  EXPECT_FLOAT_EQ(n.y, 0.8f);
}

TEST(FlightSteeringTest, LandingIsWhereThePathCrossesTheBottomLine) {
  // From (2, 0.5) a step of (0.2, -0.2) reaches y = 0.3; the line 0.36 is
  // crossed 0.14 down the way, at x = 2.14.
  EXPECT_NEAR(FlightSteering::LandingX({2, 0.5f}, {0.2f, -0.2f}, 0.36f), 2.14f, 1e-5);
  // Straight down lands right below.
  EXPECT_NEAR(FlightSteering::LandingX({-3, 0.4f}, {0, -0.288f}, 0.36f), -3, 1e-6);
}

TEST(FlightSteeringTest, LandingPointStaysOnTheStage) {
  EXPECT_FLOAT_EQ(FlightSteering::ClampLandingX(8.9f), 8.64f);
  EXPECT_FLOAT_EQ(FlightSteering::ClampLandingX(-12), -8.64f);
  EXPECT_FLOAT_EQ(FlightSteering::ClampLandingX(3.5f), 3.5f);
}

}  // namespace
}  // namespace zintara
