// Cold start of the window: the game from launch to its first presented
// frame (`zintara --frames 1`, which logs it), against a bare SDL program
// that opens the same window and renderer and presents once. Both run as
// fresh processes, side by side in one run; launch to exit is printed too.
// Needs a display (xvfb-run will do).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

constexpr std::string_view kPresented = "window: first frame presented";

struct Launch {
  double first_frame = 0;  // launch to the first presented frame
  double whole = 0;        // launch to exit
  bool ok = false;
};

// Runs `args` to its end, reading its stderr for the line it writes after
// its first present; not ok when it could not start, never presented or
// failed.
Launch Run(std::vector<std::string> args) {
  Launch launch;
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return launch;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 2);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  pid_t pid = 0;
  const auto start = std::chrono::steady_clock::now();
  const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (started != 0) {
    close(out[0]);
    return launch;
  }
  std::string text;
  bool presented = false;
  char buffer[4096];
  ssize_t got = 0;
  while ((got = read(out[0], buffer, sizeof buffer)) > 0) {
    if (presented) continue;
    text.append(buffer, static_cast<std::size_t>(got));
    if (text.find(kPresented) != std::string::npos) {
      presented = true;
      launch.first_frame =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
  }
  close(out[0]);
  int status = 0;
  const bool waited = waitpid(pid, &status, 0) == pid;
  launch.whole = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  launch.ok = presented && waited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return launch;
}

double Median(const std::vector<Launch>& launches, double Launch::*field) {
  std::vector<double> values;
  for (const Launch& l : launches) values.push_back(l.*field);
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  if (n == 0) return 0;
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// ZINTARA_COLD_START_PROGRAM names another build of the game to measure.
std::vector<std::string> GameArgs(const std::string& data_dir) {
  const char* other = std::getenv("ZINTARA_COLD_START_PROGRAM");
  return {other && *other ? other : ZINTARA_PROGRAM,
          "--frames",
          "1",
          "--offline",
          "--data-dir",
          data_dir,
          "--log-level",
          "info"};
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
  ok = Run({ZINTARA_BARE_WINDOW}).ok && ok;
  ok = Run(GameArgs(data_dir.string())).ok && ok;
  std::vector<Launch> bare, game;
  for (auto _ : state) {
    bare.push_back(Run({ZINTARA_BARE_WINDOW}));
    game.push_back(Run(GameArgs(data_dir.string())));
    ok = bare.back().ok && game.back().ok && ok;
  }
  std::filesystem::remove_all(data_dir);
  if (!ok) {
    state.SkipWithError("a program failed to start, never presented or exited with an error");
    return;
  }
  // Medians: one launch that the machine held up says nothing of the program.
  const double bare_first = Median(bare, &Launch::first_frame);
  const double game_first = Median(game, &Launch::first_frame);
  const double bare_whole = Median(bare, &Launch::whole);
  const double game_whole = Median(game, &Launch::whole);
  state.counters["bare_ms"] = 1000 * bare_first;
  state.counters["game_ms"] = 1000 * game_first;
  state.counters["ratio"] = game_first / bare_first;
  state.counters["goal_ratio_max"] = 1.5;
  // Launch to exit, for the record: the exit is not part of the start.
  state.counters["bare_exit_ms"] = 1000 * bare_whole;
  state.counters["game_exit_ms"] = 1000 * game_whole;
  state.counters["ratio_to_exit"] = game_whole / bare_whole;
}
BENCHMARK(BM_ColdStartWindow)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
