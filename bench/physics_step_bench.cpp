// The physics adapter's fixed step against a bare Box2D world holding the
// same bodies: 499 balls flying among bricks inside the three walls, re-aimed
// every step as the shooter does. Prints adapter time / bare time, measured
// in interleaved blocks after the Google Benchmark runs.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bare_world.h"
#include "engine/node.h"
#include "physics/body.h"
#include "physics/collider.h"
#include "physics/world.h"

namespace {

using zintara::engine::Vec2;
namespace physics = zintara::physics;
namespace bench = zintara::bench;

constexpr int kBalls = 499;
constexpr float kRadius = bench::kBallRadius;
// In units per second: at 1/60 s a step a ball moves 0.6 units, further than its own 0.36 radius.
constexpr float kSpeed = 36.0f;
constexpr float kDt = bench::kDt;
constexpr int kColumns = bench::kColumns, kRows = bench::kRows;

using Box = bench::Box;
Vec2 cell_centre(int c, int r) {
  return bench::CellCentre(c, r);
}
bool cell_filled(int c, int r) {
  return bench::CellFilled(c, r);
}
std::vector<Box> walls() {
  return bench::Walls();
}
std::vector<Box> bricks() {
  return bench::Bricks(0, kRows);
}

struct BallStart {
  Vec2 position, velocity;
};

// The same balls for both worlds: in empty cells, flying at kSpeed.
const std::vector<BallStart>& ball_starts() {
  // Built once, on the first call, and then shared, so both worlds start from identical balls. The
  // fixed seed repeats the field from run to run with the same standard library; another library
  // may draw other values from the distributions.
  static const std::vector<BallStart> starts = [] {
    std::vector<Vec2> empty;
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c)
        if (!cell_filled(c, r)) empty.push_back(cell_centre(c, r));
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<std::size_t> pick(0, empty.size() - 1);
    // The offsets keep a ball clear of everything around its empty cell. Sideways it reaches 1.0 +
    // 0.36 = 1.36 from the cell's centre, while the nearest brick face is 3 - 1.45 = 1.55 away and
    // a wall 1.5. Upwards it reaches 0.86, against 1.05 to a brick and 1 to the top wall. Larger
    // offsets could start a ball inside a box.
    std::uniform_real_distribution<float> dx(-1.0f, 1.0f), dy(-0.5f, 0.5f), turn(10, 170);
    std::vector<BallStart> out;
    for (int i = 0; i < kBalls; ++i) {
      Vec2 at = empty[pick(rng)] + Vec2{dx(rng), dy(rng)};
      // Even balls head up at 10 to 170 degrees, odd ones down at 190 to 350, so no ball starts in
      // the near-horizontal bands that Steer would clamp.
      float deg = turn(rng) + (i % 2 ? 180.0f : 0.0f);
      float rad = deg * zintara::engine::kDeg2Rad;
      out.push_back({at, Vec2{std::cos(rad), std::sin(rad)} * kSpeed});
    }
    return out;
  }();
  return starts;
}

// The shooter's steering; below the launch line the ball turns back up (a relaunch).
Vec2 steer(Vec2 v, float y) {
  Vec2 out = bench::Steer(v, kSpeed);
  // Only a falling ball is flipped; one already climbing from below the line keeps its course. The
  // flip leaves the speed unchanged. bench::BareStress::FixedStep applies the same rule, so a
  // change here belongs there too.
  if (y < bench::kLaunchLine && out.y < 0) out.y = -out.y;
  return out;
}

// The game's side: walls, bricks and balls as the play field makes them.
struct AdapterStress {
  physics::World world;  // outlives the nodes' components
  zintara::engine::Node root{"Field"};
  std::vector<physics::Body*> balls;
  // Collisions begun, added up by the balls' colliders; the counterpart of BareWorld::contacts().
  long hits = 0;

