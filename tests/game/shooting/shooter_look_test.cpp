// Headless pictures of the shooter (build/shooter-shots/): a volley in
// flight with its trails, the count label while aiming, power mode, light
// and dark; and a few pixel probes so the look cannot silently break.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/renderers.h"
#include "game/shooting/shooter.h"
#include "shooter_scene.h"
#include "support/pixel_probe.h"

namespace zintara {
namespace {

using engine::Color;
using testing::FieldSceneOptions;
using testing::ShooterScene;

struct Shot {
  const char* name;
  bool dark;
  bool power;
};

Color PixelAt(const engine::Image& image, std::pair<int, int> p) {
  const testing::Rgba c = testing::PixelAt(image, p);
  return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

bool Near(Color a, Color b, float tolerance) {
  return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance &&
         std::fabs(a.b - b.b) < tolerance;
}

class ShooterLookTest : public ::testing::TestWithParam<Shot> {};

TEST_P(ShooterLookTest, VolleyAndAim) {
  const Shot shot = GetParam();
  FieldSceneOptions options;
  options.dark = shot.dark;
  ShooterScene scene(options);
  Preferences::SetInt(PreferenceKey_Config::ActivePowerMode, shot.power ? 1 : 0);
  scene.field().Continue(
      {{0, 7, 3}, {1, 6, 12}, {2, 7, 42}, {4, 5, 7}, {5, 7, 999}, {3, 4, 1}, {1, 3, 25}},
      {{3, 6}, {0, 2}});
  Shooter& shooter = scene.shooter();
  shooter.InitSpeedAndPowerMode();
  scene.StartWith(123, 1.2f);
  scene.Frames(100);  // the colour fade is over

  // Aiming: launch marker and count label.
  const auto dir = ShooterScene::ShotDirectory();
  const std::string base = std::string(shot.name);
  const engine::Image& aim = scene.field().Capture((dir / (base + "_aim.png")).string());
  const Color ball = shot.power ? ColorSet::Color_PowerBall() : ColorSet::Color_Ball();
  const auto marker = scene.field().PixelOf({1.2f, 0.36f});
  EXPECT_TRUE(Near(PixelAt(aim, marker), ball, 0.08f)) << base;
  EXPECT_EQ(shooter.textMesh_BallCount().text, "x123");

  // A volley in flight, trails behind.
  scene.ShootAt(68);
  scene.Frames(150);
  ASSERT_GT(shooter.ball_OnMove_List().size(), 5u);
  const engine::Image& volley = scene.field().Capture((dir / (base + "_volley.png")).string());
  const engine::Vec3 p = shooter.ball_OnMove_List().back()->node().position();
  EXPECT_TRUE(Near(PixelAt(volley, scene.field().PixelOf(p.xy())), ball, 0.1f)) << base;
  Preferences::SetInt(PreferenceKey_Config::ActivePowerMode, 0);
}

INSTANTIATE_TEST_SUITE_P(Palettes, ShooterLookTest,
                         ::testing::Values(Shot{"light", false, false}, Shot{"dark", true, false},
                                           Shot{"light_power", false, true},
                                           Shot{"dark_power", true, true}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace zintara
