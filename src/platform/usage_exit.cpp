#include "platform/usage_exit.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "platform/log_setup.h"

namespace zintara::platform {

int UsageError(std::string_view program, std::string_view message) {
  std::string line(message);
  for (char& c : line)
    if (c == '\n') c = ' ';
  std::fprintf(stderr, "%.*s: %s (see %.*s --help)\n", static_cast<int>(program.size()),
               program.data(), line.c_str(), static_cast<int>(program.size()), program.data());
  return kExitUsage;
}

int UsageExit(const CLI::App& app, const CLI::ParseError& e, std::string_view program) {
  if (e.get_exit_code() == 0) return app.exit(e);
  return UsageError(program, e.what());
}

void AddLogLevelOption(CLI::App& app, std::string& level, std::string_view defaults) {
  app.add_option("--log-level", level,
                 "Lowest level of the lines shown on stderr: trace, debug, info, warn, error or "
                 "off (default: " +
                     std::string(defaults) + ")")
      ->check(CLI::IsMember(
          std::vector<std::string>(std::begin(kLogLevelNames), std::end(kLogLevelNames))));
}

}  // namespace zintara::platform
