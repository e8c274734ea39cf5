// Seeded bot games on the whole game, checked through their turn trace and
// the data directory they leave: each new line has hit points equal to its
// turn and one pick-up in a free column, the field moves down a row a turn,
// the ball count grows by exactly the pick-ups collected, the game ends when
// a brick reaches row 0, and the store holds the snapshot of the last turn.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <map>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core_scene.h"
#include "data/record_codec.h"
#include "game/core/bot.h"
#include "game/core/bot_run.h"
#include "support/temp_dir.h"

namespace zintara {
namespace {

using nlohmann::json;
using Cell = std::pair<int, int>;  // column, row

std::vector<json> Lines(const std::string& text) {
  std::vector<json> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(json::parse(line));
  return lines;
}

std::string Play(const std::filesystem::path& dir, const char* bot, int turns, std::uint64_t seed,
                 bool* gameOver = nullptr) {
  testing::CoreScene scene(dir, {seed});
  std::ostringstream trace;
  BotRun run(scene.session(), Bot::Make(bot, seed), turns, &trace);
  scene.session().Start();
  scene.engine().run(200000);
  EXPECT_TRUE(run.finished());
  if (gameOver) *gameOver = run.gameOver();
  return trace.str();
}

std::map<Cell, int> Bricks(const json& line) {
  std::map<Cell, int> m;
  for (const auto& b : line["bricks"]) m[{b[0].get<int>(), b[1].get<int>()}] = b[2].get<int>();
  return m;
}

std::multiset<Cell> PickUps(const json& line) {
  std::multiset<Cell> s;
  for (const auto& p : line["pickups"]) s.insert({p[0].get<int>(), p[1].get<int>()});
  return s;
}

constexpr int kNewRow = 7;

// The rules every trace obeys; `context` names the trace in failures.
void CheckTrace(const std::vector<json>& lines, const std::string& context) {
  ASSERT_FALSE(lines.empty()) << context;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(context + " line " + std::to_string(i + 1));
    const json& line = lines[i];
    const bool last = i + 1 == lines.size();
    const int turn = line["turn"];
    EXPECT_EQ(line["score"].get<int>(), turn);
    if (line.contains("game_over") || line.contains("stopped")) {
      EXPECT_TRUE(last);
    }

    bool onBottom = false;
    for (const auto& [cell, hp] : Bricks(line)) {
      onBottom |= cell.second <= 0;
      EXPECT_GE(hp, 1);
      EXPECT_LE(hp, turn);
    }
    EXPECT_EQ(onBottom, line.contains("game_over"));

    // The newest line: 1 to 5 bricks of hit points `turn` and one pick-up in
    // a column without a brick.
    std::set<int> columns;
    for (const auto& [cell, hp] : Bricks(line))
      if (cell.second == kNewRow) {
        EXPECT_EQ(hp, turn);
        columns.insert(cell.first);
      }
    EXPECT_GE(columns.size(), 1u);
    EXPECT_LE(columns.size(), 5u);
    int newPickUps = 0;
    for (const Cell& p : PickUps(line))
      if (p.second == kNewRow) {
        ++newPickUps;
        EXPECT_EQ(columns.count(p.first), 0u) << "pick-up on a brick";
      }
    EXPECT_EQ(newPickUps, 1);
    if (line.contains("new_line")) {
      EXPECT_EQ(line["new_line"]["bricks"].get<std::set<int>>(), columns);
      EXPECT_EQ(columns.count(line["new_line"]["pickup"].get<int>()), 0u);
    }

    if (line.contains("angle")) {
      const auto powers = line["powers"].get<std::vector<int>>();
      EXPECT_EQ(line["bodies"].get<std::size_t>(), powers.size());
      EXPECT_EQ(std::accumulate(powers.begin(), powers.end(), 0), line["ball_count"].get<int>());
      EXPECT_GE(line["angle"].get<float>(), 10.0f - 1e-3f);
      EXPECT_LE(line["angle"].get<float>(), 170.0f + 1e-3f);
      EXPECT_GT(line["fixed_steps"].get<int>(), 0);
    } else {
      EXPECT_TRUE(last) << "a played turn without its shot";
    }

    if (i == 0) continue;
    const json& prev = lines[i - 1];
    EXPECT_EQ(turn, prev["turn"].get<int>() + 1);
    // Every brick below the new line stood one row higher last turn, with at
    // least its hit points.
    const auto before = Bricks(prev);
    for (const auto& [cell, hp] : Bricks(line)) {
      if (cell.second == kNewRow) continue;
      auto it = before.find({cell.first, cell.second + 1});
      ASSERT_NE(it, before.end()) << "brick " << cell.first << "," << cell.second
                                  << " from nowhere";
      EXPECT_LE(hp, it->second);
    }
    // Pick-ups that are not one row lower now were collected.
    std::multiset<Cell> left;
    for (const Cell& p : PickUps(line))
      if (p.second != kNewRow) left.insert({p.first, p.second + 1});
    int collected = 0;
    for (const Cell& p : PickUps(prev))
      if (left.count(p) > 0)
        left.erase(left.find(p));
      else
        ++collected;
    EXPECT_TRUE(left.empty()) << "a pick-up from nowhere";
    if (!line.contains("game_over")) {
      EXPECT_EQ(line["ball_count"].get<int>(), prev["ball_count"].get<int>() + collected);
    }
  }
}

// What zintara-data prints for the running game: the tool itself when it
// is built next to this test program, else the same encoder in process.
json PrintedGameStatus(const std::filesystem::path& dir) {
  const auto tool = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() /
                    "tools" / "zintara-data";
  if (std::filesystem::exists(tool)) {
    const std::string command = tool.string() + " --data-dir " + dir.string() + " dump 2>/dev/null";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
      char buffer[4096];
      for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
      EXPECT_EQ(::pclose(pipe), 0);
    }
    return json::parse(out)["records"]["g"]["fields"]["_status"]["fields"];
  }
  UserData::Initialize(dir.string());
  return json::parse(record_json(UserData::gameStatus()))["fields"]["_status"]["fields"];
}

