/*
 * Exercises the object pool through its static calls, with small component types in place of real
 * pooled ones. The fixture registers one template per type and then calls Initialize, which makes
 * the stand-by objects as inactive children of the pool's node. GetObject moves an object under
 * the caller's node with its transform reset, and PutObject brings it back. Counters inside the
 * templates tell a newly made object from a reused one. The static calls go through
 * ObjectPool::_instance, so a pool must exist and be initialized before they give anything.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "data/object_pool_imp.h"
#include "engine/node.h"

namespace zintara {
namespace {

// Stand-ins for the game's pooled classes.
struct TestBall : engine::Component {};
struct TestPickUp : engine::Component {};
struct TestBrick : engine::Component {};
struct TestDebris : engine::Component {};
// Never given to SetTemplates, so it stands for a type the pool does not know.
struct NotPooled : engine::Component {};

class ObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pool_node = &scene.create_child("ObjectPool");
    pool = &pool_node->add_component<ObjectPool_Imp>();
    // Templates come before Initialize here because that call does the filling. Each template has
    // its own counter, so a test can see which type was made and how often.
    pool->SetTemplates<TestBall, TestPickUp, TestBrick, TestDebris>(
        counting<TestBall>(balls_made), counting<TestPickUp>(pick_ups_made),
        counting<TestBrick>(bricks_made), counting<TestDebris>(debris_made));
    pool->Initialize();
  }

  // The factory keeps a reference to the counter, so the counter must live as long as the pool can
  // still make objects. The fixture's members serve for that.
  template <class T>
  PoolTemplate<T> counting(int& made) {
    return [&made](engine::Node& parent) -> T& {
      ++made;
      auto& n = parent.create_child("pooled");
      // With a template at the origin, the later checks for a zero position would pass even if
      // GetObject reset nothing.
      n.set_local_position(engine::Vec3{5, 6, 7});  // a template that is not at rest
      return n.add_component<T>();
    };
  }

  engine::Node scene{"Scene"};
  engine::Node* pool_node = nullptr;
  ObjectPool_Imp* pool = nullptr;
  int balls_made = 0, pick_ups_made = 0, bricks_made = 0, debris_made = 0;
};

TEST_F(ObjectPoolTest, StartsFilledWithInactiveObjectsUnderItsNode) {
  EXPECT_EQ(ObjectPool::_instance, pool);
  EXPECT_EQ(balls_made, ObjectPool_Imp::kPrefillBall);
  EXPECT_EQ(pick_ups_made, ObjectPool_Imp::kPrefillBallPickUp);
  EXPECT_EQ(bricks_made, ObjectPool_Imp::kPrefillBrick);
  EXPECT_EQ(debris_made, ObjectPool_Imp::kPrefillBrickBreakEffect);
  EXPECT_EQ(ObjectPool::StandByCount<TestBall>(), 100u);
  EXPECT_EQ(ObjectPool::StandByCount<TestPickUp>(), 10u);
  EXPECT_EQ(ObjectPool::StandByCount<TestBrick>(), 60u);
  EXPECT_EQ(ObjectPool::StandByCount<TestDebris>(), 300u);
  // The four fills together: 100 + 10 + 60 + 300 = 470, all direct children of the pool's node.
  EXPECT_EQ(pool_node->child_count(), 470u);
  for (const auto& child : pool_node->children()) EXPECT_FALSE(child->active_self());

  pool->Initialize();  // a second call does not fill again
  EXPECT_EQ(balls_made, 100);
  EXPECT_EQ(ObjectPool::StandByCount<TestBall>(), 100u);
}

TEST_F(ObjectPoolTest, TakingOneMoreThanTheFillMakesExactlyOneNewObject) {
  engine::Node& shooter = scene.create_child("Shooter");
  std::vector<TestBall*> taken;
  // The first 100 calls empty the stand-by list, and the 101st has to use the template.
  for (int i = 0; i < 101; ++i) {
    TestBall* ball = ObjectPool::GetObject<TestBall>(shooter);
    ASSERT_NE(ball, nullptr);
    taken.push_back(ball);
  }
  EXPECT_EQ(balls_made, 101);
  EXPECT_EQ(ObjectPool::StandByCount<TestBall>(), 0u);
  EXPECT_EQ(shooter.child_count(), 101u);

  // The fill count is a starting size and not a limit: all 101 are kept, one more than at the
  // start.
  ObjectPool::PutObjectList(taken);
  EXPECT_EQ(ObjectPool::StandByCount<TestBall>(), 101u);
  EXPECT_EQ(shooter.child_count(), 0u);
  for (TestBall* ball : taken) {
    EXPECT_EQ(ball->node().parent(), pool_node);
    EXPECT_FALSE(ball->node().active_self());
  }

  // Taking them again reuses: nothing new is made.
  for (int i = 0; i < 101; ++i) ObjectPool::GetObject<TestBall>(shooter);
  EXPECT_EQ(balls_made, 101);
}

TEST_F(ObjectPoolTest, GetObjectParentsResetsTheTransformAndDeactivates) {
  engine::Node& field = scene.create_child("Field");
  field.set_local_position(engine::Vec3{100, 200, 0});

  std::vector<TestBrick*> bricks;
  // Takes the whole fill of 60, so that nothing stands by. The brick returned below is then the
  // only one the pool can hand out, and the test knows which object it will get.
  for (int i = 0; i < 60; ++i) bricks.push_back(ObjectPool::GetObject<TestBrick>(field));
  TestBrick* brick = bricks.front();
  ASSERT_NE(brick, nullptr);
  engine::Node& n = brick->node();
  EXPECT_EQ(n.parent(), &field);
  // Used and moved about, then returned (the only one standing by) and taken again.
  n.set_active(true);
  n.set_local_position(engine::Vec3{3, 4, 5});
  n.set_local_rotation(33);
  // Position, rotation and scale all differ from their rest values by now, so each reset below is
  // really tested.
  n.set_local_scale(engine::Vec3{2, 3, 4});
  ObjectPool::PutObject(brick);
  engine::Node& other = scene.create_child("Other");
  TestBrick* again = ObjectPool::GetObject<TestBrick>(other);
  // Fatal on failure, because the checks below read the first brick's node and mean nothing if
  // another object came back.
  ASSERT_EQ(again, brick);
  EXPECT_EQ(n.parent(), &other);
  EXPECT_EQ(n.local_scale(), (engine::Vec3{1, 1, 1}));
  EXPECT_EQ(n.local_rotation(), 0);
  EXPECT_EQ(n.local_position(), (engine::Vec3{0, 0, 0}));
  EXPECT_FALSE(n.active_self());
  EXPECT_EQ(bricks_made, 60);

  // A new object from the template is placed the same way.
  std::vector<TestPickUp*> pick_ups;
  // Ten come from the fill and the 11th from the template. Being the last one taken, back() is the
  // new object, which the template had placed at {5, 6, 7}.
  for (int i = 0; i < 11; ++i) pick_ups.push_back(ObjectPool::GetObject<TestPickUp>(field));
  EXPECT_EQ(pick_ups_made, 11);
  EXPECT_EQ(pick_ups.back()->node().local_position(), (engine::Vec3{0, 0, 0}));
  EXPECT_FALSE(pick_ups.back()->node().active_self());
  EXPECT_EQ(pick_ups.back()->node().parent(), &field);
}

TEST_F(ObjectPoolTest, ReturningTwiceKeepsOneEntry) {
  engine::Node& user = scene.create_child("User");
  TestDebris* piece = ObjectPool::GetObject<TestDebris>(user);
  ObjectPool::PutObject(piece);
  ObjectPool::PutObject(piece);
  // Covers both kinds of duplicate at once: a piece that already stands by, and the same piece
  // twice in one list. The count stays at 300: one taken, one accepted back, three returns
  // ignored.
  ObjectPool::PutObjectList(std::vector<TestDebris*>{piece, piece});
  EXPECT_EQ(ObjectPool::StandByCount<TestDebris>(), 300u);

  // The duplicate would have come back as a second, shared object.
  std::vector<TestDebris*> all;
  for (int i = 0; i < 300; ++i) all.push_back(ObjectPool::GetObject<TestDebris>(user));
  // Sorting puts equal pointers side by side, so adjacent_find reaches the end only if all 300 are
  // different objects.
  std::sort(all.begin(), all.end());
  EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
  EXPECT_EQ(debris_made, 300);
}

TEST_F(ObjectPoolTest, TypeWithoutTemplateGivesNone) {
  engine::Node& user = scene.create_child("User");
  EXPECT_FALSE(ObjectPool::HasTemplate<NotPooled>());
  EXPECT_EQ(ObjectPool::GetObject<NotPooled>(user), nullptr);
  // The refusal must also leave the caller's node untouched, with no empty child added.
  EXPECT_EQ(user.child_count(), 0u);
}

TEST_F(ObjectPoolTest, BadReturnsAreRefused) {
  // The type is spelled out because it cannot be deduced from nullptr.
  ObjectPool::PutObject<TestBall>(nullptr);
  EXPECT_EQ(ObjectPool::StandByCount<TestBall>(), 100u);

  // A root is owned outside the tree: the pool cannot take it.
  engine::Node root("Root");
  auto& stray = root.add_component<TestBall>();
  ObjectPool::PutObject(&stray);
  EXPECT_EQ(ObjectPool::StandByCount<TestBall>(), 100u);
  // The refused object stays where it was, still on its parentless node.
  EXPECT_EQ(stray.node().parent(), nullptr);
}

// Uses no fixture, so no template is registered: Initialize has nothing to fill and GetObject
// returns null, although an instance exists.
TEST(ObjectPoolWithoutTemplates, StaysEmptyAndGivesNone) {
  engine::Node scene("Scene");
  auto& pool = scene.create_child("ObjectPool").add_component<ObjectPool_Imp>();
  pool.Initialize();
  EXPECT_EQ(ObjectPool::GetObject<TestBall>(scene), nullptr);
  EXPECT_EQ(ObjectPool::StandByCount<TestBall>(), 0u);
}

TEST(ObjectPoolTemplates, EachTypeRegistersOnItsOwnBeforeOrAfterInitialize) {
  engine::Node scene("Scene");
  auto& pool = scene.create_child("ObjectPool").add_component<ObjectPool_Imp>();
  int bricks = 0, balls = 0;
  auto make = [](int& made) {
    // The return type is written as auto& because a plain auto would return the component by
    // value, and the pool needs a reference to the one in the tree.
    return [&made](engine::Node & parent) -> auto& {
      ++made;
      return parent.create_child("pooled").add_component<TestBrick>();
    };
  };
  pool.SetTemplate<TestBrick>(make(bricks), ObjectPool_Imp::kPrefillBrick);
  pool.Initialize();
  EXPECT_EQ(bricks, 60);
  EXPECT_FALSE(ObjectPool::HasTemplate<TestBall>());

  // A type that arrives later is registered and filled at once.
  pool.SetTemplate<TestBall>(
      [&balls](engine::Node& parent) -> TestBall& {
        ++balls;
        return parent.create_child("ball").add_component<TestBall>();
      },
      ObjectPool_Imp::kPrefillBall);
  // Initialize has already run, so these 100 must have been made by SetTemplate itself. The bricks
  // filled earlier stay at 60.
  EXPECT_EQ(balls, 100);
  EXPECT_EQ(ObjectPool::StandByCount<TestBall>(), 100u);
  EXPECT_EQ(ObjectPool::StandByCount<TestBrick>(), 60u);
}

// The pool is a component in the scene, so the end of the inner block destroys it along with the
// tree. The instance pointer must be cleared then, or the static calls after the block would reach
// a dead pool.
TEST(ObjectPoolLifetime, DestroyingThePoolClearsTheInstance) {
  {
    engine::Node scene("Scene");
    scene.create_child("ObjectPool").add_component<ObjectPool_Imp>().Initialize();
    EXPECT_NE(ObjectPool::_instance, nullptr);
  }
  EXPECT_EQ(ObjectPool::_instance, nullptr);
  engine::Node other("Other");
  EXPECT_EQ(ObjectPool::GetObject<TestBall>(other), nullptr);
  ObjectPool::PutObject<TestBall>(nullptr);  // no pool: ignored, no crash
}

}  // namespace
}  // namespace zintara
