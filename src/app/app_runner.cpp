#include "app/app_runner.h"

#include <spdlog/spdlog.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>

#include <SDL2/SDL.h>
#include <unistd.h>

#include "app/demo_runner.h"
#include "app/journey_taps.h"
#include "app/menu_taps.h"
#include "app/online_services.h"
#include "app/startup_assets.h"
#include "app/stuck_watch.h"
#include "app/web_views.h"
#include "app/window_icon.h"
#include "data/preferences.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "engine/input.h"
#include "engine/sdl/sdl_window_backend.h"
#include "engine/sdl/window_fit.h"
#include "game/core/bot.h"
#include "game/core/bot_run.h"
#include "game/core/game_scene.h"
#include "physics/world.h"
#include "platform/data_directory.h"
#include "platform/desktop_web_views.h"
#include "platform/share_sheet.h"
#include "platform/sqlite_preference_store.h"
#include "ui/app/main_controller.h"
#include "ui/app/native_share_controller.h"
#include "ui/gui/gui_controller.h"
#include "ui/text/language_choice.h"
#include "ui/toolkit/ui_root.h"

#if defined(__ANDROID__)
#include <SDL2/SDL_system.h>

#include "platform/android/jni_bridge_host.h"
#include "platform/settings.h"
#endif

namespace zintara {

namespace {

// The menu entry's name (desktop/), without ".desktop".
constexpr const char* kDesktopEntryId = "com.brellin36.zintara";

// The preference that keeps the window's size between launches.
constexpr const char* kWindowSizeKey = "DesktopWindowSize";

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

// Whether a file can be written at `path` (its folder exists and takes new
// files, or the file is there and writable), checked before the run so a
// screenshot that cannot be written fails at once, as a trace does.
bool writable_file(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path p(path);
  if (std::filesystem::exists(p, ec))
    return !std::filesystem::is_directory(p, ec) && ::access(path.c_str(), W_OK) == 0;
  const std::filesystem::path folder = p.has_parent_path() ? p.parent_path() : ".";
  return std::filesystem::is_directory(folder, ec) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// The window's size at the end of the last launch ("WxH" in points), read
// from the data directory's preference store before the game opens it.
std::optional<engine::WindowSize> remembered_window_size(const Options& o) {
  std::optional<std::filesystem::path> override_dir;
  if (!o.data_dir.empty()) override_dir = o.data_dir;
  const auto file =
      platform::SqlitePreferenceStore::path_in(platform::resolve_data_directory(override_dir));
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  const std::string text = platform::SqlitePreferenceStore(file).get_string(kWindowSizeKey, "");
  engine::WindowSize size;
  const auto x = text.find('x');
  if (text.empty() || x == std::string::npos) return std::nullopt;
  const auto w = std::from_chars(text.data(), text.data() + x, size.width);
  const auto h = std::from_chars(text.data() + x + 1, text.data() + text.size(), size.height);
  if (w.ec != std::errc{} || h.ec != std::errc{} || h.ptr != text.data() + text.size() ||
      size.width < engine::kMinimumWindowSize.width ||
      size.height < engine::kMinimumWindowSize.height || size.width > 16384 ||
      size.height > 16384) {
    spdlog::warn("zintara: the remembered window size \"{}\" is not WxH; the default is used",
                 text);
    return std::nullopt;
  }
  return size;
}

// The player's data directory, made when missing.
std::filesystem::path player_data_directory(const Options& o) {
  std::optional<std::filesystem::path> override_dir;
  if (!o.data_dir.empty()) override_dir = o.data_dir;
  std::filesystem::path dir = platform::resolve_data_directory(override_dir);
  platform::ensure_directory(dir);
  spdlog::info("zintara: data in {}", dir.string());
  return dir;
}

// The data directory's "cache" when one is given, so a run with its own
// data keeps its files together; the desktop's cache folder otherwise.
std::filesystem::path cache_directory(const Options& o) {
  std::optional<std::filesystem::path> override_dir;
  if (!o.data_dir.empty()) override_dir = o.data_dir;
  return platform::CacheDirectory(override_dir);
}

// The screenshot share's folder.
void ConfigureSharing(const Options& o) {
  NativeShareController::Configure(cache_directory(o),
                                   std::make_unique<platform::DesktopShareSheet>());
}

// The pages' views over the game: WebKitGTK windows (loaded with the first
// page) placed over the SDL window (followed every frame), or over a
// screen-sized rectangle at the desktop's corner headless.
std::unique_ptr<WebViews> MakeWebViews(const Options& o, engine::Engine& engine,
                                       const OnlineServices& online) {
  WebViews::Options web;
  web.userId = [&online] { return online.UserId(); };
  if (RunShowsWebPages(o.headless, o.web_views, std::getenv("DISPLAY"))) {
    web.factory = platform::MakeDesktopWebViewFactory();
    auto* window = dynamic_cast<engine::SdlWindowBackend*>(&engine.backend());
    web.gameWindow = [&engine, window] {
      platform::GameWindow w{.pixel_width = engine.screen_width(),
                             .pixel_height = engine.screen_height()};
      if (window) {
        SDL_GetWindowPosition(window->sdl_window(), &w.x, &w.y);
        SDL_GetWindowSize(window->sdl_window(), &w.width, &w.height);
      } else {
        w.width = w.pixel_width;
        w.height = w.pixel_height;
      }
      return w;
    };
  }
  return std::make_unique<WebViews>(engine, std::move(web));
}

// --skip-start without a bot: the skip button is pressed for the player,
// through the same input, until the game has started.
class SkipStartTapper {
 public:
  SkipStartTapper(engine::Engine& engine, const Main& main, const ui::UIRoot& root)
      : engine_(engine), main_(main), root_(root) {
    engine_.set_input_source([this](engine::InputBuilder& in) { Feed(in); });
  }
  ~SkipStartTapper() { engine_.set_input_source({}); }
  SkipStartTapper(const SkipStartTapper&) = delete;
  SkipStartTapper& operator=(const SkipStartTapper&) = delete;

 private:
  void Feed(engine::InputBuilder& in) {
    if (done_) return;
    if (down_) {
      in.finger_up(kFinger, *down_);
      down_.reset();
      return;
    }
    if (main_.gui().currentState() == GUIController::State::INGAME) {
      done_ = true;
      return;
    }
    if (++gap_ < BotRun::kMenuTapGapFrames) return;
    gap_ = 0;
    down_ = NextMenuTap(main_, root_, true);
    if (down_) in.finger_down(kFinger, *down_);
  }

  static constexpr long long kFinger = 2;
  engine::Engine& engine_;
  const Main& main_;
  const ui::UIRoot& root_;
  std::optional<engine::Vec2> down_;
  int gap_ = 0;
  bool done_ = false;
};

}  // namespace

int run_application(const Options& options) {
  std::uint64_t seed = options.seed.value_or(clock_seed());
  // The fonts load while the window opens (once SDL's video system is up,
  // see WindowConfig::video_started), or at once headless.
  StartupAssets assets(DetectLanguage(options.language), /*start=*/options.headless);
  std::unique_ptr<engine::Backend> backend;
  engine::HeadlessBackend* headless = nullptr;
  std::optional<std::uint64_t> frames = options.frames;
  for (const auto& [frame, path] : options.screenshots) {
    if (!writable_file(path)) {
      spdlog::error("zintara: cannot write the screenshot {} (frame {})", path, frame);
      return 1;
    }
  }
  if (options.headless) {
    engine::HeadlessConfig config;
    if (options.width > 0) {
      config.width = options.width;
      config.height = options.height;
    }
    if (!options.input_path.empty()) config.input = engine::InputScript::load(options.input_path);
    frames = headless_frames(options, config.input);
    config.screenshots = options.screenshots;
    auto made = std::make_unique<engine::HeadlessBackend>(std::move(config));
    headless = made.get();
    backend = std::move(made);
  } else {
    engine::WindowConfig config;
    if (options.width > 0) {
      config.width = options.width;
      config.height = options.height;
    } else if (auto remembered = remembered_window_size(options)) {
      config.width = remembered->width;
      config.height = remembered->height;
    }
    config.fullscreen = options.fullscreen;
    config.icon_png = WindowIconPng();
    config.video_started = [&assets] { assets.Start(); };
    // Wayland has no window icons: the desktop finds the menu entry's icon
    // by the window's app id, which must be the entry's name.
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", kDesktopEntryId, 0);
    SDL_SetHint(SDL_HINT_APP_NAME, "Zintara");
    try {
      backend = std::make_unique<engine::SdlWindowBackend>(config);
    } catch (const std::exception& e) {
      spdlog::error("{}", e.what());
      return 1;
    }
  }

  if (options.demo_scene) {
    assets.Wait();  // the demo loads its own fonts
    return RunDemoScene(std::move(backend), headless, frames, seed);
  }

  std::unique_ptr<std::ofstream> trace = open_trace(options.trace_path);
  if (!options.trace_path.empty() && !trace) return 1;

  // The world outlives the engine's scene, whose nodes hold its bodies.
  physics::World world;
  engine::Engine engine(std::move(backend), seed);
  spdlog::info("zintara: {} {}x{}, seed {}", options.headless ? "headless" : "window",
               engine.screen_width(), engine.screen_height(), seed);

  // The GUI's frame step runs before the application's, so both read this
  // frame's input in the same order a player's finger reaches them.
  ui::UIRoot& guiRoot = ui::UIRoot::create(engine.scene());
  guiRoot.attach(engine);
  Main::Setup setup;
  setup.language = assets.language();
  setup.fonts = assets.Fonts();
  setup.dataDir = player_data_directory(options);
  if (!options.headless)
    setup.keepScreenOn = [](bool on) { on ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver(); };
  ConfigureSharing(options);
  // Its network pump runs before Main's frame step.
  OnlineServices::Options online_options;
  online_options.dataDir = setup.dataDir;
  online_options.offline = options.offline;
  online_options.push = options.push;
  online_options.cacheDir = cache_directory(options);
  auto online = std::make_unique<OnlineServices>(engine, std::move(online_options));
  online->WireSetup(setup);
  if (headless && headless->input().has_network_waits()) {
    if (options.offline)
      spdlog::info("zintara: offline; the script's waits for the network hold nothing");
    else
      headless->set_network_wait([o = online.get()] { o->WaitForNetwork(); });
  }
  // Its frame step runs after every other update, Main's included.
  std::unique_ptr<WebViews> web = MakeWebViews(options, engine, *online);
  web->WireSetup(setup);
#if defined(__ANDROID__)
  // The Java side of the bridge lives in the activity SDL started; its
  // answers are pumped before Main's frame step.
  jobject activity = static_cast<jobject>(SDL_AndroidGetActivity());
  auto android = std::make_unique<platform::JniBridgeHost>(
      engine, [] { return static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv()); }, activity,
      platform::BridgeClassesFromSettings(
          platform::Settings::load(setup.dataDir / platform::Settings::kFileName)));
  static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv())->DeleteLocalRef(activity);
  setup.android = &android->bridge();
#endif
  auto main = std::make_unique<Main>(engine, world, guiRoot, std::move(setup));
  online->StartBackend();

