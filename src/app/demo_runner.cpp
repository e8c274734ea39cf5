/*
 * Gives the backend to an engine, runs the staging scene on it for the frames asked for, and
 * reports screenshots that failed as exit code 1.
 */
#include "app/demo_runner.h"

#include <spdlog/spdlog.h>

#include <utility>

#include "demo/demo_scene.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "platform/data_directory.h"

namespace zintara {

int RunDemoScene(std::unique_ptr<engine::Backend> backend, engine::HeadlessBackend* headless,
                 std::optional<std::uint64_t> frames, std::uint64_t seed) {
  // The engine takes over the backend here; headless doesn't own anything and is null for a
  // window, so it is tested before each use.
  engine::Engine engine(std::move(backend), seed);
  spdlog::info("zintara: staging scene, {} {}x{}, seed {}", headless ? "headless" : "window",
               engine.screen_width(), engine.screen_height(), seed);
  int unwritten = 0;
  {
    demo::DemoScene scene(engine, platform::LogFilePath().parent_path());
    std::uint64_t ran = engine.run(frames);
    spdlog::info("zintara: {} frames", ran);
    unwritten = headless ? headless->unwritten_screenshots() : 0;
  }
  if (unwritten > 0) {
    spdlog::error("zintara: {} screenshot(s) could not be written", unwritten);
    return 1;
  }
  return 0;
}

}  // namespace zintara
