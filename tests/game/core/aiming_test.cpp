// The aiming rules of a release: which swipes shoot and in which direction.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <optional>
#include <string>

#include "game/core/aiming.h"
#include "game/core/bot_run.h"

namespace zintara {
namespace {

using engine::Vec3;

constexpr Vec3 kBall{2, 0.36f, 0};

struct ReleaseCase {
  const char* what;
  Vec3 start, end;
  std::optional<float> angle;  // none: no shot
};

class ReleaseTest : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(ReleaseTest, ShotAngle) {
  const ReleaseCase& c = GetParam();
  const std::optional<float> angle = Aiming::ShotAngle(c.start, c.end, kBall);
  ASSERT_EQ(angle.has_value(), c.angle.has_value()) << c.what;
  if (angle) {
    EXPECT_NEAR(*angle, *c.angle, 1e-3f) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReleaseTest,
    ::testing::Values(
        // Within 1.8 of the launch point the aim starts at the launch point.
        ReleaseCase{"snapped", {3, 1, 0}, {2, 3.36f, 0}, 90.0f},
        // Farther away the swipe aims along itself.
        ReleaseCase{"along the swipe", {-5, 8, 0}, {-3, 10, 0}, 45.0f},
        ReleaseCase{"along the swipe far left", {-8, 15, 0}, {-8, 16, 0}, 90.0f},
        ReleaseCase{"starts above the field", {2, 18.5f, 0}, {2, 10, 0}, std::nullopt},
        ReleaseCase{"starts at the top edge", {0, 18, 0}, {1, 18, 0}, 0.0f},
        ReleaseCase{"more than 1.8 below the launch point", {2, -1.5f, 0}, {2, 5, 0}, std::nullopt},
        ReleaseCase{"shorter than a ball radius", {2, 5, 0}, {2.2f, 5.2f, 0}, std::nullopt},
        // Between 0.36 and 0.9 long: passes the test, shoots nothing.
        ReleaseCase{"0.5 long drag", {6, 6, 0}, {6, 6.5f, 0}, std::nullopt},
        ReleaseCase{"just under 0.9 long", {6, 6, 0}, {6, 6.875f, 0}, std::nullopt},
        ReleaseCase{"just over 0.9 long", {6, 6, 0}, {6, 6.9375f, 0}, 90.0f},
        ReleaseCase{"down-left", {-2, 8, 0}, {-4, 6, 0}, 180.0f},
        ReleaseCase{"down-right", {-2, 8, 0}, {0, 6, 0}, 0.0f},
        ReleaseCase{"straight down", {-2, 8, 0}, {-2, 6, 0}, 180.0f},
        ReleaseCase{"just right of straight down", {-2, 8, 0}, {-1.99f, 6, 0}, 0.0f}),
    [](const auto& param_info) {
      std::string n = param_info.param.what;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(AvailabilityTest, IgnoresXAndMeasuresIn2D) {
  EXPECT_TRUE(Aiming::isAvailableInput({-50, 1, 0}, {50, 1, 0}, kBall));
  // z takes no part in the length either.
  EXPECT_FALSE(Aiming::isAvailableInput({0, 5, 0}, {0, 5, 9}, kBall));
  // The launch point's 1.8 reach below, inclusive.
  EXPECT_TRUE(Aiming::isAvailableInput({0, 0.36f - 1.8f, 0}, {0, 5, 0}, kBall));
}

// The bot's drags aim where they say, snapped from the launch point when
// there is room and from a free spot of the field near the walls.
TEST(BotGestureTest, DragsAimTheirAngle) {
  for (float x : {-8.64f, -3.0f, 0.0f, 5.5f, 8.64f})
    for (float a : {10.0f, 45.0f, 90.0f, 133.3f, 170.0f}) {
      const Vec3 b{x, 0.36f, 0};
      const BotGesture g = BotRun::PlanGesture(b, a);
      EXPECT_EQ(g.snapped, Aiming::IsSnapped(g.start, b)) << x << " " << a;
      for (const Vec3& p : {g.start, g.end}) {
        EXPECT_LE(std::fabs(p.x), 9.0f) << x << " " << a;
        EXPECT_GE(p.y, 0.0f);
        EXPECT_LE(p.y, 18.0f);
      }
      const std::optional<float> shot = Aiming::ShotAngle(g.start, g.end, b);
      ASSERT_TRUE(shot) << x << " " << a;
      EXPECT_NEAR(*shot, a, 1e-3f) << x << " " << a;
    }
}

}  // namespace
}  // namespace zintara
