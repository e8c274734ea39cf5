// The physics adapter's fixed step against a bare Box2D world holding the
// same bodies: 499 balls flying among bricks inside the three walls, re-aimed
// every step as the shooter does. Prints adapter time / bare time.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/node.h"
#include "physics/body.h"
#include "physics/collider.h"
#include "physics/world.h"

namespace {

using zintara::engine::Vec2;
namespace physics = zintara::physics;

constexpr int kBalls = 499;
constexpr float kRadius = 0.36f;
constexpr float kSpeed = 36.0f;
constexpr float kDt = 1.0f / 60.0f;
constexpr float kBottomLine = 0.36f;
constexpr int kColumns = 6, kRows = 9;
constexpr Vec2 kBrickSize{2.9f, 1.9f};

struct Box {
  Vec2 centre, size;
};

Vec2 cell_centre(int c, int r) {
  return {-7.5f + 3.0f * c, 1.0f + 2.0f * r};
}
// About three cells in five hold a brick; the rest leave room to fly.
bool cell_filled(int c, int r) {
  return (c * 7 + r * 3) % 5 < 3;
}

std::vector<Box> walls() {
  // The stage at (0, 9): 36-unit squares whose inner faces are x = -9, x = 9, y = 18.
  return {{{-27, 9}, {36, 36}}, {{27, 9}, {36, 36}}, {{0, 36}, {36, 36}}};
}

std::vector<Box> bricks() {
  std::vector<Box> out;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c)
      if (cell_filled(c, r)) out.push_back({cell_centre(c, r), kBrickSize});
  return out;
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

// The shooter's steering: keep the angle off the horizontal, re-impose the
// speed; below the launch line the ball turns back up (a relaunch).
Vec2 steer(Vec2 v, float y) {
  float deg = std::fmod(std::atan2(v.y, v.x) * zintara::engine::kRad2Deg + 360.0f, 360.0f);
  if (deg < 10)
    deg = 10;
  else if (deg > 170 && deg <= 180)
    deg = 170;
  else if (deg > 180 && deg < 190)
    deg = 190;
  else if (deg >= 350)
    deg = 350;
  float rad = deg * zintara::engine::kDeg2Rad;
  Vec2 out{std::cos(rad) * kSpeed, std::sin(rad) * kSpeed};
  if (y < kBottomLine && out.y < 0) out.y = -out.y;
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

class CountingListener : public b2ContactListener {
 public:
  long hits = 0;
  void BeginContact(b2Contact*) override { ++hits; }
};

void BM_BareBox2dStep(benchmark::State& state) {
  b2World world(b2Vec2(0, 0));
  CountingListener listener;
  world.SetContactListener(&listener);
  auto add_box = [&](const Box& b, uint16 category, uint16 mask) {
    b2BodyDef def;
    def.position.Set(b.centre.x, b.centre.y);
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape shape;
    shape.SetAsBox(b.size.x / 2, b.size.y / 2);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.friction = 0;
    fd.restitution = 1;
    fd.restitutionThreshold = 0;
    fd.filter.categoryBits = category;
    fd.filter.maskBits = mask;
    body->CreateFixture(&fd);
  };
  const uint16 stage = 1 << 1, brick = 1 << 2, ball = 1 << 3;
  for (const Box& b : walls()) add_box(b, stage, 0xFFFF);
  for (const Box& b : bricks()) add_box(b, brick, 0xFFFF);
  std::vector<b2Body*> balls;
  for (const BallStart& s : ball_starts()) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.bullet = true;
    def.gravityScale = 0;
    def.position.Set(s.position.x, s.position.y);
    def.linearVelocity.Set(s.velocity.x, s.velocity.y);
    b2Body* body = world.CreateBody(&def);
    b2CircleShape shape;
    shape.m_radius = kRadius;
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = 1;
    fd.friction = 0;
    fd.restitution = 1;
    fd.restitutionThreshold = 0;
    fd.filter.categoryBits = ball;
    fd.filter.maskBits = static_cast<uint16>(0xFFFF & ~ball);
    body->CreateFixture(&fd);
    balls.push_back(body);
  }
  world.Step(kDt, 8, 3);

  long steps = 0;
  for (auto _ : state) {
    for (b2Body* b : balls) {
      b2Vec2 v = b->GetLinearVelocity();
      Vec2 out = steer({v.x, v.y}, b->GetPosition().y);
      b->SetLinearVelocity(b2Vec2(out.x, out.y));
    }
    world.Step(kDt, 8, 3);
    ++steps;
  }
  state.counters["hits_per_step"] = static_cast<double>(listener.hits) / static_cast<double>(steps);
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
