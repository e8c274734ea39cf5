// The generator's turn loop: new lines, the descent and its timing, the game
// over, resuming a snapshot, the ring pulse, Reset and seeded repeats.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/renderers.h"
#include "field_scene.h"
#include "game/field/block_renderer.h"
#include "physics/collider.h"
#include "physics/layers.h"

namespace zintara {
namespace {

using testing::FieldScene;

// Takes the generator through the turns of a game and checks the field it leaves. A turn begins
// with the turn number in the status and a call of SetNewTurn. MoveNext then makes the line in row
// 8, pops it in, lowers the field by a row and calls back when done. Continue rebuilds a snapshot
// in the rows it was saved with. Either way a brick in row 0 sets the static game-over flag, which
// Reset clears along with the field. Tests about timing step MoveNext by hand, the others use the
// scene's NewTurn.
TEST(BrickGenerator, EveryLineHasOneToFiveBricksOfTheTurnAndOnePickUpInAFreeColumn) {
  FieldScene scene;
  std::set<std::size_t> counts;
  for (int turn : {1, 2, 3, 7, 15, 30, 60, 150, 400, 2000}) {
    for (int repeat = 0; repeat < 12; ++repeat) {
      // Empties the field, so that both lists hold the one new line and nothing from the round
      // before.
      scene.generator().Reset();
      // NewTurn raises the turn by one, so the line is made in `turn` itself.
      scene.status()._currentTurn = turn - 1;
      ASSERT_TRUE(scene.NewTurn());
      const auto& bricks = scene.generator().brick_List();
      const auto& pickUps = scene.generator().pickUp_List();
      ASSERT_GE(bricks.size(), 1u);
      ASSERT_LE(bricks.size(), 5u);
      counts.insert(bricks.size());
      ASSERT_EQ(pickUps.size(), 1u) << "turn " << turn;
      std::set<int> columns;
      // Below the first column, so a brick in column 0 passes the order check too.
      int previous = -1;
      for (const Brick* b : bricks) {
        EXPECT_EQ(b->HP(), turn);
        EXPECT_EQ(b->_locationY(), 7);  // made in row 8, moved down one
        EXPECT_GT(b->_locationX(), previous) << "made left to right";
        previous = b->_locationX();
        columns.insert(b->_locationX());
        EXPECT_EQ(b->transform_Model().local_scale(), (engine::Vec3{2.9f, 1.9f, 0.9f}));
        EXPECT_EQ(b->node().local_position(), InGameState::CellPosition(b->_locationX(), 7));
        EXPECT_TRUE(b->collider().enabled());
        EXPECT_EQ(b->collider().layer(), physics::kLayerBrick);
        EXPECT_TRUE(b->node().active_self());
      }
      const BallPickUp* p = pickUps[0];
      EXPECT_EQ(columns.count(p->_locationX()), 0u) << "pick-up on a brick, turn " << turn;
      EXPECT_EQ(p->_locationY(), 7);
      EXPECT_TRUE(p->collider().enabled());
      EXPECT_TRUE(p->collider().is_trigger());
      EXPECT_FLOAT_EQ(p->node().local_scale().x, 1.0f);
    }
  }
  // Gathered over 10 turns with 12 repeats each: among these 120 lines every size from 1 to 5 must
  // turn up at least once.
  EXPECT_EQ(counts, (std::set<std::size_t>{1, 2, 3, 4, 5}));
}

TEST(BrickGenerator, ABrickMadeInTurnNReachesRowZeroAtTheStartOfTurnNPlusSeven) {
  FieldScene scene;
  const int n = 4;
  scene.status()._currentTurn = n - 1;
  ASSERT_TRUE(scene.NewTurn());
  Brick* first = scene.generator().brick_List().front();
  EXPECT_EQ(first->_locationY(), 7) << "row 7 when the player first aims at it";
  for (int turn = n + 1; turn <= n + 6; ++turn) {
    ASSERT_TRUE(scene.NewTurn());
    EXPECT_FALSE(BrickGenerator::IsGameOver()) << "turn " << turn;
  }
  // Six more turns lower the brick from row 7 to row 1, here in turn 10. One more descent would
  // end the game, so the warning is on.
  EXPECT_EQ(first->_locationY(), 1);
  EXPECT_TRUE(scene.generator().IsWarningGameOver());
  ASSERT_TRUE(scene.NewTurn());
  EXPECT_EQ(scene.status()._currentTurn, n + 7);
  EXPECT_EQ(first->_locationY(), 0);
  EXPECT_TRUE(BrickGenerator::IsGameOver());
  // A row is 2 units high and row 0 has its centre at y = 1, so row r lies at 1 + 2r.
  EXPECT_FLOAT_EQ(first->node().local_position().y, 1.0f);
  // Reset clears it for the next game.
  scene.generator().Reset();
  EXPECT_FALSE(BrickGenerator::IsGameOver());
}

TEST(BrickGenerator, TheDescentDipsHalfARowTooFarAtPointTwoAndSettlesAtPointThree) {
  FieldScene scene;
  scene.status()._currentTurn = 9;
  scene.Continue({{2, 4, 3}});
  Brick* old = scene.generator().brick_List().front();
  bool ended = false;
  // Raised by hand, because this test calls SetNewTurn itself to go through the turn in small
  // steps.
  scene.status()._currentTurn = 10;
  scene.generator().SetNewTurn([&] { ended = true; });
  scene.generator().MoveNext(1.0f / 60);  // first step: the line is made (elapsed 0)
  // The new line is added behind the old brick, so back() is one of its bricks.
  ASSERT_GE(scene.generator().brick_List().size(), 2u);
  Brick* fresh = scene.generator().brick_List().back();
  EXPECT_FLOAT_EQ(fresh->transform_Model().local_scale().x, 0.0f);

  scene.generator().MoveNext(0.1f);  // pop-in, rising towards the overshoot
  EXPECT_GT(fresh->transform_Model().local_scale().x, 0.0f);
  EXPECT_LT(fresh->transform_Model().local_scale().x, 3.0f);
  scene.generator().MoveNext(0.15f);  // 0.25 s: full size, the descent begins at its start
  EXPECT_EQ(fresh->transform_Model().local_scale(), (engine::Vec3{2.9f, 1.9f, 0.9f}));
  EXPECT_FLOAT_EQ(old->node().local_position().y, 9.0f);
  EXPECT_FALSE(old->collider().enabled()) << "colliders are off while the field moves";
  // The row number changes as the descent begins, while the node still stands at y = 9 for row 4.
  // During the move the number is therefore ahead of the position.
  EXPECT_EQ(old->_locationY(), 3);

  scene.generator().MoveNext(0.1f);
  const float mid = old->node().local_position().y;
  EXPECT_LT(mid, 9.0f);
  EXPECT_GT(mid, 6.0f);
  scene.generator().MoveNext(0.1f);  // 0.2 s: 1.5 rows down
  // From row 4 at y = 9, 1.5 rows of 2 units each lead to 9 - 3 = 6. The last 0.1 s lifts the
  // brick again to row 3 at y = 7.
  EXPECT_FLOAT_EQ(old->node().local_position().y, 6.0f);
  // The new line starts in row 8 at y = 17 and makes the same move: down to 14, then back to 15
  // for row 7.
  EXPECT_FLOAT_EQ(fresh->node().local_position().y, 14.0f);
  EXPECT_FALSE(ended);
  scene.generator().MoveNext(0.1f);  // 0.3 s: one row down, finished
  EXPECT_TRUE(ended);
  EXPECT_FLOAT_EQ(old->node().local_position().y, 7.0f);
  EXPECT_FLOAT_EQ(fresh->node().local_position().y, 15.0f);
  EXPECT_TRUE(old->collider().enabled());
  EXPECT_FALSE(scene.generator().IsSettingNewTurn());
  // Refreshed at the end: the strength of 3 hit points in turn 10.
  EXPECT_EQ(old->renderer_Model().material->color,
            ColorSet_Common::GetColor_From_HCL(ColorSet::GetBrickHue(3, 10),
                                               ColorSet::GetBrickChroma(3, 10),
                                               ColorSet::GetBrickLuma(3, 10)));
}

TEST(BrickGenerator, ContinueRebuildsTheSnapshotInOrderAndReportsABrickOnTheBottomLine) {
  FieldScene scene;
  scene.status()._currentTurn = 20;
  // Bricks are given as column, row and hit points, pick-ups as column and row.
  scene.Continue({{5, 3, 17}, {0, 6, 2}, {3, 1, 20}}, {{1, 1}, {4, 5}});
  const auto& bricks = scene.generator().brick_List();
  ASSERT_EQ(bricks.size(), 3u);
  EXPECT_EQ(bricks[0]->_locationX(), 5);
  EXPECT_EQ(bricks[1]->HP(), 2);
  // Columns are 3 units wide and column 0 has its centre at x = -7.5, so column 3 is at -7.5 + 9 =
  // 1.5 and row 1 at y = 3.
  EXPECT_EQ(bricks[2]->node().local_position(), (engine::Vec3{1.5f, 3, 0}));
  for (const Brick* b : bricks) {
    EXPECT_TRUE(b->collider().enabled());
    EXPECT_EQ(b->transform_Model().local_scale(), (engine::Vec3{2.9f, 1.9f, 0.9f}));
  }
  // The lowest brick is in row 1, which is still playable. Only row 0 ends the game, as the second
  // snapshot below shows.
  EXPECT_FALSE(BrickGenerator::IsGameOver());
  ASSERT_EQ(scene.generator().pickUp_List().size(), 2u);
  EXPECT_EQ(scene.generator().pickUp_List()[1]->node().local_position(),
            (engine::Vec3{4.5f, 11, 0}));
  // The shooter collects the pick-ups of row 1 and lower at the turn end.
  auto bottom = BrickGenerator::GetBottomPickUp_List();
  ASSERT_EQ(bottom.size(), 1u);
  EXPECT_EQ(bottom[0], scene.generator().pickUp_List()[0]);

  scene.generator().Reset();
  scene.Continue({{2, 0, 5}});
  EXPECT_TRUE(BrickGenerator::IsGameOver());
  EXPECT_EQ(scene.generator().brick_List().front()->_locationY(), 0) << "rebuilt unchanged";
}

TEST(BrickGenerator, TheGameOverDescentTakesAQuarterSecondWithoutADip) {
  FieldScene scene;
  scene.status()._currentTurn = 7;
  scene.Continue({{0, 1, 7}});
  Brick* low = scene.generator().brick_List().front();
  bool ended = false;
  scene.status()._currentTurn = 8;
  scene.generator().SetNewTurn([&] { ended = true; });
  // The empty step makes the line at elapsed 0, and the next 0.25 s is its pop-in. The five steps
  // of 0.05 s in the loop are then exactly the descent.
  scene.generator().MoveNext(0);
  scene.generator().MoveNext(0.25f);
  // The height of row 1, where the brick starts. The usual dip of 1.5 rows would bring this
  // minimum down to 3 - 3 = 0 instead of 1.
  float lowest = 3.0f;
  for (int i = 0; i < 5; ++i) {
    scene.generator().MoveNext(0.05f);
    lowest = std::min(lowest, low->node().local_position().y);
  }
  EXPECT_TRUE(ended);
  EXPECT_TRUE(BrickGenerator::IsGameOver());
  EXPECT_FLOAT_EQ(low->node().local_position().y, 1.0f);
  EXPECT_FLOAT_EQ(lowest, 1.0f) << "never below the end row";
}

TEST(BrickGenerator, ResetReturnsEverythingAndTheRingPulsesBetweenFullAndTwoThirds) {
  FieldScene scene;
  // Both counts are taken before the scene takes bricks or debris from the pool, to be compared
  // after Reset.
  const auto bricks_before = ObjectPool::StandByCount<Brick>();
  const auto pieces_before = ObjectPool::StandByCount<BrickBreakEffect>();
  scene.status()._currentTurn = 30;
  scene.Continue({{0, 4, 30}, {1, 4, 1}}, {{3, 4}});
  // Only the second brick, with its single hit point, breaks. It moves to the expired list, while
  // the one with 30 stays on the field.
  scene.generator().brick_List()[1]->DealDamage(1, {0, 1}, {-4.5f, 8}, nullptr, {});
  EXPECT_EQ(scene.generator().breakEffect_List().size(), 24u);
  EXPECT_EQ(scene.generator().brick_Expired_List().size(), 1u);

  BallPickUp* p = scene.generator().pickUp_List().front();
  scene.generator().MoveNext(0);  // first pulse step: full ring
  EXPECT_FLOAT_EQ(p->transform_Outer().local_scale().x, 1.44f);
  EXPECT_FLOAT_EQ(p->transform_Shadow_Outer().local_scale().x, 1.44f);
  EXPECT_EQ(scene.generator().brick_Expired_List().size(), 0u) << "retired at the next step";
  scene.generator().MoveNext(0.25f);
  EXPECT_LT(p->transform_Outer().local_scale().x, 1.44f);
  EXPECT_GT(p->transform_Outer().local_scale().x, 0.96f);
  scene.generator().MoveNext(0.25f);
  // The ring is smallest half a second into the pulse, at 1.44 * 2 / 3 = 0.96, and needs the other
  // half to grow back.
  EXPECT_NEAR(p->transform_Outer().local_scale().x, 0.96f, 1e-5f);
  scene.generator().MoveNext(0.5f);
  EXPECT_NEAR(p->transform_Outer().local_scale().x, 1.44f, 1e-5f) << "repeats every second";

  // The break has run for only 1 s of its 1.5 s, so its pieces are still out and Reset has to
  // return them itself.
  scene.generator().Reset();
  EXPECT_TRUE(scene.generator().brick_List().empty());
  EXPECT_TRUE(scene.generator().pickUp_List().empty());
  EXPECT_TRUE(scene.generator().breakEffect_List().empty());
  EXPECT_EQ(scene.generator().BreakTaskCount(), 0u);
  EXPECT_EQ(ObjectPool::StandByCount<Brick>(), bricks_before);
  EXPECT_EQ(ObjectPool::StandByCount<BrickBreakEffect>(), pieces_before);
}

// A short game: lines, a break with its debris flying for a while.
struct Outcome {
  // Holds values and no pointers, since the scene and its bricks are gone when Play returns.
  std::vector<BrickData> bricks;
  std::vector<engine::Vec3> debris;
};

Outcome Play(std::uint64_t seed) {
  FieldScene scene({.seed = seed});
  for (int i = 0; i < 5; ++i) scene.NewTurn();
  // The front brick is from the first line and has 1 hit point, so 99 is sure to break it.
  scene.generator().brick_List().front()->DealDamage(99, {0, 1}, {0, 0}, nullptr, {});
  // Few enough frames that the debris is still flying when its positions are read. After 1.5 s the
  // list would be empty.
  scene.Frames(20);
  Outcome out;
  for (const Brick* b : scene.generator().brick_List()) out.bricks.push_back(*b->data());
  for (const BrickBreakEffect* piece : scene.generator().breakEffect_List())
    out.debris.push_back(piece->node().position());
  return out;
}

TEST(BrickGenerator, TheSameSeedGivesTheSameLinesAndTheSameDebris) {
  const Outcome a = Play(99), b = Play(99), c = Play(100);
  // Two empty lists would be equal as well, so without debris the comparisons below would prove
  // nothing.
  ASSERT_FALSE(a.debris.empty());
  EXPECT_EQ(a.bricks, b.bricks);
  EXPECT_EQ(a.debris, b.debris);
  EXPECT_NE(a.debris, c.debris);
}

TEST(BrickGenerator, DarkModeRecoloursBricksAndPickUps) {
  FieldScene scene;
  scene.status()._currentTurn = 10;
  // 10 hit points in turn 10 is the strength of a newly made line, the one that takes the
  // palette's strongest colour.
  scene.Continue({{0, 5, 10}}, {{2, 5}});
  Brick* brick = scene.generator().brick_List().front();
  BallPickUp* p = scene.generator().pickUp_List().front();
  EXPECT_TRUE(brick->renderer_Shadow().enabled);
  EXPECT_TRUE(p->renderer_Shadow().enabled);

  // Brick and pick-up are already on the field, so the switch has to reach standing objects and
  // not just those made later.
  scene.SetDarkMode(true);
  EXPECT_EQ(brick->renderer_Model().material->color, ColorSet::Color_Brick_Max())
      << "the newest strength is the palette's strongest, lighter in the dark";
  EXPECT_EQ(brick->textmesh().color, ColorSet::Color_Background());
  EXPECT_FALSE(brick->renderer_Shadow().enabled);
  EXPECT_EQ(p->renderer_Model().material, MaterialHolder::Material_BallPickUp());
  EXPECT_EQ(p->renderer_Model().material->color, ColorSet::Color_PickUp());
  EXPECT_FALSE(p->renderer_Shadow().enabled);

  scene.SetDarkMode(false);
  EXPECT_EQ(brick->textmesh().color, ColorSet_Common::Color_TextWhite());
  EXPECT_TRUE(brick->renderer_Shadow().enabled);
}

}  // namespace
}  // namespace zintara
