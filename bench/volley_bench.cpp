// A full volley of 499 balls through five rows of bricks: the game's fixed
// step (the shooter's steering, landing and gathering, then the physics
// adapter's step with its contact events and the bricks' damage) against a
// bare Box2D world holding the same bodies and doing the same steering,
// measured side by side; and the allocations per fixed step once the volley
// runs, counted by a global operator new of this program only.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "data/curve_holder.h"
#include "data/font_holder.h"
#include "data/game_status.h"
#include "data/material_holder.h"
#include "data/object_pool.h"
#include "data/object_pool_imp.h"
#include "data/preference_keys.h"
#include "data/preferences.h"
#include "data/user_data.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "game/color/color_set.h"
#include "game/field/brick_generator.h"
#include "game/field/field_templates.h"
#include "game/field/in_game_state.h"
#include "game/field/stage.h"
#include "game/shooting/ball.h"
#include "game/shooting/shooter.h"
#include "physics/world.h"

// --- allocation counter (this program only)

namespace {
std::atomic<long long> g_allocations{0};

// Out of line, so the compiler does not pair an inlined malloc with a delete.
[[gnu::noinline]] void* CountedAlloc(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void CountedFree(void* p) noexcept {
  std::free(p);
}
}  // namespace

void* operator new(std::size_t size) {
  return CountedAlloc(size);
}
void* operator new[](std::size_t size) {
  return CountedAlloc(size);
}
void operator delete(void* p) noexcept {
  CountedFree(p);
}
void operator delete[](void* p) noexcept {
  CountedFree(p);
}
void operator delete(void* p, std::size_t) noexcept {
  CountedFree(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  CountedFree(p);
}

namespace {

using zintara::engine::Vec2;
using zintara::engine::Vec3;
namespace z = zintara;

constexpr float kDt = 1.0f / 60.0f;
// Enough count for the largest volley: 499 bodies, the rest as power.
constexpr int kOriginBallCount = 250000;
constexpr int kBrickHp = 1000000000;  // nothing breaks: a steady state
constexpr float kShotAngle = 62.0f;
constexpr float kLaunchX = -2.0f;
// The volley's first steps fill the lists; measure after them.
constexpr int kWarmUpSteps = 120;
constexpr int kFirstRow = 4, kRows = 5;

bool CellFilled(int c, int r) {
  return (c * 7 + r * 3) % 5 < 3;
}

std::string MakeTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zintara-bench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) std::abort();
  return pattern;
}

// The game: engine, world, holders, pool, stage, generator and shooter.
class GameVolley {
 public:
  GameVolley() : dir_(MakeTempDir()) {
    z::UserData::Initialize(dir_);
    z::Preferences::SetInt(z::PreferenceKey_Config::ActivePowerMode, 0);
    z::Preferences::SetInt(z::PreferenceKey_Config::ActiveSpeedMode, 0);
    z::ColorSet::Initialize();
    fonts_.Initialize(z::Language::English);
    curves_.Initialize();
    zintara::engine::HeadlessConfig config;
    engine_ = std::make_unique<zintara::engine::Engine>(
        std::make_unique<zintara::engine::HeadlessBackend>(std::move(config)), 1);
    pool_ = &engine_->scene().create_child("ObjectPool").add_component<z::ObjectPool_Imp>();
    z::RegisterFieldTemplates(*pool_, world_);
    z::Ball::RegisterTemplate(*pool_, world_);
    pool_->Initialize();
    materials_.Initialize();

    field_ = &engine_->scene().create_child("InGame");
    stage_ = &z::Stage::Create(*field_, world_, *engine_);
    stage_->Initialize();
    stage_->SetStageWidth(18);
    generator_ = &field_->create_child("BrickGenerator").add_component<z::BrickGenerator>(*engine_);
    generator_->Initialize();
    auto status = std::make_shared<z::GameStatus>();
    status->_currentTurn = 40;
    for (int r = kFirstRow; r < kFirstRow + kRows; ++r)
      for (int c = 0; c < 6; ++c)
        if (CellFilled(c, r)) {
          auto b = std::make_shared<z::BrickData>();
          b->_locationX = c;
          b->_locationY = r;
          b->_hp = kBrickHp;
          status->_brickData_List->push_back(b);
        }
    status->_ballCount = kOriginBallCount;
    status->_ballPositionX = kLaunchX;
    status->_ballPositionY = 0.36f;
    z::InGameState::set_Status(status);
    generator_->Reset();
    generator_->Continue();

    shooter_ = &field_->create_child("Shooter").add_component<z::Shooter>(*engine_);
    shooter_->Initialize();
    shooter_->InitSpeedAndPowerMode();
    shooter_->Continue();
    StartVolley();
  }
  ~GameVolley() { std::filesystem::remove_all(dir_); }

