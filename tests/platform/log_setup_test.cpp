// SPDLOG_LEVEL's global level: spdlog's list form, other loggers' entries
// left to them, a word that is no level reported rather than turning the
// log off.

#include "platform/log_setup.h"

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace zintara::platform {
namespace {

TEST(LogSetup, SpdlogLevelVariable) {
  using L = spdlog::level::level_enum;
  struct Case {
    const char* value;
    std::optional<L> level;
    bool bad;
  };
  const Case cases[] = {
      {"warn", L::warn, false},
      {"warning", L::warn, false},
      {"info,net=trace", L::info, false},
      {"net=trace,error", L::err, false},
      {"net=trace", std::nullopt, false},
      {"", std::nullopt, false},
      {"loud", std::nullopt, true},
      {"loud,debug", L::debug, true},
      {"off", L::off, false},
  };
  for (const auto& c : cases) {
    bool bad = false;
    EXPECT_EQ(SpdlogEnvLevel(c.value, bad), c.level) << c.value;
    EXPECT_EQ(bad, c.bad) << c.value;
  }
}

// The file keeps info and above whatever the console shows, and rotates at
// its size into three files at most.
TEST(LogSetup, TheFileKeepsInfoLinesAndRotates) {
  const auto previous = spdlog::default_logger();
  const auto dir =
      std::filesystem::temp_directory_path() / ("log_setup_test_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  const auto file = dir / "zintara.log";
  SetUpLogging(
      {.program = "log-test", .flag_level = "off", .fallback = spdlog::level::warn, .file = file});
  const std::string filler(1000, 'x');
  for (std::size_t i = 0; i < 4 * kLogFileBytes / filler.size(); ++i) spdlog::info("{}", filler);
  spdlog::set_default_logger(previous);

  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"zintara.1.log", "zintara.2.log", "zintara.log"}));
  for (const auto& name : names)
    EXPECT_LE(std::filesystem::file_size(dir / name), kLogFileBytes + 2 * filler.size()) << name;
  std::ifstream newest(file);
  std::string line;
  std::getline(newest, line);
  EXPECT_NE(line.find("[info] " + filler), std::string::npos) << line;
  EXPECT_NE(line.find(std::to_string(::getpid())), std::string::npos) << "the process id";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zintara::platform
