// Components join the engine's lists when they come into its scene and
// leave when they go; the engine never searches the scene for them. These
// cases change the scene in the middle of a frame (from a frame listener,
// before the late phase that advances trails and particles).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/renderers.h"
#include "fake_backend.h"

namespace zintara::engine {
namespace {

// Counts the frames the engine moved it on.
struct Advanced : Renderer {
  // Points at the counter of the owning Scene and is set by Scene::add. advance() dereferences it
  // without a check, so an Advanced made any other way must set it before a frame runs.
  int* advances = nullptr;
  void emit(DrawList&, const Affine2&) const override {}
  bool engine_advanced() const override { return true; }
  bool wants_advance() const override { return true; }
  void advance(float) override { ++*advances; }
};

// Members are destroyed in reverse order: the listener handle goes first, outside before the
// engine, and the engine last. Keep that in mind when adding members that refer to one another.
struct Scene {
  Engine engine{std::make_unique<testing::FakeBackend>(), 1};
  Node outside{"outside"};  // a root of its own, not the engine's scene
  int advances = 0;
  std::function<void(int frame)> change;  // runs in the frame phase
  int frame = 0;
  // Captures this, so a Scene must stay where it was built. The frame number passed to change
  // starts at 0 and goes up after the call, matching the index in the list run4 returns.
  ListenerHandle step = engine.add_frame_listener([this] {
    if (change) change(frame);
    ++frame;
  });

