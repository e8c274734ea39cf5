#pragma once
// The one way every program leaves on a command-line problem: --help and
// --version with CLI11's own text and 0, a usage error with one line on
// stderr and exit code 2.

#include <string>
#include <string_view>

namespace CLI {
class App;
class ParseError;
}  // namespace CLI

namespace zintara::platform {

inline constexpr int kExitUsage = 2;

// Prints "<program>: <message> (see <program> --help)" and returns kExitUsage.
int UsageError(std::string_view program, std::string_view message);

// The exit code for a parse that threw: 0 after --help or --version (CLI11
// prints them), else UsageError with CLI11's message on one line.
int UsageExit(const CLI::App& app, const CLI::ParseError& e, std::string_view program);

// Adds --log-level (one of kLogLevelNames) into `level`; `defaults` tells
// the help what applies without it.
void AddLogLevelOption(CLI::App& app, std::string& level, std::string_view defaults);

}  // namespace zintara::platform