  std::size_t bodies() const { return shooter_->ball_List().size(); }
  int world_body_count() const { return world_.box2d_body_count(); }
  z::Shooter& shooter() { return *shooter_; }

  void StartVolley() {
    shooter_->SetNewTurn();
    ended_ = false;
    const float r = kShotAngle * zintara::engine::kDeg2Rad;
    shooter_->Shoot(Vec3{std::cos(r), std::sin(r), 0}, [this] { ended_ = true; });
    for (int i = 0; i < kWarmUpSteps; ++i) Step();
  }

  // One fixed step as the engine runs it: the core's fixed handler (the
  // shooter), then the physics step with its events.
  void FixedStep() {
    ShooterStep();
    PhysicsStep();
  }
  void ShooterStep() { shooter_->FixedMoveNext(); }
  void PhysicsStep() { world_.step(kDt); }
  // The frame's work between fixed steps (brick flashes, the shooter's
  // per-frame tasks); not part of the fixed step.
  void Frame() {
    generator_->MoveNext(kDt);
    shooter_->MoveNext(kDt);
  }
  void Step() {
    FixedStep();
    Frame();
  }
  // Still launching: the steady state of a volley.
  bool Launching() const { return !shooter_->ball_ReadyToShoot_List().empty() && !ended_; }

 private:
  std::string dir_;
  z::FontHolder fonts_;
  z::CurveHolder_Imp curves_;
  z::MaterialHolder materials_;
  zintara::physics::World world_;
  std::unique_ptr<zintara::engine::Engine> engine_;
  z::ObjectPool_Imp* pool_ = nullptr;
  zintara::engine::Node* field_ = nullptr;
  z::Stage* stage_ = nullptr;
  z::BrickGenerator* generator_ = nullptr;
  z::Shooter* shooter_ = nullptr;
  bool ended_ = false;
};

// The same bodies in a bare Box2D world, with the same launch gap, steering
// and landing, and nothing else.
class BareVolley {
 public:
  // `world_bodies`: every body of the game's world; those beyond the walls,
  // bricks and balls (pooled debris and line pieces, standing by) are
  // mirrored as disabled bodies so both worlds hold the same bodies.
  BareVolley(std::size_t bodies, int world_bodies) : world_(b2Vec2(0, -9.81f)) {
    world_.SetContactListener(&listener_);
    auto add_box = [&](Vec2 centre, Vec2 size, uint16 category) {
      b2BodyDef def;
      def.position.Set(centre.x, centre.y);
      b2Body* body = world_.CreateBody(&def);
      b2PolygonShape shape;
      shape.SetAsBox(size.x / 2, size.y / 2);
      b2FixtureDef fd;
      fd.shape = &shape;
      fd.friction = 0;
      fd.restitution = 1;
      fd.restitutionThreshold = 0;
      fd.filter.categoryBits = category;
      body->CreateFixture(&fd);
    };
    const uint16 stage = 1 << 1, brick = 1 << 2, ball = 1 << 3;
    for (Vec2 c : {Vec2{-27, 9}, Vec2{27, 9}, Vec2{0, 36}}) add_box(c, {36, 36}, stage);
    for (int r = kFirstRow; r < kFirstRow + kRows; ++r)
      for (int c = 0; c < 6; ++c)
        if (CellFilled(c, r)) add_box({-7.5f + 3.0f * c, 1.0f + 2.0f * r}, {2.9f, 1.9f}, brick);
    for (std::size_t i = 0; i < bodies; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.gravityScale = 0;
      def.enabled = false;
      def.position.Set(kLaunchX, 0.36f);
      b2Body* body = world_.CreateBody(&def);
      b2CircleShape shape;
      shape.m_radius = 0.36f;
      b2FixtureDef fd;
      fd.shape = &shape;
      fd.density = 1;
      fd.friction = 0;
      fd.restitution = 1;
      fd.restitutionThreshold = 0;
      fd.filter.categoryBits = ball;
      fd.filter.maskBits = static_cast<uint16>(0xFFFF & ~ball);
      body->CreateFixture(&fd);
      balls_.push_back(body);
    }
    for (int i = world_.GetBodyCount(); i < world_bodies; ++i) {
      b2BodyDef def;
      def.type = b2_kinematicBody;
      def.enabled = false;
      b2Body* body = world_.CreateBody(&def);
      b2PolygonShape shape;
      shape.SetAsBox(0.1f, 0.1f);
      body->CreateFixture(&shape, 1);
    }
    Restart();
    for (int i = 0; i < kWarmUpSteps; ++i) FixedStep();
  }
  int body_count() const { return world_.GetBodyCount(); }

