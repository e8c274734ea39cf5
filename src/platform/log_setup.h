#pragma once
// Where a program's log lines go: stderr at a chosen level, and for the game
// every line at info and above to a rotating file in the state folder.
// The console's level: --log-level, else SPDLOG_LEVEL, else the program's
// default. Needs nothing but spdlog, so the tools can build it too.

#include <spdlog/common.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zintara::platform {

// The names --log-level takes: trace, debug, info, warn, error, off.
inline constexpr const char* kLogLevelNames[] = {"trace", "debug", "info", "warn", "error", "off"};

// A level by name: those above and spdlog's own ("warning", "err",
// "critical"); absent otherwise.
std::optional<spdlog::level::level_enum> ParseLogLevel(std::string_view name);

// The level SPDLOG_LEVEL sets for every logger, in spdlog's form ("warn", or
// "info,name=debug": the entry without a name). Absent when it names none;
// `bad` is set when it holds a level that is not one.
std::optional<spdlog::level::level_enum> SpdlogEnvLevel(std::string_view value, bool& bad);

inline constexpr std::size_t kLogFileBytes = 1024 * 1024;
inline constexpr std::size_t kLogFiles = 3;  // zintara.log, zintara.1.log, zintara.2.log

struct LogSetup {
  std::string program;     // the logger's name
  std::string flag_level;  // --log-level; empty when not given
  spdlog::level::level_enum fallback = spdlog::level::info;
  std::optional<std::filesystem::path> file;  // the rotating log file, when one is kept
};

// Makes the default logger. A log file that cannot be opened is told on
// stderr and left out. Returns the console's level.
spdlog::level::level_enum SetUpLogging(const LogSetup& setup);

}  // namespace zintara::platform
