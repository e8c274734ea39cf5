// The physics adapter's fixed step against a bare Box2D world holding the
// same bodies: 499 balls flying among bricks inside the three walls, re-aimed
// every step as the shooter does. Prints adapter time / bare time.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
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
  static const std::vector<BallStart> starts = [] {
    std::vector<Vec2> empty;
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c)
        if (!cell_filled(c, r)) empty.push_back(cell_centre(c, r));
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<std::size_t> pick(0, empty.size() - 1);
    std::uniform_real_distribution<float> dx(-1.0f, 1.0f), dy(-0.5f, 0.5f), turn(10, 170);
    std::vector<BallStart> out;
    for (int i = 0; i < kBalls; ++i) {
      Vec2 at = empty[pick(rng)] + Vec2{dx(rng), dy(rng)};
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
  if (y < bench::kLaunchLine && out.y < 0) out.y = -out.y;
  return out;
}

void BM_AdapterStep(benchmark::State& state) {
  physics::World world;
  zintara::engine::Node root("Field");
  long hits = 0;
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
  std::vector<physics::Body*> balls;
  for (const BallStart& s : ball_starts()) {
    auto& n = root.create_child("Ball");
    n.set_position(s.position);
    auto& body = n.add_component<physics::Body>(world, physics::BodyType::Dynamic);
    body.set_bullet(true);
    body.set_velocity(s.velocity);
    auto& c = n.add_component<physics::CircleCollider>(world, kRadius);
    c.set_layer(physics::kLayerBall);
    c.on_collision_enter = [&hits](const physics::Collision&) { ++hits; };
    balls.push_back(&body);
  }
  world.step(kDt);  // creates the Box2D side

  long steps = 0;
  for (auto _ : state) {
    for (physics::Body* b : balls) b->set_velocity(steer(b->velocity(), b->node().position().y));
    world.step(kDt);
    ++steps;
  }
  state.counters["hits_per_step"] = static_cast<double>(hits) / static_cast<double>(steps);
}

void BM_BareBox2dStep(benchmark::State& state) {
  bench::BareWorld world({.bricks = bricks(), .balls = kBalls, .bullets = true});
  std::vector<bench::BareStress::Start> starts;
  for (const BallStart& s : ball_starts()) starts.push_back({s.position, s.velocity});
  bench::BareStress stress(world, starts, kSpeed);
  const long before = world.contacts();
  long steps = 0;
  for (auto _ : state) {
    stress.FixedStep();
    ++steps;
  }
  state.counters["hits_per_step"] =
      static_cast<double>(world.contacts() - before) / static_cast<double>(steps);
}

BENCHMARK(BM_BareBox2dStep)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_AdapterStep)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Keeps each run's mean time per step so the ratio can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> per_step;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0)
        per_step[r.run_name.function_name] =
            r.real_accumulated_time / static_cast<double>(r.iterations);
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto adapter = reporter.per_step.find("BM_AdapterStep");
  auto bare = reporter.per_step.find("BM_BareBox2dStep");
  if (adapter != reporter.per_step.end() && bare != reporter.per_step.end() && bare->second > 0)
    std::printf("adapter / bare Box2D step time: %.3f (%.1f us vs %.1f us per step)\n",
                adapter->second / bare->second, adapter->second * 1e6, bare->second * 1e6);
  benchmark::Shutdown();
  return 0;
}