  void Restart() {
    for (b2Body* b : balls_) {
      b->SetEnabled(false);
      b->SetTransform(b2Vec2(kLaunchX, 0.36f), 0);
    }
    flying_.clear();
    next_ = 0;
    step_ = 0;
  }

  void FixedStep() {
    constexpr float speed = 0.288f;
    if (next_ < balls_.size() && step_ % 4 == 0) {
      b2Body* b = balls_[next_++];
      b->SetEnabled(true);
      const float r = kShotAngle * zintara::engine::kDeg2Rad;
      b->SetLinearVelocity(b2Vec2(std::cos(r) * speed * 60, std::sin(r) * speed * 60));
      flying_.push_back(b);
    }
    ++step_;
    for (std::size_t i = 0; i < flying_.size();) {
      b2Body* b = flying_[i];
      const b2Vec2 v = b->GetLinearVelocity();
      float deg = std::fmod(std::atan2(v.y, v.x) * zintara::engine::kRad2Deg + 360.0f, 360.0f);
      if (deg < 10)
        deg = 10;
      else if (deg > 170 && deg <= 180)
        deg = 170;
      else if (deg > 180 && deg < 190)
        deg = 190;
      else if (deg >= 350)
        deg = 350;
      const float rad = deg * zintara::engine::kDeg2Rad;
      const Vec2 stepv{std::cos(rad) * speed, std::sin(rad) * speed};
      if (b->GetPosition().y + stepv.y <= 0.36f) {
        b->SetEnabled(false);
        flying_[i] = flying_.back();
        flying_.pop_back();
        continue;
      }
      b->SetLinearVelocity(b2Vec2(stepv.x * 60, stepv.y * 60));
      ++i;
    }
    world_.Step(kDt, 8, 3);
  }
  bool Launching() const { return next_ < balls_.size(); }
  std::size_t flying() const { return flying_.size(); }