  // Gives the renderer a node of its own named "renderer", which the cases later look up by that
  // name. The renderers of one Scene share one counter, so two active ones add 2 per frame.
  Advanced& add(Node& parent) {
    auto& r = parent.create_child("renderer").add_component<Advanced>();
    r.advances = &advances;
    return r;
  }
  // Advances seen in each of four frames.
  std::vector<int> run4() {
    std::vector<int> per_frame;
    for (int i = 0; i < 4; ++i) {
      // The counter only grows, so the difference from this snapshot gives the frame's own
      // advances, including the effect of a change made by the listener in that same frame.
      int before = advances;
      engine.run_frame();
      per_frame.push_back(advances - before);
    }
    return per_frame;
  }
};

// Each case gets a fresh Scene and edits it by frame number; per_frame holds the advances expected
// in frames 0 to 3. A 0 shows the renderer was off the list, a 2 would show it was on it twice.
TEST(SceneRegistration, AdvancedRenderersMoveOnExactlyWhileInTheSceneAndActive) {
  struct Case {
    const char* what;
    std::function<void(Scene&, int frame)> change;
    std::vector<int> per_frame;
  };
  const Case cases[] = {
      {"added mid-frame: moves on that frame",
       [](Scene& s, int f) {
         if (f == 1) s.add(s.engine.scene());
       },
       {0, 1, 1, 1}},
      {"disabled mid-frame, re-enabled two frames later",
       [](Scene& s, int f) {
         if (f == 0) s.add(s.engine.scene());
         // Looked up after the add, so the node already exists in frame 0.
         Node* n = s.engine.scene().find("renderer");
         if (f == 1) n->set_active(false);
         if (f == 3) n->set_active(true);
       },
       {1, 0, 0, 1}},
      {"parent disabled, then the renderer destroyed while hidden",
       [](Scene& s, int f) {
         if (f == 0) s.add(s.engine.scene().create_child("parent"));
         Node* parent = s.engine.scene().find("parent");
         if (f == 1) parent->set_active(false);
         // The renderer goes while its parent is inactive. Showing the parent again in frame 3
         // must not bring it back, hence the last 0.
         if (f == 2) parent->find("renderer")->destroy();
         if (f == 3) parent->set_active(true);
       },
       {1, 0, 0, 0}},
      {"destroyed mid-frame",
       [](Scene& s, int f) {
         if (f == 0) s.add(s.engine.scene());
         if (f == 2) s.engine.scene().find("renderer")->destroy();
       },
       {1, 1, 0, 0}},
      {"outside the scene, moved in, moved out again",
       [](Scene& s, int f) {
         if (f == 0) s.add(s.outside.create_child("holder"));
         // The holder changes roots in frame 1, so the lookup has to follow it. In frame 2 the
         // result goes unused.
         Node* holder = f < 3 ? s.outside.find("holder") : s.engine.scene().find("holder");
         if (f == 1) holder->set_parent(&s.engine.scene());
         if (f == 3) holder->set_parent(&s.outside);
       },
       {0, 1, 1, 0}},
      {"added under a hidden parent, shown two frames later",
       [](Scene& s, int f) {
         if (f == 0) {
           Node& parent = s.engine.scene().create_child("parent");
           // Hidden before the renderer is added, so the add itself must not register it; that has
           // to wait for frame 2.
           parent.set_active(false);
           s.add(parent);
         }
         if (f == 2) s.engine.scene().find("parent")->set_active(true);
       },
       {0, 0, 1, 1}},
      {"moved out of a hidden branch into a shown one, then hidden itself",
       [](Scene& s, int f) {
         if (f == 0) {
           s.engine.scene().create_child("hidden").set_active(false);
           s.engine.scene().create_child("shown");
           s.add(*s.engine.scene().find("hidden"));
         }
         Node* hidden = s.engine.scene().find("hidden");
         Node* shown = s.engine.scene().find("shown");
         // No active flag changes here: the renderer starts to advance only because its new parent
         // is active.
         if (f == 1) hidden->find("renderer")->set_parent(shown);
         if (f == 3) shown->find("renderer")->set_active(false);
       },
       {0, 1, 1, 0}},
      {"moved in from outside under a hidden parent",
       [](Scene& s, int f) {
         if (f == 0) {
           s.engine.scene().create_child("hidden").set_active(false);
           s.add(s.outside.create_child("holder"));
         }
         Node* hidden = s.engine.scene().find("hidden");
         // Entering the scene is not enough under an inactive parent; the count starts when that
         // parent is shown in frame 2.
         if (f == 1) s.outside.find("holder")->set_parent(hidden);
         if (f == 2) hidden->set_active(true);
       },
       {0, 0, 1, 1}},
      {"moved within the scene: still once a frame",
       [](Scene& s, int f) {
         if (f == 0) {
           s.engine.scene().create_child("a");
           s.add(s.engine.scene().create_child("b"));
         }
         // A move inside the scene must neither drop the renderer nor list it twice, so the count
         // stays at 1 in the frame of the move as well.
         if (f == 1) s.engine.scene().find("b")->set_parent(s.engine.scene().find("a"));
       },
       {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.change = [&](int f) { c.change(s, f); };
    EXPECT_EQ(s.run4(), c.per_frame);
  }
}

// The engine hands a trail no matrix: it places its points at its node's
// world position itself, through a moved and turned parent.
TEST(SceneRegistration, AnAdvancedTrailFollowsItsNodeInTheWorld) {
  Scene s;
  Node& parent = s.engine.scene().create_child("parent");
  // The quarter turn takes local (1, 0) to (0, 1), which the offset (2, 3) puts at (2, 4). The
  // second local position (1, 1) turns to (-1, 1) and lands at (1, 4). These are the tail and head
  // expected below.
  parent.set_local_position(Vec3{2, 3, 0});
  parent.set_local_rotation(90);
  Node& node = parent.create_child("trail");
  auto& trail = node.add_component<TrailRenderer>();
  trail.time = 10;
  trail.width = trail.end_width = 0.5f;
  node.set_local_position(Vec3{1, 0, 0});
  s.engine.run_frame();
  node.set_local_position(Vec3{1, 1, 0});
  s.engine.run_frame();
  ASSERT_EQ(trail.point_count(), 2u);
  DrawList list;
  list.begin(nullptr, 32);
  trail.emit(list, {});
  const auto& v = list.vertices();
  ASSERT_EQ(v.size(), 4u);  // a left and a right vertex per point, tail first
  // The middle of a left and right pair gives back the trail point, whatever the width.
  const Vec2 tail = (v[0].position + v[1].position) * 0.5f;
  const Vec2 head = (v[2].position + v[3].position) * 0.5f;
  EXPECT_NEAR(tail.x, 2, 1e-5f);
  EXPECT_NEAR(tail.y, 4, 1e-5f);
  EXPECT_NEAR(head.x, 1, 1e-5f);
  EXPECT_NEAR(head.y, 4, 1e-5f);
}

TEST(SceneRegistration, OnlyRenderersActiveInTheSceneAreOnTheEnginesList) {
  Scene s;
  Node& parent = s.engine.scene().create_child("parent");
  // The three nodes share one name, so the test reaches them by child index.
  for (int i = 0; i < 3; ++i) s.add(parent);
  s.add(s.engine.scene());
  EXPECT_EQ(s.engine.advancing_count(), 4u);
  parent.set_active(false);
  EXPECT_EQ(s.engine.advancing_count(), 1u);
  // Switched off while the parent is already off, so it must stay off the list when the parent
  // returns: two children and the one at the root make 3.
  parent.child(1)->set_active(false);
  parent.set_active(true);
  EXPECT_EQ(s.engine.advancing_count(), 3u);
  parent.child(1)->set_active(true);
  // Child 1 has just brought the count back to 4; the destroy must lower it to 3 without a frame
  // in between.
  parent.child(0)->destroy();
  EXPECT_EQ(s.engine.advancing_count(), 3u);
  EXPECT_EQ(s.run4(), (std::vector<int>{3, 3, 3, 3}));
}

// Only the renderer inside the engine's scene is counted; the one under outside never joins.
// Nothing is checked after the reset, so a pointer left behind would show only as a memory error.
TEST(SceneRegistration, TheEngineGoingFirstLeavesNoRendererOnItsList) {
  auto s = std::make_unique<Scene>();
  s->add(s->engine.scene());
  s->add(s->outside);
  EXPECT_EQ(s->engine.advancing_count(), 1u);
  s.reset();  // the scene and its renderers go with the engine (the sanitizer build checks it)
  SUCCEED();
}

}  // namespace
}  // namespace zintara::engine