void ExpectSnapshotOf(const json& status, const json& line) {
  EXPECT_EQ(status["_currentTurn"], line["turn"]);
  EXPECT_EQ(status["_currentScore"], line["score"]);
  EXPECT_EQ(status["_ballCount"], line["ball_count"]);
  EXPECT_FLOAT_EQ(status["_ballPositionX"].get<float>(), line["launch_x"].get<float>());
  EXPECT_EQ(status["_shootStarted"], false);
  EXPECT_EQ(status["_isGameOver"], false);
  json bricks = json::array(), pickups = json::array();
  for (const auto& b : status["_brickData_List"])
    bricks.push_back({b["fields"]["_locationX"], b["fields"]["_locationY"], b["fields"]["_hp"]});
  for (const auto& p : status["_pickUpData_List"])
    pickups.push_back({p["fields"]["_locationX"], p["fields"]["_locationY"]});
  EXPECT_EQ(bricks, line["bricks"]);
  EXPECT_EQ(pickups, line["pickups"]);
}

TEST(BotScenarioTest, FiftyGreedyTurnsThenARandomBotToTheEnd) {
  testing::TempDir dir;
  bool over = true;
  const auto first = Lines(Play(dir.path(), "greedy", 50, 1, &over));
  ASSERT_FALSE(over) << "the seeded greedy game should outlive 50 turns";
  ASSERT_EQ(first.size(), 51u);
  CheckTrace(first, "greedy");
  EXPECT_EQ(first.front()["turn"], 1);
  EXPECT_TRUE(first.back().value("stopped", false));
  EXPECT_EQ(first.back()["turn"], 51);
  ExpectSnapshotOf(PrintedGameStatus(dir.path()), first.back());

  // The next run resumes the saved turn and plays it out.
  const auto second = Lines(Play(dir.path(), "random", -1, 2, &over));
  ASSERT_TRUE(over);
  CheckTrace(second, "random");
  EXPECT_EQ(second.front()["turn"], 51);
  EXPECT_EQ(second.front()["bricks"], first.back()["bricks"]);
  EXPECT_TRUE(second.back().value("game_over", false));
  EXPECT_EQ(second.back()["best"], second.back()["score"]);
}

TEST(BotScenarioTest, SameSeedSameTrace) {
  testing::TempDir a, b;
  const std::string one = Play(a.path(), "random", 12, 9);
  EXPECT_EQ(one, Play(b.path(), "random", 12, 9));
  EXPECT_NE(one, Play((a / "other"), "random", 12, 10));
}

TEST(BotScenarioTest, SkippedStartTraceBeginsAtTurn300) {
  testing::TempDir dir;
  {
    UserData::Initialize(dir.path().string());
    UserData::set_Score_Best(357);
  }
  testing::CoreScene scene(dir.path());
  std::ostringstream trace;
  BotRun run(scene.session(), Bot::Make("greedy", 1), 1, &trace);
  scene.session().Start(true);
  scene.engine().run(20000);
  const auto lines = Lines(trace.str());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["turn"], 300);
  EXPECT_EQ(lines[0]["ball_count"], 300);
  for (const auto& brick : lines[0]["bricks"]) EXPECT_EQ(brick[2], 300);
  CheckTrace(lines, "skipped");
}

}  // namespace
}  // namespace zintara
