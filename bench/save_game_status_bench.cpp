// The save made at every shot: the running game with a full field written
// through the user data store (encode, temporary file, sync, rename, sync
// the directory) against a bare write, fsync, rename and directory fsync of
// the same bytes.
// Both run in the same process on the same directory; the ratio is printed.

#include <benchmark/benchmark.h>
#include <fcntl.h>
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

// What the save must do at least: the same bytes to a temporary file,
// synced, renamed over the record, and the directory synced.
void BM_BareAtomicWrite(benchmark::State& state) {
  SaveData_GameStatus record;
  record._status = full_field();
  const auto bytes = encode_record(record);
  const auto target = (bench_dir() / "bare").string();
  const auto temporary = target + ".tmp";
  const auto dir = bench_dir().string();
  for (auto _ : state) {
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
      state.SkipWithError("open failed");
      break;
    }
    const bool written =
        ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
        ::fsync(fd) == 0;
    ::close(fd);
    if (!written || std::rename(temporary.c_str(), target.c_str()) != 0) {
      state.SkipWithError("write failed");
      break;
    }
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
      ::fsync(dfd);
      ::close(dfd);
    }
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_BareAtomicWrite)->Unit(benchmark::kMicrosecond);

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
    auto bare = times_.find("BM_BareAtomicWrite");
    if (save != times_.end() && bare != times_.end() && bare->second > 0) {
      std::cout << "ratio save / bare write + fsync + rename + directory fsync: "
                << save->second / bare->second << "\n";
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
