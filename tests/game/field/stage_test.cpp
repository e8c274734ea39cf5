// The stage: walls and lines for width 18, the 41 pieces of each line, the
// break at game over and the rebuild.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/renderers.h"
#include "field_scene.h"
#include "physics/body.h"
#include "physics/collider.h"
#include "physics/layers.h"

namespace zintara {
namespace {

using engine::Vec2;
using engine::Vec3;
using testing::FieldScene;

// Each wall is a 36-unit square whose inner face meets the field's edge: the side walls are
// centred at ±27, and 27 − 18 = 9 is half the width; the top one reaches down to 36 − 18 = 18. The
// lines are 0.225 thick and lie just outside the field, so their centres are half of that, 0.1125,
// beyond 18 and 0.
TEST(Stage, WallsAndLinesForWidthEighteen) {
  FieldScene scene;
  Stage& stage = scene.stage();
  EXPECT_EQ(stage.node().position(), (Vec3{0, 9, 0}));
  struct Wall {
    engine::Node& node;
    Vec2 centre;
  } walls[] = {
      {stage.wall_Left(), {-27, 9}}, {stage.wall_Right(), {27, 9}}, {stage.wall_Top(), {0, 36}}};
  for (const auto& w : walls) {
    EXPECT_EQ(w.node.position().xy(), w.centre) << w.node.name();
    EXPECT_EQ(w.node.local_scale(), (Vec3{36, 36, 36}));
    auto* c = w.node.get_component<physics::BoxCollider>();
    // Ends the test before the null pointer would be used below.
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->is_trigger());
    EXPECT_EQ(c->layer(), scene.world().layers().layer_by_name("Stage"));
  }
  EXPECT_FALSE(stage.wall_Bottom().active_self());
  EXPECT_FALSE(stage.finishLine().active_self());
  engine::Node& top = stage.renderer_Line_Top().node();
  engine::Node& bottom = stage.renderer_Line_Bottom().node();
  EXPECT_NEAR(top.position().y, 18.1125f, 1e-5f);
  EXPECT_NEAR(bottom.position().y, -0.1125f, 1e-5f);
  EXPECT_NEAR(top.local_scale().y, 0.225f, 1e-6f);
  EXPECT_FLOAT_EQ(top.local_scale().x, 18.0f);
  EXPECT_EQ(stage.renderer_Line_Top().material, MaterialHolder::Material_Line());
}

TEST(Stage, EachLineHasFortyOnePiecesOnTheirSlotsHidden) {
  FieldScene scene;
  // 18 / 0.45 is 40 pieces, and one more is added.
  EXPECT_EQ(Stage::PieceCount(18), 41);
  const auto& top = scene.stage().breakEffect_Top_List();
  const auto& bottom = scene.stage().breakEffect_Bottom_List();
  ASSERT_EQ(top.size(), 41u);
  ASSERT_EQ(bottom.size(), 41u);
  for (int i : {0, 1, 20, 40}) {
    const auto n = static_cast<std::size_t>(i);
    // The first piece has its left edge on the field's edge: its centre is −9 + 0.225 = −8.775.
    // Piece 40 is centred at 9.225.
    const float x = 0.225f - 9 + 0.45f * static_cast<float>(i);
    EXPECT_NEAR(top[n]->node().position().x, x, 1e-5f) << i;
    EXPECT_NEAR(bottom[n]->node().position().x, x, 1e-5f) << i;
    EXPECT_NEAR(top[n]->node().position().y, 18.1125f, 1e-5f);
    EXPECT_NEAR(bottom[n]->node().position().y, -0.1125f, 1e-5f);
    EXPECT_NEAR(top[n]->transform_Model().local_scale().x, 0.45f, 1e-6f);
    EXPECT_NEAR(top[n]->transform_Model().local_scale().y, 0.225f, 1e-6f);
    EXPECT_FALSE(top[n]->node().active_self());
  }
  EXPECT_NEAR(top[40]->node().position().x + 0.225f, 9.45f, 1e-5f) << "overhangs by one piece";
  // Built again (say for a second game), the old pieces go back first.
  const auto standing = ObjectPool::StandByCount<BrickBreakEffect>();
  // The count can only come out equal if the 82 old pieces are returned as 82 are taken for the
  // new lines.
  scene.stage().SetStageWidth(18);
  EXPECT_EQ(ObjectPool::StandByCount<BrickBreakEffect>(), standing);
}

// Both angles fan out around 270°, straight down. The break turns by 60° × x / 9 and the rebuild
// by 30° × x / 9, and a jitter of ±1 adds ±15°. For x = −9 with jitter 1 the break gives 270 − 60
// + 15 = 225 and the rebuild 270 − 30 + 15 = 255.
TEST(Stage, BreakAndRebuildAnglesAtTheEndsAndInTheMiddle) {
  struct Case {
    float x, jitter, brk, create;
  } cases[] = {
      {-8.775f, 0, 211.5f, 240.75f},
      {8.775f, 0, 328.5f, 299.25f},
      {0, 0, 270, 270},
      {-9, 1, 225, 255},
      {9, -1, 315, 285},
      {0, -1, 255, 255},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(Stage::BreakAngle(c.x, 18, c.jitter), c.brk, 1e-3f) << c.x;
    EXPECT_NEAR(Stage::CreateAngle(c.x, 18, c.jitter), c.create, 1e-3f) << c.x;
  }
}

TEST(Stage, TheBreakThrowsThePiecesOutwardsAndDown) {
  FieldScene scene;
  Stage& stage = scene.stage();
  stage.Direct_CreateLine();
  EXPECT_FALSE(stage.IsDirecting()) << "intact lines are not rebuilt";

  stage.Direct_BreakLine();
  EXPECT_TRUE(stage.isLineBroken());
  EXPECT_FALSE(stage.renderer_Line_Top().node().active_self());
  // These are copies of the lists, so the pieces can still be reached through them after the stage
  // empties its own.
  const auto top = stage.breakEffect_Top_List();
  const auto bottom = stage.breakEffect_Bottom_List();
  // One material serves both lines, so a single fade reaches all the pieces.
  EXPECT_EQ(top[0]->renderer_Model().material, bottom[40]->renderer_Model().material);
  EXPECT_EQ(top[0]->renderer_Shadow().material->color, (engine::Color{0.8f, 0.8f, 0.8f, 0.8f}));
  scene.world().step(1.0f / 60);
  // 60 ± 6 over one step is 1 ± 0.1 units/s; gravity is taken back out.
  auto velocity = [](const BrickBreakEffect* p) {
    // Gravity at scale 1.5 takes 9.81 × 1.5 / 60, about 0.245 units/s, in one step. Without adding
    // it back, the direction and speed would not match the throw alone.
    return p->rigidbody().velocity() + Vec2{0, 9.81f * 1.5f / 60};
  };
  for (const auto* list : {&top, &bottom}) {
    const Vec2 left = velocity(list->front()), right = velocity(list->back());
    const Vec2 mid = velocity((*list)[20]);
    // atan2 gives downward directions as negative degrees, so 360 is added to compare with the
    // stage's angles: −148.5 becomes 211.5.
    const float left_deg = std::atan2(left.y, left.x) * engine::kRad2Deg + 360;
    const float right_deg = std::atan2(right.y, right.x) * engine::kRad2Deg + 360;
    EXPECT_NEAR(left_deg, 211.5f, 15.1f);
    EXPECT_NEAR(right_deg, 328.5f + 360 - 360, 15.1f);
    // Piece 20 is centred at x = 0.225, not 0, which turns its angle by 60 × 0.225 / 9 = 1.5°. The
    // tolerance is the full 15° of jitter and a little for rounding.
    EXPECT_NEAR(std::atan2(mid.y, mid.x) * engine::kRad2Deg + 360, 270 + 1.5f, 15.1f);
    EXPECT_NEAR(left.length(), 1.0f, 0.11f);
  }

  // Shrinks and fades from 0.75 s; after 1.5 s every piece is back in the pool.
  stage.MoveNext(0);
  // One second in is past the 0.75 s mark, so both the fade and the shrinking must have begun; the
  // next half second completes the 1.5 s.
  stage.MoveNext(1.0f);
  EXPECT_LT(top[3]->renderer_Model().material->color.a, 1.0f);
  EXPECT_LT(top[3]->node().local_scale().x, 1.0f);
  stage.MoveNext(0.5f);
  EXPECT_FALSE(stage.IsDirecting());
  EXPECT_TRUE(stage.breakEffect_Top_List().empty());
  EXPECT_TRUE(stage.breakEffect_Bottom_List().empty());
  // The end of the break does not bring the lines back; that is left to the rebuild.
  EXPECT_FALSE(stage.renderer_Line_Bottom().node().active_self());
}

TEST(Stage, TheRebuildFliesThePiecesInFromFiveUnitsAndShowsTheLines) {
  FieldScene scene;
  Stage& stage = scene.stage();
  // The break has to run to its end first, since it is what marks the lines as broken, and a
  // rebuild of intact lines does nothing.
  stage.Direct_BreakLine();
  stage.MoveNext(0);
  stage.MoveNext(1.5f);
  // The ready state rebuilds the hidden pieces, then the core asks for the lines.
  stage.Reset();
  // The finished break emptied both lists, so new pieces must be made before the rebuild has
  // anything to fly in.
  stage.SetStageWidth(18);
  stage.Direct_CreateLine();
  EXPECT_FALSE(stage.isLineBroken());
  const auto top = stage.breakEffect_Top_List();
  const auto bottom = stage.breakEffect_Bottom_List();
  for (std::size_t i : {0u, 20u, 40u}) {
    const Vec2 slot{Stage::PieceSlotX(18, static_cast<int>(i)), 18.1125f};
    const Vec2 off = top[i]->node().position().xy() - slot;
    // The start distance is 5 units with up to half a unit of scatter.
    EXPECT_NEAR(off.length(), 5.0f, 0.51f) << i;
    EXPECT_LT(off.y, 0.0f) << "comes from below";
    EXPECT_TRUE(top[i]->node().active_self());
    // Kinematic pieces are not pulled by gravity, so the flight alone decides where they are.
    EXPECT_TRUE(top[i]->rigidbody().is_kinematic());
  }
  EXPECT_FLOAT_EQ(top[0]->renderer_Model().material->color.a, 0.0f);
  stage.MoveNext(0);
  // Halfway through the 1.5 s flight; the second step of 0.75 s ends it.
  stage.MoveNext(0.75f);
  EXPECT_GT(top[0]->renderer_Model().material->color.a, 0.5f);
  stage.MoveNext(0.75f);
  EXPECT_FALSE(stage.IsDirecting());
  // At the end the pieces are exactly on their slots, at full scale and hidden again, as the whole
  // lines take over the picture.
  for (std::size_t i = 0; i < top.size(); ++i) {
    EXPECT_NEAR(top[i]->node().position().x, Stage::PieceSlotX(18, static_cast<int>(i)), 1e-5f);
    EXPECT_NEAR(bottom[i]->node().position().y, -0.1125f, 1e-5f);
    EXPECT_FALSE(top[i]->node().active_self());
    EXPECT_FLOAT_EQ(top[i]->node().local_scale().x, 1.0f);
  }
  EXPECT_TRUE(stage.renderer_Line_Top().node().active_self());
  EXPECT_TRUE(stage.renderer_Line_Bottom().node().active_self());
  EXPECT_EQ(stage.breakEffect_Top_List().size(), 41u) << "kept for the next break";
}

}  // namespace
}  // namespace zintara
