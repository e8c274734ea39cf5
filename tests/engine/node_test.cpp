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

// A listener that reads its node's matrices while it hears of a move.
struct Reader : Component {
  int changes = 0;
  Affine2 seen_up{}, seen_down{};
  void on_transform_changed() override {
    ++changes;
    seen_up = node().world_matrix();
    seen_down = node().world_from_root();
  }
};

// Nodes below a move skip the event when nothing there keeps a matrix or
// listens: whichever nodes kept their matrices before a change (some, all,
// none, only deep ones), every node's kept matrices and origin equal fresh
// products after it, and a listener reading its own during the event sees
// the new ones.
TEST(Node, KeptMatricesStayExactWhicheverNodesKeptThemBeforeAChange) {
  Node root;
  Node& a = root.create_child("a");
  Node& b = a.create_child("b");
  Node& c = b.create_child("c");
  Node& d = a.create_child("d");
  Node& other = root.create_child("other");
  Node& e = other.create_child("e");
  Node& f = e.create_child("f");
  auto& reader = d.add_component<Reader>();
  d.add_component<DiscRenderer>();
  b.set_local_position(Vec3{0.5f, 0.25f, 1});
  e.set_local_rotation(-12);
  f.set_local_position(Vec3{1.5f, -2.5f, 0});
  Node* const all[] = {&root, &a, &b, &c, &d, &other, &e, &f};
  struct Step {
    const char* name;
    std::vector<Node*> read;  // kept before the change
    std::function<void()> change;
  };
  const Step steps[] = {
      {"a deep node kept, its grandparent moves",
       {&c},
       [&] {
         a.set_local_position(Vec3{1, 2, 3});
       }},
      {"only the root kept, a leaf moves", {&root}, [&] { c.set_local_rotation(40); }},
      {"all kept, the root turns", {all, all + 8}, [&] { root.set_local_rotation(30); }},
      {"none kept, the root scales",
       {},
       [&] {
         root.set_local_scale(Vec3{2, 0.5f, 1});
       }},
      {"a leaf kept twice over, its parent moves twice",
       {&c, &c},
       [&] {
         b.set_local_position(Vec3{-1, 0, 0});
         b.set_local_position(Vec3{-2, 0, 0});
       }},
      {"a kept branch moves under a node that kept nothing", {&b, &c}, [&] { b.set_parent(&f); }},
      {"then that node's parent turns", {&c}, [&] { e.set_local_rotation(75); }},
      {"the listener's branch moves",
       {&f},
       [&] {
         a.set_local_scale(Vec3{1.25f, 1.25f, 1});
       }},
      {"a world write on a kept leaf",
       {&c, &f},
       [&] {
         c.set_position(Vec3{3, 3, 3});
       }},
      {"the branch moves back, nothing kept", {}, [&] { b.set_parent(&a); }},
      {"then its old parent moves",
       {&c},
       [&] {
         f.set_local_position(Vec3{9, 9, 0});
       }},
      {"and its new one",
       {&c},
       [&] {
         a.set_local_position(Vec3{0, -4, 0});
       }},
  };
  int events = 0;
  for (const Step& step : steps) {
    for (Node* n : step.read) {
      (void)n->world_matrix();
      (void)n->world_from_root();
    }
    step.change();
    for (const Node* n : all) {
      const std::string where = std::string(step.name) + ", node " + n->name();
      expect_same(n->world_matrix(), product_upwards(*n), where);
      expect_same(n->world_from_root(), product_downwards(*n), where);
      const Affine2 down = product_downwards(*n);
      EXPECT_EQ(n->origin_from_root(), (Vec2{down.tx, down.ty})) << where;
    }
    if (reader.changes > events) {
      expect_same(reader.seen_up, product_upwards(d),
                  std::string(step.name) + ", read in the event");
      expect_same(reader.seen_down, product_downwards(d),
                  std::string(step.name) + ", read in the event");
      events = reader.changes;
    }
  }
  EXPECT_EQ(reader.changes, 5);  // a moved twice and scaled once, the root turned and scaled
}