  AdapterStress() {
    for (const Box& b : walls()) {
      auto& n = root.create_child("Wall");
      n.set_position(b.centre);
      n.add_component<physics::BoxCollider>(world, b.size).set_layer(physics::kLayerStage);
    }
    for (const Box& b : bricks()) {
      auto& n = root.create_child("Brick");
      n.set_position(b.centre);
      auto& c = n.add_component<physics::BoxCollider>(world, b.size);
      c.set_layer(physics::kLayerBrick);
    }
    for (const BallStart& s : ball_starts()) {
      auto& n = root.create_child("Ball");
      n.set_position(s.position);
      auto& body = n.add_component<physics::Body>(world, physics::BodyType::Dynamic);
      // Matches `.bullets = true` on the bare side; if the two differed, the ratio would compare
      // different collision work.
      body.set_bullet(true);
      body.set_velocity(s.velocity);
      auto& c = n.add_component<physics::CircleCollider>(world, kRadius);
      c.set_layer(physics::kLayerBall);
      // The callback holds `this`, so the object must stay at the address where it was built.
      c.on_collision_enter = [this](const physics::Collision&) { ++hits; };
      balls.push_back(&body);
    }
    world.step(kDt);  // creates the Box2D side
  }
  void Step() {
    // Steering comes before the step, in the same order as on the bare side.
    for (physics::Body* b : balls) b->set_velocity(steer(b->velocity(), b->node().position().y));
    world.step(kDt);
  }
};

// The baseline: the same bodies in a bare Box2D world.
struct BareStress {
  // Must be declared before `stress`, whose constructor launches the balls into this world and
  // takes one step, just as AdapterStress ends its own constructor with one.
  bench::BareWorld world{{.bricks = bricks(), .balls = kBalls, .bullets = true}};
  bench::BareStress stress{world, Starts(), kSpeed};

  static std::vector<bench::BareStress::Start> Starts() {
    std::vector<bench::BareStress::Start> out;
    for (const BallStart& s : ball_starts()) out.push_back({s.position, s.velocity});
    return out;
  }
  void Step() { stress.FixedStep(); }
};

void BM_AdapterStep(benchmark::State& state) {
  AdapterStress game;
  // Leaves out the hits of the step taken in the constructor, which is not timed.
  const long before = game.hits;
  long steps = 0;
  for (auto _ : state) {
    game.Step();
    ++steps;
  }
  state.counters["hits_per_step"] =
      static_cast<double>(game.hits - before) / static_cast<double>(steps);
}

void BM_BareBox2dStep(benchmark::State& state) {
  BareStress bare;
  const long before = bare.world.contacts();
  long steps = 0;
  for (auto _ : state) {
    bare.Step();
    ++steps;
  }
  // To be read beside the same counter of BM_AdapterStep: if they lie far apart, the two worlds
  // are not doing the same collision work and their times compare poorly.
  state.counters["hits_per_step"] =
      static_cast<double>(bare.world.contacts() - before) / static_cast<double>(steps);
}

BENCHMARK(BM_BareBox2dStep)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_AdapterStep)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Both, interleaved in blocks, so machine noise falls on both alike.
void PrintSideBySide() {
  using Clock = std::chrono::steady_clock;
  AdapterStress game;
  BareStress bare;
  // 20 blocks of 20 steps give 400 steps a side, with the sides changing places every 20 steps.
  constexpr int kBlocks = 20, kBlockSteps = 20;
  double game_s = 0, bare_s = 0;
  for (int block = 0; block < kBlocks; ++block) {
    auto t0 = Clock::now();
    for (int i = 0; i < kBlockSteps; ++i) game.Step();
    auto t1 = Clock::now();
    game_s += std::chrono::duration<double>(t1 - t0).count();
    t0 = Clock::now();
    for (int i = 0; i < kBlockSteps; ++i) bare.Step();
    t1 = Clock::now();
    bare_s += std::chrono::duration<double>(t1 - t0).count();
  }
  const double steps = kBlocks * kBlockSteps;
  // The bare world holds 3 walls, 32 bricks and 499 balls, 534 bodies in all. An adapter count far
  // from that means the ratio does not compare like with like.
  std::printf(
      "\n%d balls in flight among %zu bricks, side by side over %d steps each "
      "(bodies in Box2D: adapter %d, bare %d):\n",
      kBalls, bricks().size(), kBlocks * kBlockSteps, game.world.box2d_body_count(),
      bare.world.body_count());
  std::printf("  adapter step %8.1f us\n  bare Box2D   %8.1f us\n", 1e6 * game_s / steps,
              1e6 * bare_s / steps);
  std::printf("  ratio adapter / bare %.3f (goal: at most 1.1)\n", game_s / bare_s);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  // Runs whatever --benchmark_filter selected, as it is not a registered benchmark.
  PrintSideBySide();
  benchmark::Shutdown();
  return 0;
}
