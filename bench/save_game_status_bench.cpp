// The save made at every shot: the running game with a full field written
// through the user data store (encode, temporary file, sync, rename, sync
// the directory) against a plain fopen/fwrite/fclose of the same bytes.
// Both run in the same process on the same directory; the ratio is printed.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>

#include "data/record_codec.h"
#include "data/user_data.h"

namespace {

using namespace zintara;

std::filesystem::path bench_dir() {
  static const std::filesystem::path dir = [] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "zintara-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return std::filesystem::path(pattern);
  }();
  return dir;
}

// Every cell of the 6 × 9 grid holds a brick, plus six pick-ups.
std::shared_ptr<GameStatus> full_field() {
  auto s = std::make_shared<GameStatus>();
  s->_ballCount = 499;
  s->_ballPositionX = 3.1415927f;
  s->_ballPositionY = 0.35999998f;
  s->_shootStarted = true;
  s->_shootAngle = 87.654321f;
  s->_currentTurn = 1234;
  s->_currentScore = 1233;
  for (int row = 0; row < 9; ++row) {
    for (int col = 0; col < 6; ++col) {
      s->_brickData_List->push_back(std::make_shared<BrickData>(BrickData{col, row, 1000 + row}));
    }
  }
  for (int i = 0; i < 6; ++i) {
    s->_pickUpData_List->push_back(std::make_shared<PickUpData>(PickUpData{i, 8}));
  }
  return s;
}

void BM_UserDataSave(benchmark::State& state) {
  UserData::Initialize(bench_dir().string());
  auto status = full_field();
  for (auto _ : state) {
    ++status->_currentTurn;
    UserData::set_GameStatus(status);
    if (!UserData::last_save_succeeded()) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_UserDataSave)->Unit(benchmark::kMicrosecond);

void BM_PlainWrite(benchmark::State& state) {
  SaveData_GameStatus record;
  record._status = full_field();
  const auto bytes = encode_record(record);
  const auto path = (bench_dir() / "plain").string();
  for (auto _ : state) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
      state.SkipWithError("fopen failed");
      break;
    }
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMicrosecond);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs) {
      if (r.run_type == Run::RT_Iteration) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    auto save = times_.find("BM_UserDataSave");
    auto plain = times_.find("BM_PlainWrite");
    if (save != times_.end() && plain != times_.end() && plain->second > 0) {
      std::cout << "ratio save/plain write: " << save->second / plain->second
                << " (the save syncs to disk; the plain write does not)\n";
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(bench_dir(), ec);
  return 0;
}
