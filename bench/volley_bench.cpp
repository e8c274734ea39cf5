// A full volley of 499 balls through five rows of bricks, through the whole
// engine: Engine::run_frame with the play field's listeners (the shooter's
// fixed handler, the sound player, the generator, stage and shooter per
// frame), the physics adapter's step with its contact events and the
// bricks' damage, and the balls' trails. Measured per fixed step, side by side with a bare Box2D
// world holding the same bodies and doing the same steering (bench/bare_world.h); and the heap
// allocations per frame and per fixed step while the volley launches,
// counted by a global operator new of this program only.

#include <benchmark/benchmark.h>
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

#include "bare_world.h"
#include "data/curve_holder.h"
#include "data/font_holder.h"
#include "data/game_status.h"
#include "data/material_holder.h"
#include "data/object_pool.h"
#include "data/object_pool_imp.h"
#include "data/preference_keys.h"
#include "data/preferences.h"
#include "data/sound_player.h"
#include "data/user_data.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "game/color/color_set.h"
#include "game/core/game_session.h"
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
namespace z = zintara;
namespace bench = zintara::bench;

// Enough count for the largest volley: 499 bodies, the rest as power.
constexpr int kOriginBallCount = 250000;
constexpr int kBrickHp = 1000000000;  // nothing breaks: a steady state
constexpr float kShotAngle = 62.0f;
constexpr float kLaunchX = -2.0f;
constexpr float kBallStep = 0.288f;  // the shooter's speed, units per fixed step
constexpr int kLaunchGap = 4;        // fixed steps between two balls
// The volley's first steps fill the lists; measure after them.
constexpr std::uint64_t kWarmUpSteps = 120;
constexpr int kFirstRow = 4, kRows = 5;

std::string MakeTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zintara-bench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) std::abort();
  return pattern;
}

// The play field's pieces as the game wires them to the engine: the
// shooter's fixed handler as a fixed listener, the physics world as the
// engine's physics step (contact events, the bricks' damage), the
// generator, stage and shooter in a frame listener, the sound player with
// its own listeners, the balls' trails advanced by the engine.
class EngineVolley {
 public:
  EngineVolley() : dir_(MakeTempDir()) {
    z::UserData::Initialize(dir_);
    z::Preferences::SetInt(z::PreferenceKey_Config::ActivePowerMode, 0);
    z::Preferences::SetInt(z::PreferenceKey_Config::ActiveSpeedMode, 0);
    z::ColorSet::Initialize();
    fonts_.Initialize(z::Language::English);
    curves_.Initialize();
    z::engine::HeadlessConfig config;
    engine_ = std::make_unique<z::engine::Engine>(
        std::make_unique<z::engine::HeadlessBackend>(std::move(config)), 1);
    engine_->time().set_time_scale(z::GameSession::kTimeScale);
    world_.attach(*engine_);
    sound_.Initialize(*engine_, [] { return true; });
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
      for (int c = 0; c < bench::kColumns; ++c)
        if (bench::CellFilled(c, r)) {
          auto b = std::make_shared<z::BrickData>();
          b->_locationX = c;
          b->_locationY = r;
          b->_hp = kBrickHp;
          status->_brickData_List->push_back(b);
        }
    status->_ballCount = kOriginBallCount;
    status->_ballPositionX = kLaunchX;
    status->_ballPositionY = bench::kLaunchLine;
    z::InGameState::set_Status(status);
    generator_->Reset();
    generator_->Continue();

    shooter_ = &field_->create_child("Shooter").add_component<z::Shooter>(*engine_);
    shooter_->Initialize();
    shooter_->InitSpeedAndPowerMode();
    shooter_->Continue();
    fixed_ = engine_->add_fixed_listener([this] { shooter_->FixedMoveNext(); });
    frame_ = engine_->add_frame_listener([this] {
      generator_->MoveNext();
      stage_->MoveNext();
      shooter_->MoveNext();
    });
    StartVolley();
  }
  ~EngineVolley() {
    fixed_.reset();
    frame_.reset();
    sound_.Shutdown();
    std::filesystem::remove_all(dir_);
  }

  z::Shooter& shooter() const { return *shooter_; }
  std::size_t bodies() const { return shooter_->ball_List().size(); }
  int world_body_count() const { return world_.box2d_body_count(); }
  std::uint64_t fixed_steps() const { return engine_->time().fixed_step_count(); }

  // Frames (untimed) until a volley launches steadily, past its first steps.
  void UntilSteady() {
    if (!Launching()) StartVolley();
  }
  int volleys() const { return volleys_; }
  void Frame() { engine_->run_frame(); }

 private:
  bool Launching() const { return !shooter_->ball_ReadyToShoot_List().empty() && !ended_; }
  void StartVolley() {
    ++volleys_;
    shooter_->SetNewTurn();
    ended_ = false;
    const float r = kShotAngle * z::engine::kDeg2Rad;
    shooter_->Shoot(z::engine::Vec3{std::cos(r), std::sin(r), 0}, [this] { ended_ = true; });
    const std::uint64_t start = fixed_steps();
    while (fixed_steps() < start + kWarmUpSteps) Frame();
  }

  std::string dir_;
  z::FontHolder fonts_;
  z::CurveHolder_Imp curves_;
  z::MaterialHolder materials_;
  z::physics::World world_;  // outlives the engine's scene
  std::unique_ptr<z::engine::Engine> engine_;
  z::SoundPlayer_Imp sound_;
  z::ObjectPool_Imp* pool_ = nullptr;
  z::engine::Node* field_ = nullptr;
  z::Stage* stage_ = nullptr;
  z::BrickGenerator* generator_ = nullptr;
  z::Shooter* shooter_ = nullptr;
  z::engine::ListenerHandle fixed_, frame_;
  bool ended_ = false;
  int volleys_ = 0;
};

