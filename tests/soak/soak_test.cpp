// Bot games back to back on the whole headless game, each the same seeded
// game from a fresh data directory: the memory in use at its peak stays
// flat from the first game to the last, and after each game has been torn
// down it is back where the second one left it. The program is linked with the
// leak sanitizer (or built under the asan preset), so a leak also fails it
// at exit.

#include <gtest/gtest.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count of live heap bytes (its interface header
// ships with clang, not with every compiler).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <vector>

#include "../game/core/core_scene.h"
#include "game/core/bot.h"
#include "game/core/bot_run.h"
#include "support/temp_dir.h"

namespace zintara {
namespace {

// What the game holds: under the address sanitizer its allocator's live
// bytes (its quarantine keeps freed memory resident, so the resident size
// would only grow), otherwise the process's resident memory, which reads the
// same with glibc's allocator and the leak sanitizer's.
std::size_t InUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  static const long page = ::sysconf(_SC_PAGESIZE);
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm) return 0;
  unsigned long size = 0, resident = 0;
  const int read = std::fscanf(statm, "%lu %lu", &size, &resident);
  std::fclose(statm);
  return read == 2 ? resident * static_cast<std::size_t>(page) : 0;
#endif
}

struct GameFigures {
  std::size_t peak = 0, after = 0;
  std::uint64_t fixedSteps = 0;
  int turns = 0;
};

GameFigures PlayOne(std::uint64_t seed, int turns) {
  testing::TempDir dir;
  GameFigures f;
  {
    testing::CoreScene scene(dir.path(), {seed});
    BotRun run(scene.session(), Bot::Make("greedy", seed), turns, nullptr);
    const auto sample =
        scene.engine().add_frame_listener([&f] { f.peak = std::max(f.peak, InUse()); });
    scene.session().Start();
    scene.engine().run(400000);
    EXPECT_TRUE(run.finished());
    f.fixedSteps = scene.engine().time().fixed_step_count();
    f.turns = run.turnsPlayed();
  }
  f.after = InUse();
  return f;
}

TEST(Soak, BotGamesBackToBackKeepMemoryFlat) {
  constexpr int kGames = 6, kTurns = 25;
  constexpr std::uint64_t kSeed = 20261225;
  std::vector<GameFigures> games;
  std::uint64_t steps = 0;
  for (int g = 0; g < kGames; ++g) {
    games.push_back(PlayOne(kSeed, kTurns));
    steps += games.back().fixedSteps;
    std::printf("soak game %d: %d turns, %llu fixed steps, peak in use %zu KiB, after %zu KiB\n",
                g + 1, games.back().turns, static_cast<unsigned long long>(games.back().fixedSteps),
                games.back().peak / 1024, games.back().after / 1024);
  }
  std::printf("soak: %d games, %llu fixed steps\n", kGames, static_cast<unsigned long long>(steps));
  EXPECT_GT(steps, 5000u) << "the games were too short to soak anything";
  for (const auto& g : games) EXPECT_EQ(g.turns, games.front().turns) << "the same seeded game";
  // The first game also pays for what lives for the whole process (caches,
  // loggers); every later game is the same game, so it may not need more.
  constexpr std::size_t kSlack = 1024 * 1024;
  EXPECT_LE(games.back().peak, games.front().peak + kSlack);
  EXPECT_LE(games.back().after, games[1].after + kSlack);
}

}  // namespace
}  // namespace zintara
