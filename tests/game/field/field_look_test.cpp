// What the player sees: a field with bricks of several strengths, pick-ups
// and a brick bursting, drawn headless at 1080 × 1920 in both palettes.
// The pictures go to build/field-shots/; the probes keep the look from
// breaking silently.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/renderers.h"
#include "field_scene.h"
#include "support/pixel_probe.h"

namespace zintara {
namespace {

using engine::Color;
using engine::Vec2;
using testing::FieldScene;

using testing::Describe;
using testing::PixelAt;
using testing::Rgba;

constexpr int kTolerance = 3;

using testing::Near;
bool Near(Rgba p, Color c) {
  return Near(p, c, kTolerance);
}

constexpr int kTurn = 60;

// A field in the middle of a game: strengths from 1 to 12345, two pick-ups,
// and one brick a quarter of a second into its burst.
void SetUpField(FieldScene& scene) {
  scene.status()._currentTurn = kTurn;
  scene.Continue(
      {
          {0, 7, 60},
          {1, 7, 60},
          {3, 7, 60},
          {5, 7, 60},
          {0, 6, 59},
          {2, 6, 42},
          {4, 6, 57},
          {1, 5, 12345},
          {3, 5, 999},
          {5, 5, 7},
          {0, 4, 1},
          {2, 4, 23},
          {4, 4, 35},
          {3, 3, 18},
          {5, 3, 1},
          {1, 2, 5},
      },
      {{2, 7}, {4, 2}});
  for (Brick* b : scene.generator().brick_List())
    if (b->_locationX() == 5 && b->_locationY() == 3)
      b->DealDamage(1, {0, 1}, {7.2f, 6.05f}, nullptr, {});
  scene.Frames(15);
}

class FieldLook : public ::testing::TestWithParam<bool> {};

TEST_P(FieldLook, BricksNumbersPickUpsAndDebrisAreDrawnAsDesigned) {
  const bool dark = GetParam();
  FieldScene scene({.dark = dark});
  SetUpField(scene);
  const std::string name = dark ? "field_dark.png" : "field_light.png";
  const engine::Image& img = scene.Capture((FieldScene::ShotDirectory() / name).string());
  ASSERT_FALSE(img.empty());

  // Block colour beside the number of the 1-point brick at (0, 4), centre (-7.5, 9).
  const Color pale = ColorSet_Common::GetColor_From_HCL(ColorSet::GetBrickHue(1, kTurn),
                                                        ColorSet::GetBrickChroma(1, kTurn),
                                                        ColorSet::GetBrickLuma(1, kTurn));
  const Rgba block = PixelAt(img, scene.PixelOf({-7.5f + 1.0f, 9.5f}));
  EXPECT_TRUE(Near(block, pale)) << Describe(block);

  // The number's ink at the centre of the 999 brick at (3, 5), centre (1.5, 11).
  const Color ink = dark ? ColorSet::Color_Background() : ColorSet_Common::Color_TextWhite();
  int inked = 0;
  const auto [cx, cy] = scene.PixelOf({1.5f, 11});
  for (int dy = -20; dy <= 20; ++dy)
    for (int dx = -60; dx <= 60; ++dx) inked += Near(PixelAt(img, {cx + dx, cy + dy}), ink, 12);
  EXPECT_GT(inked, 400) << "number ink at the brick's centre";
  const Rgba corner = PixelAt(img, scene.PixelOf({1.5f + 1.3f, 11 - 0.8f}));
  EXPECT_FALSE(Near(corner, ink, 30)) << "no ink at the block's corner: " << Describe(corner);

  // The background in an empty cell, (2, 3) at (-1.5, 7).
  const Rgba empty = PixelAt(img, scene.PixelOf({-1.5f, 7}));
  EXPECT_TRUE(Near(empty, ColorSet::Color_Background())) << Describe(empty);

  // The pick-up's disc at its centre (4.5, 5).
  const Rgba disc = PixelAt(img, scene.PixelOf({4.5f, 5}));
  EXPECT_TRUE(Near(disc, ColorSet::Color_PickUp())) << Describe(disc);

  // The bottom line just under the launch line.
  const Rgba line = PixelAt(img, scene.PixelOf({0, -0.11f}));
  EXPECT_TRUE(Near(line, ColorSet_Common::Color_TextBlack())) << Describe(line);
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, FieldLook, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                           return p.param ? "Dark" : "Light";
                         });

}  // namespace
}  // namespace zintara
