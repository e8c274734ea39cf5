/*
 * Reads settings from a parsed JSON object, with an environment lookup asked first. Both ways of
 * loading keep the lookup even when the file gives no values, so overrides still work then. Each
 * typed read follows the same path: the override, then the file's value, then the caller's
 * fallback. The object is filled once, while loading, and the reads do not change it.
 */
#include "platform/settings.h"

#include <spdlog/spdlog.h>

#include <cctype>
#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/atomic_file.h"

namespace zintara::platform {
namespace {

constexpr std::size_t kMaxSettingsBytes = 1 << 20;

std::optional<int> parse_int(std::string_view s) {
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The number must fill the whole text: "12x", " 12" and "+5" are refused, as is a value too
  // large for an int.
  if (ec != std::errc{} || p != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

std::optional<bool> parse_bool(std::string_view s) {
  if (s == "true" || s == "1") return true;
  if (s == "false" || s == "0") return false;
  return std::nullopt;
}

}  // namespace

struct Settings::Impl {
  nlohmann::json values = nlohmann::json::object();
  EnvLookup env;

  std::optional<std::string> env_value(std::string_view key) const {
    // from_text's default lookup is an empty function, and calling that would throw.
    if (!env) return std::nullopt;
    return env(environment_name(key));
  }
  // Points into `values` without copying, so the result holds only as long as that object is
  // unchanged.
  const nlohmann::json* file_value(std::string_view key) const {
    auto it = values.find(key);
    return it == values.end() ? nullptr : &*it;
  }
};

Settings::Settings() : impl_(std::make_unique<Impl>()) {}
Settings::~Settings() = default;
Settings::Settings(Settings&&) noexcept = default;
Settings& Settings::operator=(Settings&&) noexcept = default;

Settings Settings::from_text(std::string_view json_text, EnvLookup env) {
  Settings s;
  s.impl_->env = std::move(env);
  // With exceptions off, a syntax error comes back as a discarded value, tested next.
  auto parsed = nlohmann::json::parse(json_text, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) {
    spdlog::error("The settings file is not valid JSON; every setting takes its default");
  } else if (!parsed.is_object()) {
    spdlog::error("The settings file does not hold a JSON object; every setting takes its default");
  } else {
    s.impl_->values = std::move(parsed);
  }
  return s;
}

Settings Settings::load(const std::filesystem::path& file, EnvLookup env) {
  FileRead read = read_file(file, kMaxSettingsBytes);
  if (read.status == FileRead::Status::missing) {
    spdlog::info("No settings file at \"{}\"; every setting takes its default", file.string());
    Settings s;
    s.impl_->env = std::move(env);
    return s;
  }
  if (read.status == FileRead::Status::failed) {
    spdlog::error("Cannot read the settings file \"{}\": {}", file.string(), read.error);
    Settings s;
    s.impl_->env = std::move(env);
    return s;
  }
  // The view borrows the bytes of `read`, which outlives the call; the parsed values keep their
  // own copies.
  std::string_view text(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size());
  return from_text(text, std::move(env));
}

std::string Settings::environment_name(std::string_view key) {
  std::string name = "ZINTARA_";
  for (char c : key) {
    // std::isalnum and std::toupper are undefined for negative values, which a plain char can
    // have. Since other characters become '_', "market-url" and "market_url" share one variable.
    const auto u = static_cast<unsigned char>(c);
    name += std::isalnum(u) ? static_cast<char>(std::toupper(u)) : '_';
  }
  return name;
}

std::string Settings::get_string(std::string_view key, std::string_view fallback) const {
  // Whatever the lookup returns wins over the file, an empty text included.
  if (auto e = impl_->env_value(key)) return *e;
  const auto* v = impl_->file_value(key);
  // A JSON null counts as a key that is not there: the fallback, without a warning.
  if (v == nullptr || v->is_null()) return std::string(fallback);
  if (!v->is_string()) {
    spdlog::warn("Setting \"{}\" is not a text; using its default", key);
    return std::string(fallback);
  }
  return v->get<std::string>();
}

int Settings::get_int(std::string_view key, int fallback) const {
  if (auto e = impl_->env_value(key)) {
    if (auto i = parse_int(*e)) return *i;
    spdlog::warn("{} is not an integer; using the setting's default", environment_name(key));
    // A malformed override does not fall back to the file's value; the caller's default is used.
    return fallback;
  }
  const auto* v = impl_->file_value(key);
  if (v == nullptr || v->is_null()) return fallback;
  // A JSON number written as 3.0 is a float and is refused; 3000000000 is an integer but fails the
  // range test. Both end at the warning below.
  if (v->is_number_integer()) {
    const auto i = v->get<std::int64_t>();
    if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) {
      return static_cast<int>(i);
    }
  }
  spdlog::warn("Setting \"{}\" is not an integer; using its default", key);
  return fallback;
}

bool Settings::get_bool(std::string_view key, bool fallback) const {
  if (auto e = impl_->env_value(key)) {
    if (auto b = parse_bool(*e)) return *b;
    spdlog::warn("{} is not true or false; using the setting's default", environment_name(key));
    return fallback;
  }
  const auto* v = impl_->file_value(key);
  if (v == nullptr || v->is_null()) return fallback;
  // Stricter than the override: "1" in the environment reads as true, but the number 1 in the file
  // gives the fallback.
  if (!v->is_boolean()) {
    spdlog::warn("Setting \"{}\" is not true or false; using its default", key);
    return fallback;
  }
  return v->get<bool>();
}

}  // namespace zintara::platform
