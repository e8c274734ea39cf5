/*
 * Keeps one set of fetched values in a JSON file and hands it back while it is young enough. Store
 * writes the fetch time in whole seconds beside the values, and Fresh checks form and age before
 * it returns any. No value means the caller has to fetch.
 */
#include "online/cloud/remote_config_cache.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "platform/atomic_file.h"
#include "platform/data_directory.h"

namespace zintara::online {
namespace {

using nlohmann::json;
using std::chrono::seconds;

constexpr std::size_t kMaxFileBytes = 256 * 1024;

}  // namespace

RemoteConfigCache::RemoteConfigCache(std::filesystem::path file) : file_(std::move(file)) {}

std::optional<RemoteValues> RemoteConfigCache::Fresh(Clock::time_point now,
                                                     seconds lifetime) const {
  const platform::FileRead read = platform::read_file(file_, kMaxFileBytes);
  if (read.status == platform::FileRead::Status::missing) return std::nullopt;
  if (read.status == platform::FileRead::Status::failed) {
    spdlog::warn("===== remote config cache unreadable ({}): fetching again", read.error);
    return std::nullopt;
  }
  // With exceptions turned off, broken text gives a discarded value, which is no object and so
  // fails the next test.
  const json doc = json::parse(read.bytes.begin(), read.bytes.end(), nullptr, false);
  if (!doc.is_object() || !doc.contains("fetched_at") || !doc["fetched_at"].is_number_integer() ||
      !doc.contains("values") || !doc["values"].is_object()) {
    spdlog::warn("===== remote config cache is not in its form: fetching again");
    return std::nullopt;
  }
  const Clock::time_point fetchedAt{seconds{doc["fetched_at"].get<std::int64_t>()}};
  // A fetch "in the future" means the clock was set back: not trusted.
  if (fetchedAt > now || now - fetchedAt >= lifetime) return std::nullopt;
  RemoteValues values;
  for (const auto& [key, value] : doc["values"].items()) {
    if (value.is_string()) values[key] = value.get<std::string>();
  }
  return values;
}

bool RemoteConfigCache::Store(Clock::time_point fetchedAt, const RemoteValues& values) const {
  json doc = {
      {"fetched_at", std::chrono::duration_cast<seconds>(fetchedAt.time_since_epoch()).count()},
      {"values", values}};
  // Invalid UTF-8 is replaced here; the default handler would throw.
  const std::string text = doc.dump(-1, ' ', false, json::error_handler_t::replace);
  return platform::ensure_directory(file_.parent_path()) &&
         platform::write_file_atomic(
             file_, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace zintara::online
