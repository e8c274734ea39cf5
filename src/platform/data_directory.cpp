/*
 * Works out the per-user folders for data, cache, state and the log from environment variables,
 * and creates a folder on request. The three default folders go through one helper that tries the
 * XDG variable, then the home directory, then the working directory. An explicit override skips
 * that search and takes the cache with it, while the state folder and the log file have no
 * override. Apart from ensure_directory, the functions compute paths and create nothing.
 */
#include "platform/data_directory.h"

#include <pwd.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace zintara::platform {

EnvLookup process_environment() {
  return [](const std::string& name) -> std::optional<std::string> {
    const char* v = std::getenv(name.c_str());
    if (v == nullptr) return std::nullopt;
    // Copied at once, because a later setenv or putenv may change the text behind getenv's
    // pointer. A variable set to "" comes back present but empty, so callers test for both.
    return std::string(v);
  };
}

namespace {

// `$<xdg_var>/zintara` when absolute, else `~/<under_home>`, else
// `./<fallback>`; `what` names it in the log.
std::filesystem::path xdg_directory(const EnvLookup& env, const char* what, const char* xdg_var,
                                    const std::filesystem::path& under_home, const char* fallback) {
  if (auto xdg = env(xdg_var); xdg && !xdg->empty()) {
    std::filesystem::path p(*xdg);
    // With XDG_DATA_HOME=/srv/d the result is /srv/d/zintara; a relative "d" is logged and the
    // search goes on with the home directory.
    if (p.is_absolute()) return p / "zintara";
    spdlog::warn("{} is not an absolute path; ignored", xdg_var);
  }
  std::optional<std::string> home = env("HOME");
  if (!home || home->empty()) {
    // An unset or empty HOME falls back to the user database entry of the real user id.
    if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) {
      home = pw->pw_dir;
    }
  }
  if (home && !home->empty()) return std::filesystem::path(*home) / under_home;
  std::error_code ec;
  auto here = std::filesystem::current_path(ec);
  // If even the working directory cannot be read, the result stays relative, such as
  // "./zintara-data".
  auto dir = (ec ? std::filesystem::path(".") : here) / fallback;
  spdlog::warn("No home directory; the {} is \"{}\"", what, dir.string());
  return dir;
}

}  // namespace

std::filesystem::path default_data_directory(const EnvLookup& env) {
  return xdg_directory(env, "data directory", "XDG_DATA_HOME",
                       std::filesystem::path(".local") / "share" / "zintara", "zintara-data");
}

std::filesystem::path CacheDirectory(const std::optional<std::filesystem::path>& data_dir_override,
                                     const EnvLookup& env) {
  if (data_dir_override && !data_dir_override->empty())
    return resolve_data_directory(data_dir_override, env) / "cache";
  return xdg_directory(env, "cache folder", "XDG_CACHE_HOME",
                       std::filesystem::path(".cache") / "zintara", "zintara-cache");
}

std::filesystem::path StateDirectory(const EnvLookup& env) {
  return xdg_directory(env, "state folder", "XDG_STATE_HOME",
                       std::filesystem::path(".local") / "state" / "zintara", "zintara-state");
}

std::filesystem::path LogFilePath(const EnvLookup& env) {
  return StateDirectory(env) / "zintara.log";
}

std::filesystem::path resolve_data_directory(
    const std::optional<std::filesystem::path>& override_dir, const EnvLookup& env) {
  if (override_dir && !override_dir->empty()) {
    std::error_code ec;
    auto abs = std::filesystem::absolute(*override_dir, ec);
    // The normal form is worked out from the text alone, without following symbolic links:
    // "../x/./d" given in /home/u becomes /home/x/d. If no absolute path can be made, the override
    // is used as given.
    return ec ? *override_dir : abs.lexically_normal();
  }
  return default_data_directory(env);
}

bool ensure_directory(const std::filesystem::path& dir) {
  std::error_code ec;
  if (std::filesystem::is_directory(dir, ec)) return true;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    spdlog::error("Cannot create the data directory \"{}\": {}", dir.string(), ec.message());
    return false;
  }
  // Success depends on what is at the path now, not just on creation having reported no error.
  if (!std::filesystem::is_directory(dir, ec)) {
    spdlog::error("The data directory \"{}\" is not a directory", dir.string());
    return false;
  }
  return true;
}

}  // namespace zintara::platform