 private:
  class Listener : public b2ContactListener {
    void BeginContact(b2Contact*) override {}
  };
  b2World world_;
  Listener listener_;
  std::vector<b2Body*> balls_;
  std::vector<b2Body*> flying_;
  std::size_t next_ = 0;
  long step_ = 0;
};

GameVolley& Game() {
  static GameVolley game;
  return game;
}
BareVolley& Bare() {
  static BareVolley bare(Game().bodies(), Game().world_body_count());
  return bare;
}

using Clock = std::chrono::steady_clock;

void BM_GameFixedStep(benchmark::State& state) {
  GameVolley& game = Game();
  long long allocations = 0, steps = 0;
  double flying = 0;
  for (auto _ : state) {
    if (!game.Launching()) game.StartVolley();
    const long long before = g_allocations.load();
    const auto t0 = Clock::now();
    game.FixedStep();
    const auto t1 = Clock::now();
    allocations += g_allocations.load() - before;
    ++steps;
    flying += static_cast<double>(game.shooter().ball_OnMove_List().size());
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    game.Frame();
  }
  state.counters["bodies"] = static_cast<double>(game.bodies());
  state.counters["in_flight"] = flying / static_cast<double>(steps);
  state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(steps);
}
BENCHMARK(BM_GameFixedStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_BareBox2dStep(benchmark::State& state) {
  BareVolley& bare = Bare();
  double flying = 0;
  long long steps = 0;
  for (auto _ : state) {
    if (!bare.Launching()) bare.Restart();
    const auto t0 = Clock::now();
    bare.FixedStep();
    const auto t1 = Clock::now();
    flying += static_cast<double>(bare.flying());
    ++steps;
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  state.counters["in_flight"] = flying / static_cast<double>(steps);
}
BENCHMARK(BM_BareBox2dStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Both, interleaved in blocks, so machine noise falls on both alike; the
// game's allocations split into the shooter's part and the physics part.
void PrintSideBySide() {
  GameVolley& game = Game();
  BareVolley& bare = Bare();
  constexpr int kBlocks = 40, kBlockSteps = 250;
  double game_s = 0, bare_s = 0, shooter_s = 0;
  long long shooter_allocs = 0, physics_allocs = 0, game_steps = 0, bare_steps = 0;
  for (int block = 0; block < kBlocks; ++block) {
    for (int i = 0; i < kBlockSteps; ++i) {
      if (!game.Launching()) game.StartVolley();
      const long long a0 = g_allocations.load();
      const auto t0 = Clock::now();
      game.ShooterStep();
      const long long a1 = g_allocations.load();
      const auto tm = Clock::now();
      game.PhysicsStep();
      const auto t1 = Clock::now();
      const long long a2 = g_allocations.load();
      shooter_allocs += a1 - a0;
      physics_allocs += a2 - a1;
      game_s += std::chrono::duration<double>(t1 - t0).count();
      shooter_s += std::chrono::duration<double>(tm - t0).count();
      ++game_steps;
      game.Frame();
    }
    for (int i = 0; i < kBlockSteps; ++i) {
      if (!bare.Launching()) bare.Restart();
      const auto t0 = Clock::now();
      bare.FixedStep();
      const auto t1 = Clock::now();
      bare_s += std::chrono::duration<double>(t1 - t0).count();
      ++bare_steps;
    }
  }
  const double game_us = 1e6 * game_s / static_cast<double>(game_steps);
  const double bare_us = 1e6 * bare_s / static_cast<double>(bare_steps);
  std::printf(
      "\nvolley of %zu balls, side by side over %lld steps each (Box2D bodies: game %d, "
      "bare %d):\n",
      game.bodies(), game_steps, game.world_body_count(), bare.body_count());
  std::printf("  game fixed step   %8.2f us\n", game_us);
  std::printf("    of which shooter %8.2f us\n", 1e6 * shooter_s / static_cast<double>(game_steps));
  std::printf("  bare Box2D step   %8.2f us\n", bare_us);
  std::printf("  ratio game / bare %8.2f\n", game_us / bare_us);
  std::printf("  allocations per fixed step: shooter %.3f, physics step (adapter, bricks) %.3f\n",
              static_cast<double>(shooter_allocs) / static_cast<double>(game_steps),
              static_cast<double>(physics_allocs) / static_cast<double>(game_steps));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  PrintSideBySide();
  benchmark::Shutdown();
  return 0;
}
