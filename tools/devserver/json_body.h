#pragma once
// Reading the small request records. A field of the wrong type makes the
// whole body malformed; an absent or null text reads as empty.

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zintara::devserver {

// The body as a JSON object, or nothing when it is not one.
std::optional<nlohmann::json> parse_object(std::string_view body);

// False when the field holds something other than a string or null.
bool read_text(const nlohmann::json& object, const char* key, std::string& out);
// False unless the field is an integer that fits 32 bits.
bool read_int32(const nlohmann::json& object, const char* key, std::int32_t& out);

// For log lines: the value as compact JSON, control characters escaped and
// broken UTF-8 replaced, so a request cannot forge log lines.
std::string loggable(const nlohmann::json& value);

}  // namespace zintara::devserver