// Told of a new parent (or of a new active state on the way), a component
// reads its matrices through the new parent, not the ones kept under the old.
TEST(Node, ComponentsToldOfAReparentReadTheNewMatrices) {
  struct Mover : Component {
    std::vector<Affine2> seen;
    void on_hierarchy_changed() override { seen.push_back(node().world_matrix()); }
    void on_active_changed(bool) override { seen.push_back(node().world_from_root()); }
  };
  Node root;
  Node& from = root.create_child("from");
  from.set_local_position(Vec3{5, 0, 0});
  from.set_active(false);
  Node& to = root.create_child("to");
  to.set_local_rotation(90);
  Node& node = from.create_child("node");
  node.set_local_position(Vec3{1, 0, 0});
  auto& mover = node.add_component<Mover>();
  (void)node.world_matrix();
  (void)node.world_from_root();
  mover.seen.clear();
  node.set_parent(&to);
  ASSERT_EQ(mover.seen.size(), 2u);  // active, then the new hierarchy
  expect_same(mover.seen[0], product_downwards(node), "told it is active");
  expect_same(mover.seen[1], product_upwards(node), "told of its new parent");
}

// The origin of a node nobody keeps a matrix for, read straight after a
// move: the very numbers the walk's product places it at.
TEST(Node, OriginFromRootIsTheWalksTranslation) {
  Node root;
  Node& arm = root.create_child("arm");
  arm.set_local_rotation(33);
  arm.set_local_scale(Vec3{1.1f, 0.9f, 1});
  Node& hand = arm.create_child("hand");
  for (int i = 0; i < 5; ++i) {
    hand.set_local_position(Vec3{0.37f * i, -1.3f + i, 0.02f});
    arm.set_local_position(Vec3{-0.11f * i, 0.7f, 0});
    const Vec2 origin = hand.origin_from_root();
    root.walk_active([&](const Node& n, const Affine2& m, float) {
      if (&n == &hand) {
        EXPECT_EQ(origin, (Vec2{m.tx, m.ty})) << i;
      }
    });
  }
}

// Transform events reach every listener at or below the moved node, and no
// one else: listeners under branches that neither listen nor keep a matrix,
// added after such a branch was skipped, moved in or out, or destroyed.
TEST(Node, TransformEventsReachExactlyTheListenersAtOrBelowTheMove) {
  struct Listener : Component {
    int changes = 0;
    void on_transform_changed() override { ++changes; }
  };
  struct Quiet : Component {};  // hears nothing: it does not override the event
  Node root;
  Node& field = root.create_child("field");
  Node& ball = field.create_child("ball");
  ball.add_component<Quiet>();
  auto& at_ball = ball.add_component<Listener>();
  Node& trail = ball.create_child("trail");
  trail.add_component<DiscRenderer>();
  Node& deep = trail.create_child("deep");
  Node& spare = root.create_child("spare");
  spare.add_component<Quiet>();
  auto& at_spare = spare.add_component<Listener>();
  Listener* at_deep = nullptr;
  Listener* at_late = nullptr;
  Node* late = nullptr;
  struct Case {
    const char* what;
    std::function<void()> change;
    std::vector<int> counts;  // ball, spare, deep, late (-1: none there)
  };
  auto counts = [&] {
    return std::vector<int>{at_ball.changes, at_spare.changes, at_deep ? at_deep->changes : -1,
                            at_late ? at_late->changes : -1};
  };
  const Case cases[] = {
      {"the ball moves",
       [&] {
         ball.set_local_position(Vec3{1, 0, 0});
       },
       {1, 0, -1, -1}},
      {"the field moves",
       [&] {
         field.set_local_position(Vec3{0, 1, 0});
       },
       {2, 0, -1, -1}},
      {"a listener deep under the trail, then the field turns",
       [&] {
         at_deep = &deep.add_component<Listener>();
         field.set_local_rotation(10);
       },
       {3, 0, 1, -1}},
      {"the trail itself moves",
       [&] {
         trail.set_local_position(Vec3{0, 0, 1});
       },
       {3, 0, 2, -1}},
      {"a new branch with a listener under the quiet spare, the spare moves",
       [&] {
         late = &spare.create_child("late");
         at_late = &late->add_component<Listener>();
         spare.set_local_scale(2);
       },
       {3, 1, 2, 1}},
      {"the late branch moves under the ball (an event of its own), then the ball moves",
       [&] {
         late->set_parent(&ball);
         ball.set_local_position(Vec3{2, 0, 0});
       },
       {4, 1, 3, 3}},
      {"the spare moves: nothing of the late branch there any more",
       [&] {
         spare.set_local_position(Vec3{5, 5, 0});
       },
       {4, 2, 3, 3}},
      {"the deep node is destroyed, the ball moves",
       [&] {
         deep.destroy();
         at_deep = nullptr;
         ball.set_local_position(Vec3{3, 0, 0});
       },
       {5, 2, -1, 4}},
      {"the root moves",
       [&] {
         root.set_local_position(Vec3{0, 0, 2});
       },
       {6, 3, -1, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    EXPECT_EQ(counts(), c.counts);
  }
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