EngineVolley& Game() {
  static EngineVolley game;
  return game;
}

struct Bare {
  Bare()
      : world({.bricks = bench::Bricks(kFirstRow, kRows), .balls = Game().bodies()}),
        volley(world, {kLaunchX, bench::kLaunchLine}, kShotAngle, kBallStep, kLaunchGap) {
    Restart();
  }
  void Restart() {
    volley.Restart();
    for (std::uint64_t i = 0; i < kWarmUpSteps; ++i) volley.FixedStep();
    ++volleys;
  }
  // Untimed, as the game's UntilSteady.
  void UntilSteady() {
    if (!volley.Launching()) Restart();
  }
  void Step() { volley.FixedStep(); }
  bench::BareWorld world;
  bench::BareVolley volley;
  int volleys = 0;
};

Bare& TheBare() {
  static Bare bare;
  return bare;
}

using Clock = std::chrono::steady_clock;

// One steady frame per iteration; its time is spread over its fixed steps.
void BM_GameFixedStepThroughEngine(benchmark::State& state) {
  EngineVolley& game = Game();
  long long allocations = 0, frames = 0;
  std::uint64_t steps = 0;
  double flying = 0;
  for (auto _ : state) {
    game.UntilSteady();
    const std::uint64_t s0 = game.fixed_steps();
    const long long a0 = g_allocations.load();
    const auto t0 = Clock::now();
    game.Frame();
    const auto t1 = Clock::now();
    allocations += g_allocations.load() - a0;
    const std::uint64_t n = game.fixed_steps() - s0;
    steps += n;
    ++frames;
    flying += static_cast<double>(game.shooter().ball_OnMove_List().size());
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count() /
                           static_cast<double>(n > 0 ? n : 1));
  }
  state.counters["bodies"] = static_cast<double>(game.bodies());
  state.counters["in_flight"] = flying / static_cast<double>(frames);
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["steps_per_frame"] = static_cast<double>(steps) / static_cast<double>(frames);
}
BENCHMARK(BM_GameFixedStepThroughEngine)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_BareBox2dStep(benchmark::State& state) {
  Bare& bare = TheBare();
  double flying = 0;
  long long steps = 0;
  for (auto _ : state) {
    bare.UntilSteady();
    const auto t0 = Clock::now();
    bare.Step();
    const auto t1 = Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    flying += static_cast<double>(bare.volley.flying());
    ++steps;
  }
  state.counters["in_flight"] = flying / static_cast<double>(steps);
}
BENCHMARK(BM_BareBox2dStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Both, interleaved in blocks, so machine noise falls on both alike.
void PrintSideBySide() {
  EngineVolley& game = Game();
  Bare& bare = TheBare();
  constexpr int kBlocks = 40, kBlockSteps = 250;
  // A whole volley of each first, untimed, so every buffer has reached its
  // size and the counts below are those of steady play.
  for (const int v = game.volleys(); game.volleys() == v;) {
    game.UntilSteady();
    game.Frame();
  }
  for (const int v = bare.volleys; bare.volleys == v;) {
    bare.UntilSteady();
    bare.Step();
  }
  double game_s = 0, bare_s = 0, game_flying = 0, bare_flying = 0, game_bodies = 0, bare_bodies = 0;
  long long allocations = 0, frames = 0, bare_steps = 0;
  std::uint64_t game_steps = 0;
  for (int block = 0; block < kBlocks; ++block) {
    std::uint64_t block_steps = 0;
    while (block_steps < kBlockSteps) {
      game.UntilSteady();
      const std::uint64_t s0 = game.fixed_steps();
      const long long a0 = g_allocations.load();
      const auto t0 = Clock::now();
      game.Frame();
      const auto t1 = Clock::now();
      allocations += g_allocations.load() - a0;
      game_s += std::chrono::duration<double>(t1 - t0).count();
      block_steps += game.fixed_steps() - s0;
      game_flying += static_cast<double>(game.shooter().ball_OnMove_List().size());
      game_bodies += static_cast<double>(game.world_body_count());
      ++frames;
    }
    game_steps += block_steps;
    for (int i = 0; i < kBlockSteps; ++i) {
      bare.UntilSteady();
      const auto t0 = Clock::now();
      bare.Step();
      const auto t1 = Clock::now();
      bare_s += std::chrono::duration<double>(t1 - t0).count();
      bare_flying += static_cast<double>(bare.volley.flying());
      bare_bodies += static_cast<double>(bare.world.body_count());
      ++bare_steps;
    }
  }
  const double game_us = 1e6 * game_s / static_cast<double>(game_steps);
  const double bare_us = 1e6 * bare_s / static_cast<double>(bare_steps);
  std::printf(
      "\nvolley of %zu balls through the engine, side by side over %llu fixed steps "
      "(bodies in Box2D: game %.1f, bare %.1f; in flight: game %.1f, bare %.1f):\n",
      game.bodies(), static_cast<unsigned long long>(game_steps),
      game_bodies / static_cast<double>(frames), bare_bodies / static_cast<double>(bare_steps),
      game_flying / static_cast<double>(frames), bare_flying / static_cast<double>(bare_steps));
  std::printf("  game, per fixed step (whole frames / their steps) %8.2f us\n", game_us);
  std::printf("  bare Box2D step                                   %8.2f us\n", bare_us);
  std::printf("  ratio game / bare %.2f (goal: at most 1.3)\n", game_us / bare_us);
  std::printf("  heap allocations: %.3f per frame, %.3f per fixed step (goal: 0)\n",
              static_cast<double>(allocations) / static_cast<double>(frames),
              static_cast<double>(allocations) / static_cast<double>(game_steps));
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
