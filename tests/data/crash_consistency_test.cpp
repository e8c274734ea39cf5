// A process killed at any moment of a record write leaves every record file
// holding either the old or the new record, never an unreadable one.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "data/record_codec.h"
#include "data/user_data.h"
#include "platform/atomic_file.h"
#include "support/temp_dir.h"

namespace zintara {
namespace {

// Rewrites the best score and the running game in a loop, each round one
// higher than what it loaded; the snapshot's turn and brick count follow it,
// so a torn write would show as a mismatch.
[[noreturn]] void rewrite_forever(const std::string& dir) {
  UserData::Initialize(dir);
  int n = UserData::Score_Best();
  auto status = std::make_shared<GameStatus>();
  for (;;) {
    ++n;
    UserData::set_Score_Best(n);
    status->_currentTurn = n;
    status->_brickData_List->clear();
    for (int i = 0; i < 1 + n % 40; ++i) {
      status->_brickData_List->push_back(std::make_shared<BrickData>(BrickData{i % 6, i % 9, n}));
    }
    UserData::set_GameStatus(status);
    UserData::set_OnSound(n % 2 == 0);
    UserData::set_PlayCount(n);
    UserData::set_AC_ElapsedTime(static_cast<float>(n));
  }
}

template <class T>
T load(const std::filesystem::path& p) {
  auto read = platform::read_file(p, 1 << 20);
  EXPECT_EQ(read.status, platform::FileRead::Status::ok) << p;
  return decode_record<T>(read.bytes);  // throws, failing the test, when torn
}

TEST(CrashConsistency, KilledWritersNeverLeaveAnUnreadableRecord) {
  testing::TempDir dir;
  std::mt19937 rng(12345);
  int last_score = 0, last_turn = 0;
  constexpr int kRounds = 300;  // about 3 s
  for (int round = 0; round < kRounds; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) rewrite_forever(dir.path().string());
    // Let it get going, then kill it at a random moment of its loop.
    ::usleep(2000 + rng() % 8000);
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    if (!std::filesystem::exists(dir / "d1")) continue;  // killed before its first write
    const int score = load<SaveData_Progress>(dir / "d1")._score_Best;
    EXPECT_GE(score, last_score) << "round " << round;
    last_score = score;
    if (!std::filesystem::exists(dir / "g")) continue;
    auto g = load<SaveData_GameStatus>(dir / "g");
    ASSERT_TRUE(g._status);
    const int turn = g._status->_currentTurn;
    // "g" is written after "d1" of the same round, so it is never ahead.
    EXPECT_LE(turn, score) << "round " << round;
    EXPECT_GE(turn, last_turn);
    last_turn = turn;
    ASSERT_EQ(g._status->_brickData_List->size(), static_cast<std::size_t>(1 + turn % 40));
    for (const auto& b : *g._status->_brickData_List) EXPECT_EQ(b->_hp, turn);
    // The other three records, each written whole or not at all.
    if (std::filesystem::exists(dir / "d2")) (void)load<SaveData_Setting>(dir / "d2");
    if (std::filesystem::exists(dir / "PromoCondition")) {
      EXPECT_LE(load<SaveData_PromoCondition>(dir / "PromoCondition")._playCount, score);
    }
    if (std::filesystem::exists(dir / "ac")) {
      EXPECT_LE(load<SaveData_AC>(dir / "ac")._elapsedTime, static_cast<float>(score));
    }
  }
  EXPECT_GT(last_score, 0) << "the writers never got to write";
  // Temporaries of the killed writers are swept at the next start.
  UserData::Initialize(dir.path().string());
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    EXPECT_NE(e.path().filename().string().front(), '.') << e.path();
  }
}

}  // namespace
}  // namespace zintara
