#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/renderers.h"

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

// The products the kept matrices must equal bit for bit: from the node up
// (world_matrix) and from the root down (the order walk_active multiplies in).
Affine2 product_upwards(const Node& n) {
  Affine2 m = n.local_matrix();
  for (const Node* p = n.parent(); p; p = p->parent()) m = p->local_matrix() * m;
  return m;
}
Affine2 product_downwards(const Node& n) {
  std::vector<const Node*> chain;
  for (const Node* p = &n; p; p = p->parent()) chain.push_back(p);
  Affine2 m;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) m = m * (*it)->local_matrix();
  return m;
}
void expect_same(const Affine2& got, const Affine2& want, const std::string& step) {
  EXPECT_EQ(got.a, want.a) << step;
  EXPECT_EQ(got.b, want.b) << step;
  EXPECT_EQ(got.c, want.c) << step;
  EXPECT_EQ(got.d, want.d) << step;
  EXPECT_EQ(got.tx, want.tx) << step;
  EXPECT_EQ(got.ty, want.ty) << step;
}

// Every change at or above a node shows in its kept world matrices at once,
// though they were read (and kept) just before it.
TEST(Node, KeptWorldMatricesFollowEveryChangeAtOrAbove) {
  Node root;
  Node& a = root.create_child("a");
  Node& b = a.create_child("b");
  Node& c = b.create_child("c");
  Node& other = root.create_child("other");
  other.set_local_position(Vec3{-3.3f, 7.1f, 0.5f});
  other.set_local_rotation(33);
  struct Step {
    const char* name;
    std::function<void()> change;
  };
  const Vec3 moved{0.7f, -1.9f, 0.25f}, root_moved{0.1f, 0.3f, -2}, stretch{1.5f, 0.75f, 1};
  const Vec3 world_spot{4.4f, 1.3f, 0}, far{9, 9, 9};
  const Step steps[] = {
      {"nothing", [] {}},
      {"the node moves", [&] { c.set_local_position(moved); }},
      {"the parent turns", [&] { b.set_local_rotation(17.5f); }},
      {"the grandparent scales", [&] { a.set_local_scale(stretch); }},
      {"the root moves", [&] { root.set_local_position(root_moved); }},
      {"the parent moves elsewhere", [&] { b.set_parent(&other); }},
      {"the new grandparent turns", [&] { other.set_local_rotation(-71); }},
      {"a world write on the node", [&] { c.set_position(world_spot); }},
      {"a world turn of the parent", [&] { b.set_rotation(200); }},
      {"a sibling branch moves", [&] { a.set_local_position(far); }},
  };
  for (const Step& step : steps) {
    (void)c.world_matrix();
    (void)c.world_from_root();
    step.change();
    expect_same(c.world_matrix(), product_upwards(c), step.name);
    expect_same(c.world_from_root(), product_downwards(c), step.name);
    float z = 0;
    for (const Node* p = &c; p; p = p->parent()) z += p->local_position().z;
    EXPECT_FLOAT_EQ(c.world_z(), z) << step.name;
    EXPECT_EQ(c.position(), (Vec3{c.world_matrix().tx, c.world_matrix().ty, c.world_z()}))
        << step.name;
  }
  // The walk hands renderers the same matrix.
  root.walk_active([&](const Node& n, const Affine2& m, float) {
    expect_same(m, n.world_from_root(), "walk of " + n.name());
  });
}

// Components other than renderers hear of every move at or above their node;
// renderers read their matrix when used instead.
TEST(Node, TransformChangesReachComponentsBelowTheMove) {
  struct Listener : Component {
    int changes = 0;
    void on_transform_changed() override { ++changes; }
  };
  Node root;
  Node& parent = root.create_child("parent");
  Node& child = parent.create_child("child");
  child.add_component<DiscRenderer>();
  auto& below = child.add_component<Listener>();
  auto& above = parent.add_component<Listener>();
  parent.set_local_position(Vec3{1, 0, 0});
  child.set_local_rotation(10);
  root.set_local_scale(2);
  EXPECT_EQ(below.changes, 3);
  EXPECT_EQ(above.changes, 2);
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
