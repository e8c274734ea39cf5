/*
 * Turns date text into moments and compares moments by local calendar day. ParseReceivedDate tries
 * the platform's zoned form first and otherwise reads fixed positions and lets FromLocal apply the
 * device's zone. LocalDay goes the other way, and IsLaterDay builds on it, so results depend on
 * the zone set on the device.
 */
#include "online/promo/received_date.h"

#include <ctime>

namespace zintara::online {
namespace {

// Reads exactly n digits from position at. It does not check the length, so the caller must have
// made sure that at + n lies within s.
bool Digits(std::string_view s, std::size_t at, std::size_t n, int& out) {
  out = 0;
  for (std::size_t i = at; i < at + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

// A wall-clock time of this device's zone as a moment; mktime settles
// daylight saving itself.
std::optional<platform::DateTime> FromLocal(int y, int mo, int d, int h, int mi, int se) {
  using namespace std::chrono;
  const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)},
                           day{static_cast<unsigned>(d)}};
  // mktime would roll 2024-02-30 over into March, so impossible dates and times are refused before
  // it runs.
  if (y < 1 || !ymd.ok() || h > 23 || mi > 59 || se > 59) return std::nullopt;
  std::tm local{};
  local.tm_year = y - 1900;
  local.tm_mon = mo - 1;
  local.tm_mday = d;
  local.tm_hour = h;
  local.tm_min = mi;
  local.tm_sec = se;
  local.tm_isdst = -1;
  const std::time_t t = std::mktime(&local);
  // -1 is mktime's failure value but also the real moment one second before the epoch, which falls
  // in local year 1969 or 1970 depending on the zone; in those years it is accepted.
  if (t == static_cast<std::time_t>(-1) && !(y == 1969 || y == 1970)) return std::nullopt;
  return platform::DateTime{seconds{t}};
}

}  // namespace

std::optional<platform::DateTime> ParseReceivedDate(std::string_view s) {
  if (auto exact = platform::parse_date_time(s)) return exact;
  // "YYYY-MM-DD", optionally followed by ' ' or 'T' and "HH:MM:SS".
  if (s.size() != 10 && s.size() != 19) return std::nullopt;
  int y, mo, d, h = 0, mi = 0, se = 0;
  if (s[4] != '-' || s[7] != '-' || !Digits(s, 0, 4, y) || !Digits(s, 5, 2, mo) ||
      !Digits(s, 8, 2, d)) {
    return std::nullopt;
  }
  if (s.size() == 19) {
    if ((s[10] != ' ' && s[10] != 'T') || s[13] != ':' || s[16] != ':' || !Digits(s, 11, 2, h) ||
        !Digits(s, 14, 2, mi) || !Digits(s, 17, 2, se)) {
      return std::nullopt;
    }
  }
  return FromLocal(y, mo, d, h, mi, se);
}

std::chrono::year_month_day LocalDay(platform::DateTime t) {
  using namespace std::chrono;
  const std::time_t tt = static_cast<std::time_t>(t.time_since_epoch().count());
  std::tm local{};
  // If the local conversion fails, the UTC day stands in.
  if (::localtime_r(&tt, &local) == nullptr) return year_month_day{floor<days>(t)};
  return year_month_day{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                        day{static_cast<unsigned>(local.tm_mday)}};
}

// With a date of 23:59 on 1 May, 00:01 on 2 May is later, while any time on 1 May is not.
bool IsLaterDay(platform::DateTime today, platform::DateTime date) {
  return LocalDay(today) > LocalDay(date);
}

}  // namespace zintara::online
