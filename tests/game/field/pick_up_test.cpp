// Pick-ups: their shapes, collected once, and the burst they leave.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/renderers.h"
#include "field_scene.h"
#include "physics/collider.h"

namespace zintara {
namespace {

using testing::FieldScene;

// The trigger's radius equals the disc's scale, 0.72, and the outer ring's scale is twice that.
// The shadow is measured relative to the node, so the cell chosen here does not matter.
TEST(BallPickUp, DiscRingAndTriggerAreSizedFromTheBallRadius) {
  FieldScene scene;
  scene.Continue({}, {{2, 3}});
  BallPickUp& p = *scene.generator().pickUp_List().front();
  EXPECT_FLOAT_EQ(p.transform_Model().local_scale().x, 0.72f);
  EXPECT_FLOAT_EQ(p.transform_Outer().local_scale().x, 1.44f);
  EXPECT_FLOAT_EQ(p.transform_Shadow().local_scale().x, 0.72f);
  EXPECT_FLOAT_EQ(p.collider().radius(), 0.72f);
  EXPECT_TRUE(p.collider().is_trigger());
  EXPECT_EQ(p.collider().layer(), physics::kLayerPickUp);
  EXPECT_EQ(p.renderer_Model().material, MaterialHolder::Material_BallPickUp());
  EXPECT_EQ(p.renderer_Outer().material, MaterialHolder::Material_PickUpOuter());
  const auto off = p.transform_Shadow_Outer().position() - p.node().position();
  EXPECT_NEAR(off.x, 0.1f, 1e-5f);
  EXPECT_NEAR(off.y, -0.2f, 1e-5f);
}

TEST(BallPickUp, ACollectedPickUpBurstsOnceIntoTwentyFourPiecesOnItsRing) {
  FieldScene scene;
  // This is static and outlives a scene, so a value left by an earlier test would carry over into
  // this one.
  SoundPlayer_Imp::_ignoreFrame_PickUpImpact = 0;
  scene.Continue({}, {{2, 3}, {4, 3}});
  BallPickUp& p = *scene.generator().pickUp_List().front();
  // Taken before the collection, because the pick-up then goes back to the pool and its node
  // should no longer be relied on for the place.
  const engine::Vec2 centre = p.node().position().xy();
  const auto pool_before = ObjectPool::StandByCount<BallPickUp>();
  p.GetPickUp(centre + engine::Vec2{0, -0.7f});
  EXPECT_TRUE(p.isExpired());
  EXPECT_FALSE(p.collider().enabled());
  EXPECT_EQ(ObjectPool::StandByCount<BallPickUp>(), pool_before + 1) << "returned at once";
  // Two were placed, so the other one must survive.
  ASSERT_EQ(scene.generator().pickUp_List().size(), 1u);
  const auto& pieces = scene.generator().breakEffect_List();
  ASSERT_EQ(pieces.size(), 24u);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const engine::Vec2 at = pieces[i]->node().position().xy() - centre;
    EXPECT_NEAR(at.length(), 0.63f, 1e-4f);  // 0.875 of the full ring's outer radius
    // The pieces sit 15° apart, 24 × 15 = 360. The remainder folds the expected angle into the
    // range atan2 returns: piece 18 at 270° becomes −90°.
    EXPECT_NEAR(std::atan2(at.y, at.x),
                std::remainder(15.0f * static_cast<float>(i) * engine::kDeg2Rad, 2 * engine::kPi),
                1e-4f);
    EXPECT_FLOAT_EQ(pieces[i]->transform_Model().local_scale().x, 0.18f);
    // The same material object is shared by the whole burst, so checking the colour or alpha of
    // piece 0 covers them all.
    EXPECT_EQ(pieces[i]->renderer_Model().material, pieces[0]->renderer_Model().material);
    EXPECT_FALSE(pieces[i]->rigidbody().is_kinematic());
  }
  EXPECT_EQ(pieces[0]->renderer_Model().material->color, ColorSet::Color_PickUp());

  // A second ball in the same step collects nothing.
  p.GetPickUp(centre);
  EXPECT_EQ(scene.generator().breakEffect_List().size(), 24u);

  // The burst grows, then shrinks and fades, and is gone after 1.5 s.
  scene.generator().MoveNext(0);
  // The steps add up to 0.75, 1.45 and 1.55 s: the halfway peak at double size, just before the
  // end, and just past it.
  scene.generator().MoveNext(0.75f);
  EXPECT_FLOAT_EQ(pieces[0]->node().local_scale().x, 2.0f);
  scene.generator().MoveNext(0.7f);
  EXPECT_LT(pieces[0]->renderer_Model().material->color.a, 0.5f);
  scene.generator().MoveNext(0.1f);
  EXPECT_TRUE(scene.generator().breakEffect_List().empty());
  EXPECT_EQ(scene.generator().BreakTaskCount(), 0u);

  scene.Frames(1);
  int notes = 0;
  // Counting by pitch leaves out other sounds the scene may have played.
  for (const auto& s : scene.audio().played()) notes += s.pitch == SoundPlayer_Imp::kPickUpPitch;
  EXPECT_EQ(notes, 1) << "one collection, one sound";
}

}  // namespace
}  // namespace zintara
