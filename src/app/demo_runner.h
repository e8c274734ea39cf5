#pragma once
// Runs the staging scene (--demo-scene) on a backend the command line made:
// no player data, no network, no GUI; its screenshots go beside the log.

#include <cstdint>
#include <memory>
#include <optional>

namespace zintara::engine {
class Backend;
class HeadlessBackend;
}  // namespace zintara::engine

namespace zintara {

// The program's exit code: 1 when a screenshot of --screenshot-at could not be written.
int RunDemoScene(std::unique_ptr<engine::Backend> backend, engine::HeadlessBackend* headless,
                 std::optional<std::uint64_t> frames, std::uint64_t seed);

}  // namespace zintara
