#pragma once
// Dates the backend sends as text, read tolerantly: the platform's own form
// ("2024-05-01T21:30:00+09:00"), and without a zone, in this device's local
// time: "2024-05-01", "2024-05-01 21:30:00" and "2024-05-01T21:30:00". Any
// other text is none; the caller logs it with what it was for.

#include <chrono>
#include <optional>
#include <string_view>

#include "platform/date_time.h"

namespace zintara::online {

std::optional<platform::DateTime> ParseReceivedDate(std::string_view text);

// The local calendar day of a moment.
std::chrono::year_month_day LocalDay(platform::DateTime t);

// "Today is later than that date": compares local calendar days, so a date
// of today is not later.
bool IsLaterDay(platform::DateTime today, platform::DateTime date);

}  // namespace zintara::online
