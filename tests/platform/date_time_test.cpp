/*
 * Checks that moments are written as text in one fixed form with a UTC offset, and that parsing
 * accepts that form back and refuses near misses. A DateTime is a point in time without an offset,
 * so the offset changes the text but not the moment read from it.
 */
#include "platform/date_time.h"

#include <gtest/gtest.h>

namespace zintara::platform {
namespace {

using namespace std::chrono;

// Builds a moment from calendar fields taken as UTC. The fields are not checked, so callers must
// pass a real date.
DateTime utc(int y, unsigned mo, unsigned d, int h, int mi, int s) {
  return DateTime{sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s}};
}

TEST(DateTime, WritesTheFixedFormWithItsOffset) {
  const auto t = utc(2024, 2, 29, 23, 30, 5);
  EXPECT_EQ(format_date_time(t, seconds{0}), "2024-02-29T23:30:05+00:00");
  // 23:30:05 plus nine hours passes midnight, and the day after 29 February 2024 is 1 March.
  EXPECT_EQ(format_date_time(t, hours{9}), "2024-03-01T08:30:05+09:00");
  // The minus covers hours and minutes together, giving 20:00:05. Negating only the hours would
  // mean -02:30.
  EXPECT_EQ(format_date_time(t, -(hours{3} + minutes{30})), "2024-02-29T20:00:05-03:30");
}

TEST(DateTime, ParsesExactlyWhatItWrites) {
  // The far years are outside what a nanosecond clock can hold; a damaged
  // file can still carry them.
  const DateTime moments[] = {utc(1970, 1, 1, 0, 0, 0),   utc(2024, 2, 29, 12, 0, 59),
                              utc(2038, 1, 19, 3, 14, 8), utc(1999, 12, 31, 23, 59, 59),
                              utc(1014, 5, 6, 7, 8, 9),   utc(9999, 12, 31, 0, 0, 0)};
  const seconds offsets[] = {seconds{0}, hours{9}, -hours{8}, hours{5} + minutes{45}, hours{14}};
  for (auto t : moments) {
    for (auto off : offsets) {
      const auto text = format_date_time(t, off);
      auto back = parse_date_time(text);
      ASSERT_TRUE(back) << text;
      EXPECT_EQ(*back, t) << text;
    }
    // Without an offset argument the function picks one itself, so the text is not compared, only
    // the moment it gives back.
    auto local = parse_date_time(format_date_time(t));
    ASSERT_TRUE(local);
    EXPECT_EQ(*local, t);
  }
}

TEST(DateTime, TheOffsetNamesTheSameMoment) {
  EXPECT_EQ(parse_date_time("2024-01-01T09:00:00+09:00"),
            parse_date_time("2024-01-01T00:00:00+00:00"));
  // 19:00 at five hours behind UTC is 00:00 UTC on the next day, here also the next year.
  EXPECT_EQ(parse_date_time("2023-12-31T19:00:00-05:00"),
            parse_date_time("2024-01-01T00:00:00+00:00"));
}

TEST(DateTime, RefusesEveryOtherText) {
  // Some entries have the wrong shape, others the right shape with an impossible value. The latter
  // must be refused, not carried over: 24:00:00 does not become the next day.
  const char* bad[] = {
      "",
      "2024-05-01",
      "2024-05-01 21:30:00",         // the space form
      "2024-05-01T21:30:00Z",        // never written
      "2024-05-01T21:30:00+0900",    // offset without colon
      "2024-05-01T21:30:00+09:00 ",  // trailing space
      " 2024-05-01T21:30:00+09:00",
      "2024-13-01T21:30:00+09:00",  // month 13
      "2024-00-10T21:30:00+09:00",
      "2023-02-29T21:30:00+09:00",  // not a leap year
      "2024-04-31T21:30:00+09:00",
      "2024-05-01T24:00:00+09:00",
      "2024-05-01T21:60:00+09:00",
      "2024-05-01T21:30:60+09:00",
      "2024-05-01T21:30:00+19:00",
      "2024-05-01T21:30:0a+09:00",
      "5/1/2024 9:30:00 PM",
      "+024-05-01T21:30:00+09:00",
  };
  for (const char* text : bad) EXPECT_FALSE(parse_date_time(text)) << '"' << text << '"';
}

}  // namespace
}  // namespace zintara::platform
