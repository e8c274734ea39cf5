// The reward-availability alert shows the end date as the backend sent it,
// in any of the forms the backend uses.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/preference_keys.h"
#include "data/preferences.h"
#include "platform/preference_store.h"
#include "ui/popups/alert_catalogue.h"
#include "ui/text/text_set.h"

namespace zintara {
namespace {

// Each case saves one string under the preference key and reads the alert comment back, expecting
// the fixed heading followed by the date cut to minutes. Seconds are dropped, not rounded, so
// 23:59:59 shows as 23:59, and a bare day shows 00:00.
TEST(AlertRewardDate, ShowsTheSavedDateInAnyReceivedForm) {
  Preferences::Initialize(std::make_unique<platform::MemoryPreferenceStore>());
  TextSet::Initialize(Language::English);
  const std::string head = "Expired Date of Use of\nPeriodic Reward Items\n";
  struct Case {
    std::string saved;
    std::string shown;
  };
  // The expected text is cut from this string by position: ten characters of date, one separator
  // skipped, five of hours and minutes.
  const std::string iso =
      platform::format_date_time(*platform::parse_date_time("2024-05-31T23:59:00+00:00"));
  const Case cases[] = {
      {"2024-05-31 23:59:59", "2024-05-31 23:59"},
      {"2024-05-31T08:05:00", "2024-05-31 08:05"},
      {"2024-05-31", "2024-05-31 00:00"},
      {iso, iso.substr(0, 10) + " " + iso.substr(11, 5)},
      {"soon", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    Preferences::SetString(PreferenceKey_Config::SmartShopRewardExpiredDate, c.saved);
    EXPECT_EQ(AlertComment(AlertPopUpType::Availability_SmartShopPromotionItem), head + c.shown)
        << c.saved;
  }
}

}  // namespace
}  // namespace zintara
