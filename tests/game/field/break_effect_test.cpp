// Debris pieces and brick breaks: at rest until thrown, the piece grid of a
// break, power mode, the shared material pair and the fade.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/renderers.h"
#include "field_scene.h"
#include "physics/body.h"

namespace zintara {
namespace {

using engine::Vec2;
using testing::FieldScene;

// Follows brick debris from a single pooled piece to the whole burst of a broken brick. A piece
// rests until a force is added. A deadly DealDamage fills the generator's list with a grid of
// pieces that share one model and one shadow material. Physics steps move the pieces, while the
// generator's MoveNext shrinks and fades them and returns them to the pool, so a test can advance
// the one without the other.
TEST(BrickBreakEffect, RestsUntilThrownThenFallsAndSpins) {
  FieldScene scene;
  auto* piece = ObjectPool::GetObject<BrickBreakEffect>(scene.field());
  ASSERT_NE(piece, nullptr);
  piece->Initialize();
  piece->SetScale({0.5f, 0.5f, 0});
  piece->node().set_position(engine::Vec3{2, 5, 0});
  piece->node().set_active(true);
  EXPECT_TRUE(piece->rigidbody().is_kinematic());
  EXPECT_FLOAT_EQ(piece->rigidbody().gravity_scale(), 0.0f);
  EXPECT_TRUE(piece->renderer_Shadow().enabled);
  EXPECT_EQ(piece->renderer_Model().material, MaterialHolder::Material_BreakEffect());
  scene.Frames(10);
  EXPECT_EQ(piece->node().position(), (engine::Vec3{2, 5, 0})) << "stays where it is put";

  piece->AddForce({120, 0}, {2, 4});  // below the centre: pushed right, turned
  scene.Frames(30);
  EXPECT_FALSE(piece->rigidbody().is_kinematic());
  EXPECT_FLOAT_EQ(piece->rigidbody().gravity_scale(), 1.5f);
  // At 60 steps a second the force of 120 gives about 2 units/s, so half a second carries the
  // piece about 1 unit, from x = 2 to near 3.
  EXPECT_GT(piece->node().position().x, 2.5f);
  EXPECT_LT(piece->node().position().y, 4.5f) << "falls";
  EXPECT_GT(std::fabs(piece->rigidbody().angular_velocity()), 1.0f);

  // Reused, it rests again, without the speed of its last fall.
  piece->Initialize();
  // The position is read after 5 frames and again after 10, so any speed left from the fall would
  // show as a difference.
  scene.Frames(5);
  const auto p = piece->node().position();
  scene.Frames(5);
  EXPECT_EQ(piece->node().position(), p);
  EXPECT_EQ(piece->node().local_rotation(), 0.0f);
}

// The scene is dark before the piece is set up, so Initialize itself has to pick the shadow's
// state.
TEST(BrickBreakEffect, TheShadowIsHiddenInDarkMode) {
  FieldScene scene({.dark = true});
  auto* piece = ObjectPool::GetObject<BrickBreakEffect>(scene.field());
  piece->Initialize();
  EXPECT_FALSE(piece->renderer_Shadow().enabled);
  EXPECT_TRUE(piece->renderer_Model().enabled);
}

// The parameter is the power mode: false for a normal break, true for a power break.
class BrickBreak : public ::testing::TestWithParam<bool> {};

TEST_P(BrickBreak, MakesAGridOfPiecesPushedAwayFromTheImpact) {
  const bool power = GetParam();
  FieldScene scene;
  // The mode is set through a static function and not on this scene, so both runs set it, false
  // included.
  FieldScene::SetPowerMode(power);
  scene.status()._currentTurn = 6;
  scene.Continue({{1, 5, 6}});
  Brick& brick = *scene.generator().brick_List().front();
  const engine::Color colour = brick.renderer_Model().material->color;
  const Vec2 centre = brick.node().position().xy();  // (-4.5, 11)
  // Half the block's height of 1.9 below its centre: the middle of the lower face.
  const Vec2 impact = centre + Vec2{0, -0.95f};
  brick.DealDamage(6, {0, 1}, impact, nullptr, {});

  const int k = power ? 9 : 6, l = power ? 6 : 4;
  const auto& pieces = scene.generator().breakEffect_List();
  ASSERT_EQ(pieces.size(), static_cast<std::size_t>(k * l));
  // The pieces tile the 2.9 x 1.9 block without gaps and are nearly square: about 0.483 x 0.475 in
  // a normal break, 0.322 x 0.317 in power mode.
  const float pw = 2.9f / static_cast<float>(k), ph = 1.9f / static_cast<float>(l);
  for (int i = 0; i < k; ++i) {
    for (int j = 0; j < l; ++j) {
      // The list runs column by column from the left, each column from the top down. In a normal
      // break piece 0 sits at x = -4.5 - 1.45 + 0.242 = -5.708 and y = 11 + 0.95 - 0.2375 =
      // 11.7125.
      const BrickBreakEffect& piece = *pieces[static_cast<std::size_t>(i * l + j)];
      const Vec2 at = piece.node().position().xy();
      EXPECT_NEAR(at.x, centre.x - 1.45f + pw * (static_cast<float>(i) + 0.5f), 1e-4f);
      EXPECT_NEAR(at.y, centre.y + 0.95f - ph * (static_cast<float>(j) + 0.5f), 1e-4f);
      EXPECT_FLOAT_EQ(piece.transform_Model().local_scale().x, pw);
      EXPECT_EQ(piece.renderer_Model().material, pieces[0]->renderer_Model().material);
      EXPECT_EQ(piece.renderer_Shadow().material, pieces[0]->renderer_Shadow().material);
      // Falling debris never shows over the controls below the launch line.
      for (const engine::Renderer* r : {&piece.renderer_Model(), &piece.renderer_Shadow()})
        EXPECT_EQ(r->clip, (engine::ClipRect{{-9, 0}, {9, 18}}));
    }
  }
  EXPECT_EQ(pieces[0]->renderer_Model().material->color, colour);
  EXPECT_NE(pieces[0]->renderer_Model().material, MaterialHolder::Material_BreakEffect());

  // One physics step: 120 ± 12 over 1/60 s on a unit mass is 2 ± 0.2 units/s
  // (×5 in power mode), away from the impact within 30°.
  scene.world().step(1.0f / 60);
  const float factor = power ? 5.0f : 1.0f;
  for (const BrickBreakEffect* piece : pieces) {
    // The step has also applied gravity, 9.81 * 1.5 / 60 = 0.245 units/s downwards. Adding it back
    // leaves the speed of the throw alone.
    const Vec2 v = piece->rigidbody().velocity() + Vec2{0, 9.81f * 1.5f / 60};
    EXPECT_NEAR(v.length(), 2.0f * factor, 0.2f * factor + 0.01f);
    const Vec2 away = (piece->node().position().xy() - impact).normalized();
    EXPECT_GT(Vec2::dot(v.normalized(), away), std::cos(31 * engine::kDeg2Rad) - 0.02f);
  }
}

INSTANTIATE_TEST_SUITE_P(NormalAndPowerMode, BrickBreak, ::testing::Bool());

TEST(BrickBreak, PiecesShrinkAndFadeTogetherAndReturnAfterOneAndAHalfSeconds) {
  FieldScene scene;
  scene.status()._currentTurn = 3;
  scene.Continue({{0, 2, 1}});
  // Counted before the break takes its pieces from the pool, so the same count at the end shows
  // that they all came back.
  const auto standing = ObjectPool::StandByCount<BrickBreakEffect>();
  scene.generator().brick_List().front()->DealDamage(1, {0, 1}, {-7.5f, 4}, nullptr, {});
  const auto pieces = scene.generator().breakEffect_List();
  const auto model = pieces[0]->renderer_Model().material;
  const auto shadow = pieces[0]->renderer_Shadow().material;
  const float shadow_alpha = shadow->color.a;
  // The first step starts the effect at elapsed 0, so the later steps add up to 0.75, 1.45 and 1.5
  // s.
  scene.generator().MoveNext(0);
  scene.generator().MoveNext(0.75f);
  // Halfway through, each channel has made a quarter of its change, which fits progress squared
  // (0.5 * 0.5): hue 380 - 6.25 = 373.75, chroma 0.575, luma 0.65.
  EXPECT_EQ(model->color,
            ColorSet_Common::GetColor_From_HCL(380 - 25 / 4.0f, 0.5f + 0.3f / 4, 0.7f - 0.2f / 4));
  EXPECT_FLOAT_EQ(shadow->color.a, shadow_alpha) << "the shadow fades in the second half";
  scene.generator().MoveNext(0.7f);
  EXPECT_LT(model->color.a, 0.3f);
  EXPECT_LT(shadow->color.a, 0.3f);
  EXPECT_LT(pieces[0]->node().local_scale().x, 0.6f);
  // With four pieces to a column, piece 5 is in the second column, so the shrinking does not
  // depend on the place in the grid.
  EXPECT_EQ(pieces[0]->node().local_scale(), pieces[5]->node().local_scale());
  scene.generator().MoveNext(0.05f);
  EXPECT_TRUE(scene.generator().breakEffect_List().empty());
  EXPECT_EQ(ObjectPool::StandByCount<BrickBreakEffect>(), standing);
}

}  // namespace
}  // namespace zintara
