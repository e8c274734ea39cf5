#pragma once
// Where the player's data lives on the desktop: $XDG_DATA_HOME/zintara,
// falling back to ~/.local/share/zintara; `--data-dir` overrides both.
// Throw-away files (the shared screenshot) go to the cache folder:
// $XDG_CACHE_HOME/zintara or ~/.cache/zintara, `<data-dir>/cache` with an
// override, so a run with its own data directory keeps its files together.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace zintara::platform {

// Reads an environment variable; absent when unset. Injectable for tests.
using EnvLookup = std::function<std::optional<std::string>(const std::string&)>;
EnvLookup process_environment();

// The data directory from the environment. An empty or relative
// XDG_DATA_HOME is ignored (the XDG rules say so), logged; without a home
// directory the current directory's "zintara-data" is used, logged.
std::filesystem::path default_data_directory(const EnvLookup& env = process_environment());

// `override_dir` when given (made absolute), else the default.
std::filesystem::path resolve_data_directory(
    const std::optional<std::filesystem::path>& override_dir,
    const EnvLookup& env = process_environment());

// The cache folder: `<data_dir_override>/cache` when given (made absolute),
// else from the environment. Like the data directory, an empty or relative
// XDG_CACHE_HOME is ignored (logged); without a home directory the current
// directory's "zintara-cache" is used (logged). Not created here.
std::filesystem::path CacheDirectory(
    const std::optional<std::filesystem::path>& data_dir_override = std::nullopt,
    const EnvLookup& env = process_environment());

// The state folder (the log files): $XDG_STATE_HOME/zintara, else
// ~/.local/state/zintara, with the same fallbacks as the cache folder
// ("zintara-state" without a home). Not created here.
std::filesystem::path StateDirectory(const EnvLookup& env = process_environment());

// The game's log file: StateDirectory() / "zintara.log".
std::filesystem::path LogFilePath(const EnvLookup& env = process_environment());

// Creates the directory and its parents when missing. False (logged) when it
// cannot be created or is not a directory.
bool ensure_directory(const std::filesystem::path& dir);

}  // namespace zintara::platform
