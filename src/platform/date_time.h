#pragma once
// The one text form of a date and time on this platform: ISO-8601 local time
// with its UTC offset, to the second, e.g. "2024-05-01T21:30:00+09:00".
// The offset makes the text exact across time zones and daylight-saving
// changes; parsing accepts exactly this form and nothing else.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace zintara::platform {

using DateTime = std::chrono::sys_seconds;

DateTime now();

// The moment in the machine's local time zone.
std::string format_date_time(DateTime t);
// The same moment written with a fixed offset (tests, other time zones).
std::string format_date_time(DateTime t, std::chrono::seconds utc_offset);

// The moment written by `format_date_time`, or absent for any other text.
// Silent: the reader knows what the text was for and logs that.
std::optional<DateTime> parse_date_time(std::string_view text);

}  // namespace zintara::platform
