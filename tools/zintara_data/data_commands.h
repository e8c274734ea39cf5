#pragma once
// The two commands of zintara-data, over a user data store and preference
// store that the caller has initialised on one data directory.

#include <iosfwd>
#include <string>

namespace zintara::tools {

// Exit codes.
constexpr int kExitOk = 0;
constexpr int kExitWriteFailed = 1;
constexpr int kExitNoDataDir = 1;
constexpr int kExitBadInput = 2;

// The five records and every preference as one JSON object.
std::string dump_json();

// Sets a record property (`Score_Best`, `OnDarkMode`, …) or a preference key
// (`ActivePowerMode`, …). Unknown names and bad values are told on `err`.
int set_value(const std::string& name, const std::string& value, std::ostream& err);

}  // namespace zintara::tools
