// Received date texts and the promotion's settings.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "online/promo/promo_settings.h"
#include "online/promo/received_date.h"
#include "platform/settings.h"
#include "support/log_capture.h"

namespace zintara::online {
namespace {

using namespace std::chrono;

// A text that carries its own offset must give the same instant as the platform parser. Texts
// without one are taken as local time, so they are checked through localtime_r and the test does
// not depend on the machine's time zone.
TEST(ReceivedDate, ReadsTheBackendsFormsInLocalTime) {
  const auto iso = platform::parse_date_time("2024-05-01T21:30:00+09:00");
  ASSERT_TRUE(iso);
  EXPECT_EQ(ParseReceivedDate("2024-05-01T21:30:00+09:00"), iso);

  struct Case {
    const char* text;
    int y;
    unsigned m, d;
    int h, min, s;
  };
  for (const Case& c :
       {Case{"2024-05-01", 2024, 5, 1, 0, 0, 0}, Case{"2024-05-01 21:30:07", 2024, 5, 1, 21, 30, 7},
        Case{"2024-12-31T23:59:59", 2024, 12, 31, 23, 59, 59},
        Case{"2024-02-29", 2024, 2, 29, 0, 0, 0}}) {
    SCOPED_TRACE(c.text);
    const auto t = ParseReceivedDate(c.text);
    ASSERT_TRUE(t);
    // The count goes into time_t unscaled, which is right only while the returned time point ticks
    // in whole seconds from the Unix epoch.
    const std::time_t tt = static_cast<std::time_t>(t->time_since_epoch().count());
    std::tm local{};
    ASSERT_NE(localtime_r(&tt, &local), nullptr);
    // tm_year counts from 1900 and tm_mon from 0: December 2024 comes back as 124 and 11.
    EXPECT_EQ(local.tm_year + 1900, c.y);
    EXPECT_EQ(static_cast<unsigned>(local.tm_mon + 1), c.m);
    EXPECT_EQ(static_cast<unsigned>(local.tm_mday), c.d);
    EXPECT_EQ(local.tm_hour, c.h);
    EXPECT_EQ(local.tm_min, c.min);
    EXPECT_EQ(local.tm_sec, c.s);
    // LocalDay must name the local day, not the UTC one. West of UTC, 2024-12-31T23:59:59 is
    // already 2025 in UTC.
    EXPECT_EQ(LocalDay(*t), year_month_day(year{c.y} / month{c.m} / day{c.d}));
  }

  // Nothing is rolled over or guessed: 30 February gives no value instead of 1 March. Unpadded
  // fields, hour 24, missing seconds and text after the seconds of a local time are refused as
  // well.
  for (const char* bad :
       {"", "2024-5-1", "2024-02-30", "2023-02-29", "2024-05-01 24:00:00", "2024-05-01 21:30",
        "2024/05/01", "05/01/2024 21:30:00", "2024-05-01X21:30:00", "2024-05-01 21:30:00Z",
        "tomorrow", "0000-01-01"}) {
    EXPECT_EQ(ParseReceivedDate(bad), std::nullopt) << bad;
  }
}

// Whole days count, not elapsed hours: 23:59:59 on the 9th is about twelve hours before noon on
// the 10th and is a day earlier, while midnight on the 10th is not.
TEST(ReceivedDate, LaterDayComparesCalendarDays) {
  const auto noon = *ParseReceivedDate("2024-05-10 12:00:00");
  EXPECT_FALSE(IsLaterDay(noon, *ParseReceivedDate("2024-05-10 23:59:59")));
  EXPECT_FALSE(IsLaterDay(noon, *ParseReceivedDate("2024-05-10")));
  EXPECT_FALSE(IsLaterDay(noon, *ParseReceivedDate("2024-05-11")));
  EXPECT_TRUE(IsLaterDay(noon, *ParseReceivedDate("2024-05-09 23:59:59")));
  EXPECT_TRUE(IsLaterDay(noon, *ParseReceivedDate("2023-12-31")));
}

// Each value is checked by itself, and a malformed one is left empty with a warning that names its
// key. The code rows accept six letters or digits and refuse five, seven or a hyphen. The class
// rows refuse an empty part, a part starting with a digit, and slashes.
TEST(PromoSettings, KeepsWellFormedValuesOnly) {
  struct Case {
    const char* json;
    PromoSettings want;
    const char* warning;  // null: none
  };
  const Case cases[] = {
      {"{}", {"", "", ""}, nullptr},
      {R"({"smart_shop_partner_code":"Ab12Z9","smart_shop_activity_class":"com.a.B",
           "maker_sdk_class":"x.y.Outer$Inner_2"})",
       {"Ab12Z9", "com.a.B", "x.y.Outer$Inner_2"},
       nullptr},
      {R"({"smart_shop_partner_code":"Ab12Z"})", {"", "", ""}, "smart_shop_partner_code"},
      {R"({"smart_shop_partner_code":"Ab12Z9x"})", {"", "", ""}, "smart_shop_partner_code"},
      {R"({"smart_shop_partner_code":"Ab-2Z9"})", {"", "", ""}, "smart_shop_partner_code"},
      {R"({"smart_shop_activity_class":"com..B"})", {"", "", ""}, "smart_shop_activity_class"},
      {R"({"smart_shop_activity_class":"com.1a.B"})", {"", "", ""}, "smart_shop_activity_class"},
      {R"({"maker_sdk_class":"com.a.B."})", {"", "", ""}, "maker_sdk_class"},
      {R"({"maker_sdk_class":"com/a/B"})", {"", "", ""}, "maker_sdk_class"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // A new capture for each row, made before the settings are read, so a warning from an earlier
    // row cannot satisfy this one.
    testing::LogCapture log;
    const auto s = PromoSettings::FromSettings(platform::Settings::from_text(c.json));
    EXPECT_EQ(s.smartShopPartnerCode, c.want.smartShopPartnerCode);
    EXPECT_EQ(s.smartShopActivityClass, c.want.smartShopActivityClass);
    EXPECT_EQ(s.makerSdkClass, c.want.makerSdkClass);
    if (c.warning) {
      EXPECT_TRUE(log.contains(c.warning)) << log.text();
      EXPECT_FALSE(log.contains("Ab12Z")) << "values are never logged";
    } else {
      EXPECT_FALSE(log.contains("left unset")) << log.text();
    }
  }
}

}  // namespace
}  // namespace zintara::online
