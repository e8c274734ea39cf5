// Once a volley runs, a step (sync, Box2D, poses, events with contact
// points) allocates nothing. Counted by replacing the global operator new
// for this test program; the count only runs inside a Counting scope.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "physics_scene.h"

namespace {
bool g_counting = false;
long g_allocations = 0;

void* Allocate(std::size_t size) {
  if (g_counting) ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace zintara::physics::testing {
namespace {

using engine::Vec2;

// Allocations made while it lives.
class Counting {
 public:
  Counting() {
    g_allocations = 0;
    g_counting = true;
  }
  ~Counting() { g_counting = false; }
  long allocations() const { return g_allocations; }
};

TEST(StepAllocation, ABouncingVolleyWithHandlersAllocatesNothingPerStep) {
  PhysicsScene scene;
  // A closed box of walls with a grid of bricks inside.
  scene.box({-27, 9}, {36, 36});
  scene.box({27, 9}, {36, 36});
  scene.box({0, 36}, {36, 36});
  scene.box({0, -18}, {36, 36});
  int brick_hits = 0, ball_hits = 0, points = 0;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 5; ++c)
      scene.box({-6.0f + 3.0f * c, 6.0f + 2.5f * r}, {2.9f, 1.9f}, kLayerBrick).on_collision_enter =
          [&brick_hits](const Collision&) { ++brick_hits; };
  std::vector<Body*> balls;
  for (int i = 0; i < 40; ++i) {
    Body& b = scene.ball({-8.0f + 0.4f * static_cast<float>(i), 1}, {7, 15.6f});
    b.on_collision_enter = [&ball_hits, &points](const Collision& c) {
      ++ball_hits;
      points += static_cast<int>(c.contact_points.size());
    };
    balls.push_back(&b);
  }
  // Pooled pieces standing by, and one kinematic marker game code moves.
  for (int i = 0; i < 100; ++i) {
    Body& piece = scene.ball({0, -5}, {});
    piece.node().set_active(false);
  }
  Body& marker = scene.ball({0, 3}, {});
  marker.set_kinematic(true);

  auto step = [&](int i) {
    marker.node().set_position(Vec2{static_cast<float>(i % 7), 3});
    balls[static_cast<std::size_t>(i) % balls.size()]->set_velocity({-7, 15.6f});
    scene.world.step(kDt);
  };
  for (int i = 0; i < 240; ++i) step(i);  // the lists reach their working size

  const int hits_before = brick_hits;
  Counting counting;
  for (int i = 240; i < 840; ++i) step(i);
  EXPECT_EQ(counting.allocations(), 0);
  EXPECT_GT(brick_hits - hits_before, 50) << "the steps measured were busy";
  EXPECT_GE(points, ball_hits);
}

}  // namespace
}  // namespace zintara::physics::testing
