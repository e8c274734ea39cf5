/*
 * Converts between local wall-clock seconds and text, and works out the week and month around a
 * time. Both formatters go through split, which breaks a time into calendar and clock parts;
 * parse_invariant goes the other way and accepts only the exact fixed-width form. The period
 * functions work on whole days, so their bounds fall on midnight.
 */
#include "devserver/local_time.h"

#include <cstdio>
#include <ctime>

namespace zintara::devserver {

using namespace std::chrono;

LocalSeconds system_local_now() {
  const std::time_t now = system_clock::to_time_t(system_clock::now());
  std::tm tm{};
  localtime_r(&now, &tm);
  // tm_year counts from 1900 and tm_mon from 0, so 124, 1 and 29 become 2024/2/29.
  const local_days day{year{tm.tm_year + 1900} / (tm.tm_mon + 1) / tm.tm_mday};
  return day + hours{tm.tm_hour} + minutes{tm.tm_min} + seconds{tm.tm_sec};
}

namespace {

struct Parts {
  int year, month, day, hour, minute, second;
};

Parts split(LocalSeconds t) {
  // floor rounds towards the past, so the remainder is never negative. One second before 1970
  // gives 31 December 1969 and 23:59:59.
  const auto day = floor<days>(t);
  const year_month_day ymd{day};
  const hh_mm_ss time{t - day};
  return {static_cast<int>(ymd.year()),
          static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day())),
          static_cast<int>(time.hours().count()),
          static_cast<int>(time.minutes().count()),
          static_cast<int>(time.seconds().count())};
}

// Reads exactly `width` decimal digits.
bool read_digits(std::string_view text, std::size_t at, std::size_t width, int& out) {
  // There is no bounds check: the caller must make sure that at + width lies within the text, as
  // parse_invariant does with its length test. On false, out may hold a partial number.
  out = 0;
  for (std::size_t i = at; i < at + width; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

std::string format_invariant(LocalSeconds t) {
  const Parts p = split(t);
  char text[32];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", p.month, p.day, p.year, p.hour,
                p.minute, p.second);
  return text;
}

std::optional<LocalSeconds> parse_invariant(std::string_view text) {
  // MM/dd/yyyy HH:mm:ss
  if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':') {
    return std::nullopt;
  }
  Parts p{};
  if (!read_digits(text, 0, 2, p.month) || !read_digits(text, 3, 2, p.day) ||
      !read_digits(text, 6, 4, p.year) || !read_digits(text, 11, 2, p.hour) ||
      !read_digits(text, 14, 2, p.minute) || !read_digits(text, 17, 2, p.second)) {
    return std::nullopt;
  }
  const year_month_day ymd{year{p.year}, month{static_cast<unsigned>(p.month)},
                           day{static_cast<unsigned>(p.day)}};
  // ok() rejects days the calendar lacks, such as 02/30, but it accepts year 0, hence the separate
  // test.
  if (p.year < 1 || !ymd.ok() || p.hour > 23 || p.minute > 59 || p.second > 59) {
    return std::nullopt;
  }
  return local_days{ymd} + hours{p.hour} + minutes{p.minute} + seconds{p.second};
}

std::string format_display(LocalSeconds t) {
  const Parts p = split(t);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", p.year, p.month, p.day, p.hour,
                p.minute);
  return text;
}

Period week_of(LocalSeconds t) {
  const auto day = floor<days>(t);
  // iso_encoding runs from 1 for Monday to 7 for Sunday. Wednesday 2024-05-15 goes back 2 days to
  // the 13th, and the end is the 20th.
  const auto monday = day - days{weekday{day}.iso_encoding() - 1};
  return {monday, monday + days{7}};
}

Period month_of(LocalSeconds t) {
  const year_month_day ymd{floor<days>(t)};
  const year_month first = ymd.year() / ymd.month();
  // Adding a month to a year_month carries into the year, so December 2024 ends at the start of
  // January 2025.
  return {local_days{first / 1}, local_days{(first + months{1}) / 1}};
}

bool same_ranking_periods(LocalSeconds start, LocalSeconds end) {
  // Both tests are needed: 2024-07-31 and 2024-08-01 share a week but not a month.
  return week_of(start).begin == week_of(end).begin && month_of(start).begin == month_of(end).begin;
}

}  // namespace zintara::devserver
