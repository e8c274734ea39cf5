// zintara-data: prints a data directory (the five records and every
// preference) as JSON, or sets one value, for support and tests.
//
//   zintara-data --data-dir D dump
//   zintara-data --data-dir D set Score_Best 357

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <CLI/CLI.hpp>
#include <iostream>
#include <optional>

#include "data/app_config.h"
#include "data/preferences.h"
#include "data/user_data.h"
#include "platform/data_directory.h"
#include "zintara_data/data_commands.h"

int main(int argc, char** argv) {
  // Diagnostics go to stderr so the dump on stdout stays pure JSON.
  spdlog::set_default_logger(spdlog::stderr_color_st("zintara-data"));

  CLI::App app{"Prints or sets the records and preferences of a Zintara data directory."};
  std::string data_dir;
  app.add_option("--data-dir", data_dir,
                 "The data directory (default: $XDG_DATA_HOME/zintara or ~/.local/share/zintara)");
  app.require_subcommand(1);
  auto* dump = app.add_subcommand("dump", "Print the five records and every preference as JSON");
  std::string name, value;
  auto* set = app.add_subcommand("set", "Set a record property or a preference key");
  set->add_option("NAME", name, "A record property (Score_Best, OnDarkMode, …) or a preference key")
      ->required();
  set->add_option("VALUE", value, "The new value")->required();
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    return code == 0 ? 0 : zintara::tools::kExitBadInput;
  }

  const auto dir = zintara::platform::resolve_data_directory(
      data_dir.empty() ? std::nullopt : std::optional<std::filesystem::path>(data_dir));
  zintara::AppConfig::Initialize(dir);
  zintara::UserData::Initialize();
  zintara::Preferences::Initialize(dir);

  if (*dump) {
    std::cout << zintara::tools::dump_json() << "\n";
    return zintara::tools::kExitOk;
  }
  return zintara::tools::set_value(name, value, std::cerr);
}
