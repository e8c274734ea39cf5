/*
 * Converts between a moment in whole seconds and a fixed 25-character text with a UTC offset.
 * Formatting finds the offset in force at that moment, shifts the moment by it and splits the sum
 * with calendar arithmetic. Parsing checks the layout, then the digits, then the ranges, and
 * finally takes the offset off again.
 */
#include "platform/date_time.h"

#include <fmt/format.h>
#include <ctime>

namespace zintara::platform {
namespace {

// "YYYY-MM-DDTHH:MM:SS+HH:MM"
constexpr std::size_t kLength = 25;

// Does no bounds check of its own: the caller must have checked the length. After a false return
// `out` may hold a partial number.
bool digits(std::string_view s, std::size_t at, std::size_t n, int& out) {
  out = 0;
  for (std::size_t i = at; i < at + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

}  // namespace

DateTime now() {
  return std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
}

std::string format_date_time(DateTime t) {
  // Straight from the seconds: to_time_t goes through nanoseconds and
  // overflows for years outside 1678..2262, which a damaged file can hold.
  std::time_t tt = static_cast<std::time_t>(t.time_since_epoch().count());
  std::tm local{};
  // A moment the C library cannot break down is written in UTC with "+00:00", which still names
  // the same moment.
  if (::localtime_r(&tt, &local) == nullptr) return format_date_time(t, std::chrono::seconds{0});
  return format_date_time(t, std::chrono::seconds{local.tm_gmtoff});
}

std::string format_date_time(DateTime t, std::chrono::seconds utc_offset) {
  using namespace std::chrono;
  // Offsets are whole minutes in the text; drop any odd seconds (historic
  // zones) so the text still names the same moment to the minute's offset.
  const auto offset_min = duration_cast<minutes>(utc_offset);
  const auto local = t + offset_min;
  // Rounds down rather than towards zero, so times before 1970 land on the right day: -1 s gives
  // 1969-12-31 and 23:59:59.
  const auto day = floor<days>(local);
  const year_month_day ymd{day};
  const hh_mm_ss hms{local - day};
  const long off = offset_min.count();
  // The sign is written once, ahead of the absolute value: -210 minutes becomes "-03:30".
  const long off_abs = off < 0 ? -off : off;
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}{}{:02}:{:02}", int(ymd.year()),
                     unsigned(ymd.month()), unsigned(ymd.day()), hms.hours().count(),
                     hms.minutes().count(), hms.seconds().count(), off < 0 ? '-' : '+',
                     off_abs / 60, off_abs % 60);
}

std::optional<DateTime> parse_date_time(std::string_view s) {
  using namespace std::chrono;
  // Every fixed index used below relies on this length check.
  if (s.size() != kLength) return std::nullopt;
  if (s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':' ||
      (s[19] != '+' && s[19] != '-') || s[22] != ':') {
    return std::nullopt;
  }
  int y, mo, d, h, mi, se, oh, om;
  if (!digits(s, 0, 4, y) || !digits(s, 5, 2, mo) || !digits(s, 8, 2, d) || !digits(s, 11, 2, h) ||
      !digits(s, 14, 2, mi) || !digits(s, 17, 2, se) || !digits(s, 20, 2, oh) ||
      !digits(s, 23, 2, om)) {
    return std::nullopt;
  }
  // Hour 24 and second 60 are turned away; offsets are accepted up to 18:59 either way.
  if (h > 23 || mi > 59 || se > 59 || oh > 18 || om > 59) return std::nullopt;
  const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)},
                           day{static_cast<unsigned>(d)}};
  if (!ymd.ok()) return std::nullopt;
  const auto offset = minutes{(s[19] == '-' ? -1 : 1) * (oh * 60 + om)};
  const auto local = sys_days{ymd} + hours{h} + minutes{mi} + seconds{se};
  // Local time is UTC plus the offset, so it is subtracted: 21:30 at +09:00 gives 12:30 UTC.
  return DateTime{local - offset};
}

}  // namespace zintara::platform
