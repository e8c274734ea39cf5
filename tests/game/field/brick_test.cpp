// A brick's hit rule, its colours, its number and its hit flash.

#include <gtest/gtest.h>

#include <string>

#include "engine/renderers.h"
#include "field_scene.h"
#include "game/field/block_renderer.h"
#include "game/field/brick_hitter.h"

namespace zintara {
namespace {

using engine::Color;
using engine::Vec2;
using testing::FieldScene;

struct FakeBall : BrickHitter {
  int power = -1;
  Vec2 velocity{-1, -1};
  int changes = 0;
  void SetPower(int p) override { power = p, ++changes; }
  void SetVelocity(Vec2 v) override { velocity = v, ++changes; }
};

Color Hcl(int hp, int turn) {
  return ColorSet_Common::GetColor_From_HCL(ColorSet::GetBrickHue(hp, turn),
                                            ColorSet::GetBrickChroma(hp, turn),
                                            ColorSet::GetBrickLuma(hp, turn));
}

class BrickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.status()._currentTurn = 12;
    SoundPlayer_Imp::_ignoreFrame_BrickImpact = 0;
  }
  Brick& Place(int hp) {
    scene.Continue({{2, 4, hp}});
    return *scene.generator().brick_List().front();
  }
  int ImpactSounds() {
    scene.Frames(1);  // the mixer reports what began in this frame
    int n = 0;
    for (const auto& s : scene.audio().played())
      n += s.volume == SoundPlayer_Imp::kBrickImpactVolume;
    return n;
  }

  FieldScene scene;
  FakeBall ball;
};

TEST_F(BrickTest, TheDamageTable) {
  struct Case {
    int hp, power;
    bool answer;
    int hp_after;
    bool breaks;
    int ball_power;  // -1: untouched
  } cases[] = {
      {3, 1, true, 2, false, -1},
      {1, 1, true, 0, true, -1},
      {3, 5, false, -2, true, 2},
      {3, 3, true, 0, true, -1},
  };
  for (const auto& c : cases) {
    scene.generator().Reset();
    Brick& brick = Place(c.hp);
    ball = {};
    const bool answer = brick.DealDamage(c.power, {0, 1}, {-1.5f, 8.05f}, &ball, {3, 4});
    SCOPED_TRACE(std::to_string(c.hp) + " hp - " + std::to_string(c.power));
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(brick.HP(), c.hp_after);
    EXPECT_EQ(brick.textmesh().text, std::to_string(c.hp_after));
    EXPECT_EQ(ball.power, c.ball_power);
    if (c.ball_power >= 0) {
      EXPECT_EQ(ball.velocity, (Vec2{3, 4})) << "the velocity before contact";
    }
    EXPECT_EQ(brick.IsFlashing(), !c.breaks);
    EXPECT_EQ(brick.renderer_Model().enabled, !c.breaks);
    EXPECT_EQ(brick.textmesh().enabled, !c.breaks) << "a value below 1 is never seen";
    EXPECT_EQ(scene.generator().brick_List().size(), c.breaks ? 0u : 1u);
    EXPECT_EQ(scene.generator().breakEffect_List().size(), c.breaks ? 24u : 0u);
  }
}

TEST_F(BrickTest, ASecondContactAfterTheBreakChangesNothingAndLetsTheBallPass) {
  Brick& brick = Place(1);
  ASSERT_TRUE(brick.DealDamage(1, {0, 1}, {-1.5f, 8}, &ball, {1, 1}));
  // Broken in this frame; its collider stays on until the generator's next step.
  ASSERT_EQ(scene.generator().brick_Expired_List().size(), 1u);
  SoundPlayer_Imp::_ignoreFrame_BrickImpact = 0;  // a sound would not be held back
  const auto pieces = scene.generator().breakEffect_List().size();
  ball = {};
  EXPECT_FALSE(brick.DealDamage(7, {0, 1}, {-1.5f, 8}, &ball, {5, 5}));
  EXPECT_EQ(brick.HP(), 0);
  EXPECT_EQ(ball.changes, 0);
  EXPECT_EQ(scene.generator().breakEffect_List().size(), pieces) << "no second burst";
  EXPECT_EQ(scene.generator().brick_Expired_List().size(), 1u);
  EXPECT_EQ(ImpactSounds(), 1) << "only the first contact sounds";
  EXPECT_TRUE(scene.generator().brick_Expired_List().empty()) << "returned at the next step";
}