  std::unique_ptr<BotRun> bot;
  std::unique_ptr<JourneyTaps> journey;
  std::unique_ptr<StuckWatch> stuck;
  std::unique_ptr<SkipStartTapper> skipper;
  if (!options.bot.empty()) {
    BotHost host;
    host.scene = &main->scene();
    Main* m = main.get();
    host.set_onGameOver = [m](std::function<void()> h) { m->set_onGameOverShown(std::move(h)); };
    BotRun* run = nullptr;
    if (options.games > 0) {
      journey = std::make_unique<JourneyTaps>(
          *m, guiRoot, seed, options.bot_back,
          [&run](const std::string& popup, const std::string& answer) {
            spdlog::info("===== bot: {} answered with {}", popup, answer);
            if (run) run->TracePopUpAnswer(popup, answer);
          });
      host.menuTap = [j = journey.get()] { return j->Next(); };
      host.menuOpen = [j = journey.get()] { return j->MenuOpen(); };
    } else {
      const bool skip = options.skip_start;
      host.menuTap = [m, &guiRoot, skip]() -> std::optional<BotMenuAction> {
        if (auto at = NextMenuTap(*m, guiRoot, skip)) return BotMenuAction{*at};
        return std::nullopt;
      };
    }
    bot = std::make_unique<BotRun>(std::move(host), Bot::Make(options.bot, seed), options.turns,
                                   trace.get(), std::max(options.games, 1));
    run = bot.get();
    stuck = std::make_unique<StuckWatch>(engine, *m);
    spdlog::info("zintara: bot \"{}\" plays {}{}", options.bot,
                 options.games > 0 ? std::to_string(options.games) + " games, " : std::string(),
                 options.turns < 0 ? std::string("until game over")
                                   : std::to_string(options.turns) + " turns");
  } else if (options.skip_start) {
    skipper = std::make_unique<SkipStartTapper>(engine, *main, guiRoot);
  }
  std::uint64_t ran = engine.run(frames);
  spdlog::info("zintara: {} frames, {} fixed steps", ran, engine.time().fixed_step_count());
  if (bot && !bot->finished())
    spdlog::warn("zintara: the bot played {} turns before the run ended", bot->turnsPlayed());
  const bool wasStuck = stuck && stuck->stuck();
  stuck.reset();
  bot.reset();
  journey.reset();
  skipper.reset();
  // Requests still running are dropped: nothing waits for the network.
  if (headless) headless->set_network_wait({});
  online.reset();
  // The pages close while the popup layer they dim is still there.
  web.reset();
  const int unwritten = headless ? headless->unwritten_screenshots() : 0;
  if (auto* window = dynamic_cast<engine::SdlWindowBackend*>(&engine.backend())) {
    Preferences::SetString(kWindowSizeKey, std::to_string(window->windowed_width()) + "x" +
                                               std::to_string(window->windowed_height()));
  }
  main.reset();
  guiRoot.detach();
  if (unwritten > 0) {
    spdlog::error("zintara: {} screenshot(s) could not be written", unwritten);
    return 1;
  }
  return wasStuck ? StuckWatch::kExitCode : 0;
}

}  // namespace zintara
