/*
 * Picks a console level, then builds and installs the process-wide spdlog logger around it. The
 * level has to be settled before the sinks are made, since both the console sink and the logger's
 * own threshold depend on it. Problems met on the way are collected as notes and logged at the
 * end, once the new default logger exists.
 */
#include "platform/log_setup.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace zintara::platform {

std::optional<spdlog::level::level_enum> ParseLogLevel(std::string_view name) {
  using spdlog::level::level_enum;
  struct Named {
    std::string_view name;
    level_enum level;
  };
  static constexpr Named kNames[] = {
      {"trace", level_enum::trace}, {"debug", level_enum::debug},       {"info", level_enum::info},
      {"warn", level_enum::warn},   {"warning", level_enum::warn},      {"error", level_enum::err},
      {"err", level_enum::err},     {"critical", level_enum::critical}, {"off", level_enum::off}};
  // The match is exact, letter case included: "warn" is found, "WARN" is not.
  for (const auto& n : kNames)
    if (n.name == name) return n.level;
  return std::nullopt;
}

std::optional<spdlog::level::level_enum> SpdlogEnvLevel(std::string_view value, bool& bad) {
  bad = false;
  std::optional<spdlog::level::level_enum> found;
  // Takes one comma-separated entry per round. A later level replaces an earlier one, so
  // "info,warn" gives warn and "info,name=debug" gives info.
  while (!value.empty()) {
    const auto comma = value.find(',');
    const std::string_view entry = value.substr(0, comma);
    value = comma == std::string_view::npos ? std::string_view{} : value.substr(comma + 1);
    // Levels of other programs' named loggers are theirs.
    if (entry.empty() || entry.find('=') != std::string_view::npos) continue;
    if (auto level = ParseLogLevel(entry)) {
      found = level;
    } else {
      bad = true;
    }
  }
  return found;
}

spdlog::level::level_enum SetUpLogging(const LogSetup& setup) {
  auto console_sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
  console_sink->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
  std::vector<std::string> notes;

  spdlog::level::level_enum console = setup.fallback;
  // An empty or unknown flag parses to nothing and lets the environment decide.
  if (auto level = ParseLogLevel(setup.flag_level)) {
    console = *level;
  } else if (const char* env = std::getenv("SPDLOG_LEVEL"); env && *env) {
    bool bad = false;
    if (auto env_level = SpdlogEnvLevel(env, bad)) console = *env_level;
    if (bad) notes.push_back(std::string("SPDLOG_LEVEL \"") + env + "\" holds no level; ignored");
  }
  console_sink->set_level(console);

  std::vector<spdlog::sink_ptr> sinks{console_sink};
  spdlog::level::level_enum lowest = console;
  if (setup.file) {
    // The result is left unchecked: if the folder cannot be used, opening the sink throws and the
    // catch below notes it.
    std::error_code ec;
    std::filesystem::create_directories(setup.file->parent_path(), ec);
    try {
      // spdlog counts the rotated files besides the current one, so 3 - 1 = 2 backups make three
      // files in all.
      auto file_sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
          setup.file->string(), kLogFileBytes, kLogFiles - 1);
      file_sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%P] [%l] %v");
      file_sink->set_level(spdlog::level::info);
      sinks.push_back(file_sink);
      // The logger filters before its sinks do, so it needs the lower of the two levels. With the
      // console at warn it must pass info for the file; with the console at trace it stays at
      // trace and the file sink drops the rest.
      lowest = std::min(lowest, spdlog::level::info);
    } catch (const spdlog::spdlog_ex& e) {
      notes.push_back("no log file: " + std::string(e.what()));
    }
  }

  auto logger = std::make_shared<spdlog::logger>(setup.program, sinks.begin(), sinks.end());
  logger->set_level(lowest);
  // A crash report must find the lines before it on disk.
  logger->flush_on(spdlog::level::info);
  spdlog::set_default_logger(logger);
  for (const auto& note : notes) spdlog::warn("{}", note);
  return console;
}

}  // namespace zintara::platform
