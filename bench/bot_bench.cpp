// A headless bot game from turn 300 (a skipped start at best score 357, 300
// balls) with power mode and speed mode off: the whole game per frame (input,
// states, generator, shooter, physics, stage), played by the greedy bot
// through the touch path. Reported as fixed steps per second of wall-clock
// time and as a multiple of real time, which runs 75 fixed steps a second
// (time scale 1.25). A game that ends is set up anew outside the timing.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "data/preference_keys.h"
#include "data/preferences.h"
#include "data/user_data.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "engine/time.h"
#include "game/core/bot.h"
#include "game/core/bot_run.h"
#include "game/core/game_session.h"
#include "physics/world.h"

namespace {

namespace z = zintara;

constexpr int kBestScore = 357;
constexpr double kRealTimeStepsPerSecond = 75;  // 60 × 1.25
constexpr int kFramesPerIteration = 60;

std::string MakeTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zintara-bot-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) std::abort();
  return pattern;
}

// One game on its own engine; the bot's game over quits that engine.
struct Game {
  explicit Game(std::uint64_t seed) {
    z::engine::HeadlessConfig config;
    engine = std::make_unique<z::engine::Engine>(
        std::make_unique<z::engine::HeadlessBackend>(std::move(config)), seed);
    session = std::make_unique<z::GameSession>(*engine, world);
    bot = std::make_unique<z::BotRun>(*session, z::Bot::Make("greedy", seed), -1, nullptr);
    session->NewGame(true);
  }
  ~Game() {
    bot.reset();
    session.reset();
  }
  z::physics::World world;
  std::unique_ptr<z::engine::Engine> engine;
  std::unique_ptr<z::GameSession> session;
  std::unique_ptr<z::BotRun> bot;
};

void BM_BotGameFromTurn300(benchmark::State& state) {
  const std::string dir = MakeTempDir();
  z::UserData::Initialize(dir);
  z::UserData::set_Score_Best(kBestScore);
  z::Preferences::SetInt(z::PreferenceKey_Config::ActivePowerMode, 0);
  z::Preferences::SetInt(z::PreferenceKey_Config::ActiveSpeedMode, 0);
  std::uint64_t seed = 1;
  auto game = std::make_unique<Game>(seed);
  double seconds = 0;
  long long steps = 0, games = 1;
  for (auto _ : state) {
    if (game->bot->finished()) {
      game.reset();
      game = std::make_unique<Game>(++seed);
      ++games;
    }
    const auto before = game->engine->time().fixed_step_count();
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kFramesPerIteration && game->engine->run_frame(); ++i) {
    }
    const double dt = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(dt);
    seconds += dt;
    steps += static_cast<long long>(game->engine->time().fixed_step_count() - before);
  }
  const double rate = seconds > 0 ? static_cast<double>(steps) / seconds : 0;
  state.counters["fixed_steps_per_s"] = rate;
  state.counters["x_real_time"] = rate / kRealTimeStepsPerSecond;
  state.counters["games"] = static_cast<double>(games);
  game.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BotGameFromTurn300)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
