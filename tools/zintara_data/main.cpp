// zintara-data: prints a data directory (the five records and every
// preference) as JSON, or sets one value, for support and tests.
//
//   zintara-data --data-dir D dump
//   zintara-data set Score_Best 357 --data-dir D   # options go before or after

#include <spdlog/spdlog.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "data/app_config.h"
#include "data/preferences.h"
#include "data/user_data.h"
#include "platform/crash_report.h"
#include "platform/data_directory.h"
#include "platform/log_setup.h"
#include "platform/usage_exit.h"
#include "zintara_data/data_commands.h"

int main(int argc, char** argv) {
  CLI::App app{"Prints or sets the records and preferences of a Zintara data directory."};
  app.set_version_flag("--version", std::string("zintara-data ") + ZINTARA_VERSION);
  std::string data_dir;
  app.add_option("--data-dir", data_dir,
                 "The data directory (default: $XDG_DATA_HOME/zintara or ~/.local/share/zintara)")
      ->check(CLI::Validator(
          [](std::string& text) {
            return text.empty() ? std::string("expected a path, got an empty one") : std::string();
          },
          "PATH"));
  std::string log_level;
  zintara::platform::AddLogLevelOption(app, log_level, "$SPDLOG_LEVEL, else info");
  app.require_subcommand(1);
  // The subcommands hand the options they do not know to the program, so
  // --data-dir may come before or after them.
  app.fallthrough();
  auto* dump = app.add_subcommand("dump", "Print the five records and every preference as JSON");
  std::string name, value;
  auto* set = app.add_subcommand(
      "set", "Set a record property or a preference key (makes the data directory when missing)");
  set->add_option("NAME", name, "A record property (Score_Best, OnDarkMode, …) or a preference key")
      ->required();
  set->add_option("VALUE", value, "The new value")->required();
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return zintara::platform::UsageExit(app, e, "zintara-data");
  }
  zintara::platform::InstallCrashReport("zintara-data", {});
  // Diagnostics go to stderr so the dump on stdout stays pure JSON.
  zintara::platform::SetUpLogging({.program = "zintara-data",
                                   .flag_level = log_level,
                                   .fallback = spdlog::level::info,
                                   .file = {}});

  const auto dir = zintara::platform::resolve_data_directory(
      data_dir.empty() ? std::nullopt : std::optional<std::filesystem::path>(data_dir));
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    if (!*set || std::filesystem::exists(dir, ec)) {
      spdlog::error("no data directory at {}", dir.string());
      return zintara::tools::kExitNoDataDir;
    }
    // Setting a value into a directory that is not there yet is how a
    // fixture is made.
    if (!std::filesystem::create_directories(dir, ec)) {
      spdlog::error("cannot make the data directory {} ({})", dir.string(), ec.message());
      return zintara::tools::kExitNoDataDir;
    }
    spdlog::info("made the data directory {}", dir.string());
  }
  zintara::AppConfig::Initialize(dir);
  zintara::UserData::Initialize();
  zintara::Preferences::Initialize(dir);

  if (*dump) {
    std::cout << zintara::tools::dump_json() << "\n";
    return zintara::tools::kExitOk;
  }
  return zintara::tools::set_value(name, value, std::cerr);
}
