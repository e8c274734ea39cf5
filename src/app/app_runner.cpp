#include "app/app_runner.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "data/app_config.h"
#include "data/preferences.h"
#include "data/user_data.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "engine/sdl/sdl_window_backend.h"
#include "game/color/color_set.h"
#include "game/core/bot.h"
#include "game/core/bot_run.h"
#include "game/core/game_session.h"
#include "physics/world.h"
#include "platform/data_directory.h"

namespace zintara {

namespace {

std::uint64_t clock_seed() {
  return static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

// Headless runs without --frames last as long as their script and shots need;
// a bot's run lasts until it stops.
std::optional<std::uint64_t> headless_frames(const Options& o, const engine::InputScript& script) {
  if (o.frames) return *o.frames;
  if (!o.bot.empty()) return std::nullopt;
  std::uint64_t last = script.last_frame();
  if (!o.screenshots.empty()) last = std::max(last, o.screenshots.rbegin()->first);
  return std::max<std::uint64_t>(last, 1);
}

// The bot's trace file; null (logged) when it cannot be written.
std::unique_ptr<std::ofstream> open_trace(const std::string& path) {
  if (path.empty()) return nullptr;
  auto out = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::trunc);
  if (!*out) {
    spdlog::error("zintara: cannot write the trace file {}", path);
    return nullptr;
  }
  return out;
}

// The player's data: configuration first (it names the save path), then the
// records and the preference store.
void open_player_data(const Options& o) {
  std::optional<std::filesystem::path> override_dir;
  if (!o.data_dir.empty()) override_dir = o.data_dir;
  std::filesystem::path dir = platform::resolve_data_directory(override_dir);
  platform::ensure_directory(dir);
  spdlog::info("zintara: data in {}", dir.string());
  AppConfig::Initialize(dir);
  UserData::Initialize();
  Preferences::Initialize(dir);
}

}  // namespace

int run_application(const Options& options) {
  std::uint64_t seed = options.seed.value_or(clock_seed());
  std::unique_ptr<engine::Backend> backend;
  std::optional<std::uint64_t> frames = options.frames;
  if (options.headless) {
    engine::HeadlessConfig config;
    if (options.width > 0) {
      config.width = options.width;
      config.height = options.height;
    }
    if (!options.input_path.empty()) config.input = engine::InputScript::load(options.input_path);
    frames = headless_frames(options, config.input);
    config.screenshots = options.screenshots;
    backend = std::make_unique<engine::HeadlessBackend>(std::move(config));
  } else {
    engine::WindowConfig config;
    if (options.width > 0) {
      config.width = options.width;
      config.height = options.height;
    }
    try {
      backend = std::make_unique<engine::SdlWindowBackend>(config);
    } catch (const std::exception& e) {
      spdlog::error("{}", e.what());
      return 1;
    }
  }

  std::unique_ptr<std::ofstream> trace = open_trace(options.trace_path);
  if (!options.trace_path.empty() && !trace) return 1;

  // The world outlives the engine's scene, whose nodes hold its bodies.
  physics::World world;
  engine::Engine engine(std::move(backend), seed);
  spdlog::info("zintara: {} {}x{}, seed {}", options.headless ? "headless" : "window",
               engine.screen_width(), engine.screen_height(), seed);
  open_player_data(options);
  ColorSet::set_dark_mode_source([] { return UserData::OnDarkMode(); });
  ColorSet::Initialize();

  // Until the application controller lands, the program starts straight
  // into a game: the saved one, or a new one.
  GameSession session(engine, world);
  std::unique_ptr<BotRun> bot;
  if (!options.bot.empty()) {
    bot =
        std::make_unique<BotRun>(session, Bot::Make(options.bot, seed), options.turns, trace.get());
    spdlog::info("zintara: bot \"{}\" plays {}", options.bot,
                 options.turns < 0 ? std::string("until game over")
                                   : std::to_string(options.turns) + " turns");
  }
  session.Start(options.skip_start);
  std::uint64_t ran = engine.run(frames);
  spdlog::info("zintara: {} frames, {} fixed steps", ran, engine.time().fixed_step_count());
  if (bot && !bot->finished())
    spdlog::warn("zintara: the bot played {} turns before the run ended", bot->turnsPlayed());
  return 0;
}

}  // namespace zintara
