/*
 * Checks the angle, screen-ratio and braking arithmetic behind the input code by calling static
 * functions with literal values, without an engine or a scene. Table rows are named in the failure
 * messages by their input, so a broken case can be found from the log. Impossible input must give
 * a defined result: a NaN angle becomes 0, a bad screen size falls back to a phone's, and
 * impossible motion gives zeros.
 */
#include "game/input/calculator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/log_capture.h"

namespace zintara {
namespace {

using engine::Vec2;
using engine::Vec3;

TEST(Calculator, PolarVectorsAndAnglesRoundTrip) {
  struct Case {
    float angle;
    Vec2 unit;
  };
  // The 135 row pins the quadrant: power 3 gives about (-2.121, 2.121), which a plain arctangent
  // of y / x would read back as -45.
  for (const Case& c : {Case{0, {1, 0}}, Case{90, {0, 1}}, Case{135, {-0.70710678f, 0.70710678f}},
                        Case{-90, {0, -1}}}) {
    Vec2 v = Calculator::Vector2XYForce(c.angle, 3);
    EXPECT_NEAR(v.x, 3 * c.unit.x, 1e-5f) << c.angle;
    EXPECT_NEAR(v.y, 3 * c.unit.y, 1e-5f) << c.angle;
    EXPECT_NEAR(Calculator::XYMeter2Angle(v), c.angle, 1e-4f) << c.angle;
    EXPECT_NEAR(Calculator::XYMeter2Power(v), 3, 1e-5f) << c.angle;
  }
  // (-1, 0) is 180, not -180; z takes no part.
  EXPECT_FLOAT_EQ(Calculator::XYMeter2Angle(Vec2{-1, 0}), 180);
  EXPECT_FLOAT_EQ(Calculator::XYMeter2Angle(Vec3{0, 2, 99}), 90);
  EXPECT_FLOAT_EQ(Calculator::XYMeter2Power(Vec3{3, 4, 99}), 5);
  EXPECT_EQ(Calculator::Vector2To3({1, 2}), (Vec3{1, 2, 0}));
  EXPECT_EQ(Calculator::Vector3To2({1, 2, 3}), (Vec2{1, 2}));
}

TEST(Calculator, Angle360StaysBelow360) {
  struct Case {
    float in, out;
  };
  // Adding 360 to -1e-8f rounds to exactly 360 in float, so that result still has to be brought to
  // 0. -450 needs two turns: -450 + 720 = 270.
  for (const Case& c : {Case{-90, 270}, Case{180, 180}, Case{0, 0}, Case{-1e-8f, 0},
                        Case{359.5f, 359.5f}, Case{-450, 270}, Case{NAN, 0}}) {
    float a = Calculator::Angle360(c.in);
    EXPECT_FLOAT_EQ(a, c.out) << c.in;
    EXPECT_LT(a, 360.0f) << c.in;
  }
}

TEST(Calculator, ScreenRatiosAndTheWideRule) {
  struct Case {
    int w, h;
    float width_ratio, height_ratio;
    bool wide;
  };
  // The height ratio is h / w up to 3:4 and a fixed 20:9 beyond, while the width ratio stays w /
  // h. One pixel decides it: 1537x2048 is 0.7505 and wide, 1536x2048 is exactly 0.75 and not.
  for (const Case& c : {
           Case{1080, 1920, 0.5625f, 1920.0f / 1080.0f, false},
           Case{1242, 2688, 1242.0f / 2688.0f, 2688.0f / 1242.0f, false},
           // 3:4 still fills the width; only wider screens get the strip.
           Case{1200, 1600, 0.75f, 1600.0f / 1200.0f, false},
           Case{1537, 2048, 1537.0f / 2048.0f, 20.0f / 9.0f, true},
           Case{1080, 1080, 1, 20.0f / 9.0f, true},
           Case{1920, 1080, 1920.0f / 1080.0f, 20.0f / 9.0f, true},
       }) {
    EXPECT_FLOAT_EQ(Calculator::GetScreenWidthRatio(c.w, c.h), c.width_ratio) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(Calculator::GetScreenHeightRatio(c.w, c.h), c.height_ratio)
        << c.w << "x" << c.h;
    EXPECT_EQ(Calculator::IsWideScreen(c.w, c.h), c.wide) << c.w << "x" << c.h;
  }
  EXPECT_FLOAT_EQ(Calculator::GetScreenHeightRatio(1536, 2048), 2048.0f / 1536.0f);
}

TEST(Calculator, ScreenThatIsNoSizeReadsAsThePhone) {
  testing::LogCapture log;
  // One bad dimension discards the good one too: both calls answer as for 1080x1920.
  EXPECT_FLOAT_EQ(Calculator::GetScreenWidthRatio(0, 1920), 0.5625f);
  EXPECT_FLOAT_EQ(Calculator::GetScreenHeightRatio(1080, -5), 1920.0f / 1080.0f);
  EXPECT_TRUE(log.contains("is not a size"));
}

TEST(UniformlyAcceleration, TheThreeFormsAgree) {
  // 10 units braked at 5 per second squared: from 10 per second, in 2 s.
  float speed = 0, duration = 0, acceleration = 0, distance = 0;
  // Speed is sqrt(2 * 10 * 5) = 10, and duration is 10 / 5 = 2.
  Calculator_UniformlyAcceleration::Calculate_InitialSpeed_N_Duration(10, 5, speed, duration);
  EXPECT_FLOAT_EQ(speed, 10);
  EXPECT_FLOAT_EQ(duration, 2);
  Calculator_UniformlyAcceleration::Calculate_Acceleration_N_InitialSpeed(10, 2, acceleration,
                                                                          speed);
  EXPECT_FLOAT_EQ(acceleration, 5);
  EXPECT_FLOAT_EQ(speed, 10);
  // The first argument is now the initial speed, not the distance: 10 / 2 = 5, and 10 * 2 / 2 =
  // 10.
  Calculator_UniformlyAcceleration::Calculate_Acceleration_N_MoveDistance(10, 2, acceleration,
                                                                          distance);
  EXPECT_FLOAT_EQ(acceleration, 5);
  EXPECT_FLOAT_EQ(distance, 10);
}

TEST(UniformlyAcceleration, ImpossibleMotionGivesZerosAndALogLine) {
  testing::LogCapture log;
  // Starting from 1 proves that the zeros are written by the call.
  float a = 1, b = 1;
  Calculator_UniformlyAcceleration::Calculate_InitialSpeed_N_Duration(10, 0, a, b);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  a = b = 1;
  Calculator_UniformlyAcceleration::Calculate_Acceleration_N_InitialSpeed(10, 0, a, b);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  a = b = 1;
  // NaN fails every ordered comparison, so a check like duration <= 0 would not catch it.
  Calculator_UniformlyAcceleration::Calculate_Acceleration_N_MoveDistance(10, NAN, a, b);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  EXPECT_TRUE(log.contains("no uniform deceleration"));
}

}  // namespace
}  // namespace zintara
