#include <gtest/gtest.h>

#include "engine/node.h"

namespace zintara::engine {
namespace {

struct Probe : Component {
  std::vector<bool> changes;
  void on_active_changed(bool active) override { changes.push_back(active); }
};

void expect_near(Vec2 a, Vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5);
  EXPECT_NEAR(a.y, b.y, 1e-5);
}

TEST(Node, WorldTransformComposesParents) {
  Node root;
  Node& parent = root.create_child("parent");
  parent.set_local_position(Vec3{10, 0, 1});
  parent.set_local_rotation(90);
  parent.set_local_scale(2);
  Node& child = parent.create_child("child");
  child.set_local_position(Vec3{1, 0, 2});
  expect_near(child.position().xy(), {10, 2});
  EXPECT_FLOAT_EQ(child.world_z(), 3);
  EXPECT_NEAR(child.rotation(), 90, 1e-4);

  child.set_position(Vec2{10, 4});  // world write goes through the parent
  expect_near(child.local_position().xy(), {2, 0});
  child.set_rotation(45);
  EXPECT_NEAR(child.local_rotation(), -45, 1e-4);
}

TEST(Node, ActiveInHierarchyFollowsParentsAndNotifiesOnlyOnChange) {
  Node root;
  Node& a = root.create_child("a");
  Node& b = a.create_child("b");
  auto& probe = b.add_component<Probe>();
  a.set_active(false);
  EXPECT_FALSE(b.active_in_hierarchy());
  EXPECT_TRUE(b.active_self());
  b.set_active(false);  // already hidden by its parent: no change
  a.set_active(true);   // b still off itself
  b.set_active(true);
  EXPECT_EQ(probe.changes, (std::vector<bool>{false, true}));
}

TEST(Node, ReparentingMovesOwnershipKeepsLocalAndUpdatesActive) {
  Node root;
  Node& pool = root.create_child("pool");
  pool.set_active(false);
  Node& user = root.create_child("user");
  Node& obj = user.create_child("obj");
  obj.set_local_position(Vec3{1, 2, 0});
  auto& probe = obj.add_component<Probe>();
  obj.set_parent(&pool);
  EXPECT_EQ(obj.parent(), &pool);
  EXPECT_EQ(user.child_count(), 0u);
  EXPECT_EQ(pool.find("obj"), &obj);
  EXPECT_FALSE(obj.active_in_hierarchy());
  EXPECT_EQ(probe.changes, (std::vector<bool>{false}));
  EXPECT_EQ(obj.local_position(), (Vec3{1, 2, 0}));

  obj.set_parent(&obj.create_child("inner"));  // a cycle is refused
  EXPECT_EQ(obj.parent(), &pool);
  obj.destroy();
  EXPECT_EQ(pool.child_count(), 0u);
}

TEST(Node, WalkActiveSkipsInactiveSubtrees) {
  Node root;
  root.create_child("on").create_child("deep");
  root.create_child("off").set_active(false);
  root.find("off")->create_child("hidden");
  std::vector<std::string> seen;
  root.walk_active([&](const Node& n, const Affine2&, float) { seen.push_back(n.name()); });
  EXPECT_EQ(seen, (std::vector<std::string>{"", "on", "deep"}));
}

}  // namespace
}  // namespace zintara::engine
