// Cold start of the window: the game from launch to its first presented
// frame and exit (`zintara --frames 1`), against a bare SDL program that
// opens the same window and renderer and presents once. Both run as fresh
// processes, side by side in one run; needs a display (xvfb-run will do).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs `args` to its end; false when it could not start or failed.
bool Run(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double Seconds(const std::vector<std::string>& args, bool& ok) {
  const auto start = std::chrono::steady_clock::now();
  ok = Run(args) && ok;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// ZINTARA_COLD_START_PROGRAM names another build of the game to measure.
std::vector<std::string> GameArgs(const std::string& data_dir) {
  const char* other = std::getenv("ZINTARA_COLD_START_PROGRAM");
  return {other && *other ? other : ZINTARA_PROGRAM,
          "--frames",
          "1",
          "--offline",
          "--data-dir",
          data_dir};
}

// Both programs alternately, so the machine's load falls on both alike.
void BM_ColdStartWindow(benchmark::State& state) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  const auto data_dir =
      std::filesystem::temp_directory_path() / ("zintara_cold_start_" + std::to_string(getpid()));
  std::filesystem::create_directories(data_dir);
  bool ok = true;
  // Once each unmeasured: the files come into the page cache.
  Seconds({ZINTARA_BARE_WINDOW}, ok);
  Seconds(GameArgs(data_dir.string()), ok);
  double bare = 0, game = 0;
  for (auto _ : state) {
    bare += Seconds({ZINTARA_BARE_WINDOW}, ok);
    game += Seconds(GameArgs(data_dir.string()), ok);
  }
  std::filesystem::remove_all(data_dir);
  if (!ok) {
    state.SkipWithError("a program failed to start or exited with an error");
    return;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["bare_ms"] = 1000 * bare / n;
  state.counters["game_ms"] = 1000 * game / n;
  state.counters["ratio"] = game / bare;
  state.counters["goal_ratio_max"] = 1.5;
}
BENCHMARK(BM_ColdStartWindow)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
