#pragma once
// Wall-clock time of the server's own zone, and the two ways the service
// writes it: the backup records' "MM/dd/yyyy HH:mm:ss" text and the
// weekly and monthly ranking periods.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zintara::devserver {

using LocalSeconds = std::chrono::local_seconds;

// The server asks this for "now"; tests hand in their own.
using Clock = std::function<LocalSeconds()>;

// The machine's current local time.
LocalSeconds system_local_now();

// "MM/dd/yyyy HH:mm:ss", 24-hour clock, year 0001 upward.
std::string format_invariant(LocalSeconds t);
std::optional<LocalSeconds> parse_invariant(std::string_view text);

// "yyyy-MM-dd HH:mm" for the pages.
std::string format_display(LocalSeconds t);

// A ranking period is the half-open range [begin, end).
struct Period {
  LocalSeconds begin, end;
  bool contains(LocalSeconds t) const { return begin <= t && t < end; }
};
// The ISO week (Monday to Sunday) and the calendar month holding `t`.
Period week_of(LocalSeconds t);
Period month_of(LocalSeconds t);

// A run counts for the rankings only when its start and end share both
// the week and the month.
bool same_ranking_periods(LocalSeconds start, LocalSeconds end);

}  // namespace zintara::devserver