TEST_F(BrickTest, RefreshColoursByStrengthAndTurnAndWritesTheNumberLegibly) {
  Brick& brick = Place(5);
  EXPECT_EQ(brick.renderer_Model().material->color, Hcl(5, 12));
  EXPECT_EQ(brick.renderer_Shadow().material->color,
            ColorSet_Common::GetColor_From_HCL(ColorSet::GetBrickHue(5, 12), 0.1f, 0.8f));
  EXPECT_NE(brick.renderer_Model().material, MaterialHolder::Material_Brick())
      << "each brick colours its own material";
  EXPECT_EQ(brick.textmesh().text, "5");
  EXPECT_EQ(brick.textmesh().color, ColorSet_Common::Color_TextWhite());
  EXPECT_EQ(brick.textmesh().font, FontHolder::GetFont());
  // The shadow sits behind, moved by the shadow offset.
  const auto s = brick.transform_Shadow().position() - brick.node().position();
  EXPECT_NEAR(s.x, 0.1f, 1e-5f);
  EXPECT_NEAR(s.y, -0.2f, 1e-5f);
  EXPECT_GT(s.z, 0.0f);

  // The same hit points look paler once newer lines are stronger.
  scene.status()._currentTurn = 40;
  brick.Refresh();
  EXPECT_EQ(brick.renderer_Model().material->color, Hcl(5, 40));

  // 1–3 digits at full size; longer numbers shrink to fit the block.
  for (int hp : {1, 42, 999}) {
    brick.set_HP(hp);
    brick.Refresh();
    EXPECT_FLOAT_EQ(brick.textmesh().size, Brick::kNumberSize) << hp;
    EXPECT_LE(brick.textmesh().rendered_width(), Brick::kNumberMaxWidth) << hp;
  }
  for (int hp : {1234, 12345, 999999999}) {
    brick.set_HP(hp);
    brick.Refresh();
    EXPECT_LT(brick.textmesh().size, Brick::kNumberSize) << hp;
    EXPECT_LE(brick.textmesh().rendered_width(), Brick::kNumberMaxWidth + 1e-4f) << hp;
    EXPECT_GT(brick.textmesh().size, 0.25f) << hp;
  }
}

TEST_F(BrickTest, BallsMeetTheBlockAtItsFaceOnlyWhileItsColliderIsOn) {
  Brick& brick = Place(4);  // cell (2, 4): lower face at y = 9 - 0.95
  scene.world().step(1.0f / 60);
  const auto mask = scene.world().layers().mask_of({"Brick"});
  auto hit = scene.world().circle_cast({-1.5f, 0.36f}, 0.36f, {0, 1}, 20, mask);
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->distance, 8.05f - 0.72f, 1e-3f);
  // 0.05 either side of the block is open, so a ball passes between neighbours.
  EXPECT_FALSE(scene.world().circle_cast({-1.5f + 1.45f + 0.37f, 0.36f}, 0.36f, {0, 1}, 20, mask));
  brick.collider().set_enabled(false);
  EXPECT_FALSE(scene.world().circle_cast({-1.5f, 0.36f}, 0.36f, {0, 1}, 20, mask));
}

TEST_F(BrickTest, TheHitFlashBrightensThenSettlesOnTheNewStrength) {
  Brick& brick = Place(9);
  ASSERT_TRUE(brick.DealDamage(1, {0, 1}, {}, &ball, {}));
  const float pick = 4 * InGameState::SecPerFrame();
  brick.MoveNext(0);
  brick.MoveNext(pick);  // the flash colour: the luma of a hit
  // A third of the way from the strength of 9 to that of 8, at the luma of a hit.
  const float k = 1 / 3.0f;
  const float hue = ColorSet::GetBrickHue(9, 12) +
                    (ColorSet::GetBrickHue(8, 12) - ColorSet::GetBrickHue(9, 12)) * k;
  const float chroma = ColorSet::GetBrickChroma(9, 12) +
                       (ColorSet::GetBrickChroma(8, 12) - ColorSet::GetBrickChroma(9, 12)) * k;
  const Color flash = brick.renderer_Model().material->color;
  EXPECT_EQ(flash, ColorSet_Common::GetColor_From_HCL(hue, chroma, ColorSet::Luma_Hit()));
  EXPECT_EQ(
      brick.renderer_Shadow().material->color,
      ColorSet_Common::GetColor_From_HCL(hue, ColorSet::Chroma_Shadow(), ColorSet::Luma_Shadow()));
  for (int i = 0; i < 20; ++i) brick.MoveNext(1.0f / 60);
  EXPECT_FALSE(brick.IsFlashing());
  EXPECT_EQ(brick.renderer_Model().material->color, Hcl(8, 12));
  // A second hit while flashing starts a new flash.
  ASSERT_TRUE(brick.DealDamage(1, {0, 1}, {}, &ball, {}));
  EXPECT_TRUE(brick.IsFlashing());
}

}  // namespace
}  // namespace zintara
