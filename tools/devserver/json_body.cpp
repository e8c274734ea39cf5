/*
 * Parses request bodies and reads typed fields from them, reporting bad input through return
 * values instead of exceptions. A missing field is fine for read_text() but a failure for
 * read_int32().
 */
#include "devserver/json_body.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace zintara::devserver {

using nlohmann::json;

std::optional<json> parse_object(std::string_view body) {
  json value = json::parse(body, nullptr, /*allow_exceptions=*/false);
  if (!value.is_object()) return std::nullopt;
  return value;
}

bool read_text(const json& object, const char* key, std::string& out) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) {
    // Cleared so that the caller does not keep an older value.
    out.clear();
    return true;
  }
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

bool read_int32(const json& object, const char* key, std::int32_t& out) {
  const auto it = object.find(key);
  if (it == object.end()) return false;
  // Tested first because is_number_integer() also holds for unsigned values, and a huge one read
  // as int64 would wrap to a negative number. 2147483648 is refused here.
  if (it->is_number_unsigned()) {
    const auto v = it->get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
    out = static_cast<std::int32_t>(v);
    return true;
  }
  // Fractions stop here, and so does 5.0, which is parsed as a float.
  if (!it->is_number_integer()) return false;
  const auto v = it->get<std::int64_t>();
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
    return false;
  out = static_cast<std::int32_t>(v);
  return true;
}

std::string loggable(const json& value) {
  // The default handler throws on invalid UTF-8; this one writes a replacement character, so
  // logging cannot fail on it.
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace zintara::devserver
