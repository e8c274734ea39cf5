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
    return std::string(v);
  };
}

std::filesystem::path default_data_directory(const EnvLookup& env) {
  if (auto xdg = env("XDG_DATA_HOME"); xdg && !xdg->empty()) {
    std::filesystem::path p(*xdg);
    if (p.is_absolute()) return p / "zintara";
    spdlog::warn("XDG_DATA_HOME is not an absolute path; ignored");
  }
  std::optional<std::string> home = env("HOME");
  if (!home || home->empty()) {
    if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) {
      home = pw->pw_dir;
    }
  }
  if (home && !home->empty()) return std::filesystem::path(*home) / ".local" / "share" / "zintara";
  std::error_code ec;
  auto here = std::filesystem::current_path(ec);
  auto dir = (ec ? std::filesystem::path(".") : here) / "zintara-data";
  spdlog::warn("No home directory; the data directory is \"{}\"", dir.string());
  return dir;
}

std::filesystem::path resolve_data_directory(
    const std::optional<std::filesystem::path>& override_dir, const EnvLookup& env) {
  if (override_dir && !override_dir->empty()) {
    std::error_code ec;
    auto abs = std::filesystem::absolute(*override_dir, ec);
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
  if (!std::filesystem::is_directory(dir, ec)) {
    spdlog::error("The data directory \"{}\" is not a directory", dir.string());
    return false;
  }
  return true;
}

}  // namespace zintara::platform
