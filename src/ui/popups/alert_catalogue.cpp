/*
 * Pairs each alert kind with the text keys of its title, comment and button, and produces the
 * finished comment string. AlertComment starts from the keys that AlertTextsOf gives, looks the
 * comment up in TextSet and fills the placeholder for the four kinds that carry a value. Two of
 * those values, the reward expiry date and the FCM reward count, are read from Preferences on each
 * call, so the same kind can read differently later. The other two are constants.
 */
#include "ui/popups/alert_catalogue.h"

#include <spdlog/spdlog.h>

#include <ctime>

#include "data/preference_keys.h"
#include "data/preferences.h"
#include "online/cloud/loggable.h"
#include "online/promo/received_date.h"
#include "ui/text/text_format.h"
#include "ui/text/text_set.h"

namespace zintara {

namespace {

using K = TextKey;
using T = AlertPopUpType;

// The reward-item events all give this many speed/power uses.
constexpr int kUpdateRewardCount = 30;

// "2024-05-01 21:30" in the device's local time.
std::string LocalDateText(platform::DateTime t) {
  std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm local{};
  localtime_r(&tt, &local);
  // Sixteen characters plus the terminator for a four-digit year, so 32 bytes leave room to spare.
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &local);
  return buf;
}

}  // namespace

// The switch has no default, which lets a compiler that checks enum switches point out a kind
// added without texts. None, and a number outside the enum, both end at the nullopt below.
std::optional<AlertTexts> AlertTextsOf(AlertPopUpType type) {
  switch (type) {
    case T::SmartShop_RequestAdvertisingIdentifierAsync_Error:
      return AlertTexts{K::RequestAdvertisingIdentifierAsync_Error_Title,
                        K::RequestAdvertisingIdentifierAsync_Error_Comment, K::Btn_Retry};
    case T::Network_NotReachable:
      return AlertTexts{K::Network_NotReachable_Title, K::Network_NotReachable_Comment,
                        K::Btn_Retry};
    case T::SmartShop_WebRequest_Error:
      return AlertTexts{K::WebRequest_Error_Title, K::WebRequest_Error_Comment, K::Btn_Retry};
    case T::Availability_SmartShopPromotionItem:
      return AlertTexts{K::Availability_SmartShopPromotionItem_Title,
                        K::Availability_SmartShopPromotionItem_Comment, K::Btn_OK};
    case T::Expiration_SmartShopPromotionItem:
      return AlertTexts{K::Expiration_SmartShopPromotionItem_Title,
                        K::Expiration_SmartShopPromotionItem_Comment, K::Btn_OK};
    case T::PowerMode_LimitCount:
      return AlertTexts{K::PowerMode_LimitCount_Title, K::PowerMode_LimitCount_Comment, K::Btn_OK};
    case T::PowerMode_State_Moving:
      return AlertTexts{K::PowerMode_State_Moving_Title, K::PowerMode_State_Moving_Comment,
                        K::Btn_OK};
    case T::SpeedMode_State_Moving:
      return AlertTexts{K::SpeedMode_State_Moving_Title, K::SpeedMode_State_Moving_Comment,
                        K::Btn_OK};
    case T::RewardAdOpeningAfterForceClose:
      return AlertTexts{K::RewardAdOpeningAfterForceClose_Title,
                        K::RewardAdOpeningAfterForceClose_Comment, K::Btn_OK};
    case T::PowerMode_Guide:
      return AlertTexts{K::PowerModeGuide_Title, K::PowerModeGuide_Comment, K::Btn_OK};
    case T::SpeedMode_Guide:
      return AlertTexts{K::SpeedModeGuide_Title, K::SpeedModeGuide_Comment, K::Btn_OK};
    case T::Not_Connection_Network:
      return AlertTexts{K::NotConnectionNetwork_Title, K::NotConnectionNetwork_Comment, K::Btn_OK};
    case T::FCM_Reward_Item:
      return AlertTexts{K::FCM_RewardItem_Title, K::FCM_RewardItem_Comment, K::Btn_OK};
    case T::Update_Reward_Item:
      return AlertTexts{K::Update_RewardItem_Title, K::Update_RewardItem_Comment, K::Btn_OK};
    case T::Failed_RankingScore:
      return AlertTexts{K::Failed_RankingScore_Title, K::Failed_RankingScore_Commnet, K::Btn_OK};
    case T::Expired_Ranking:
      return AlertTexts{K::Expired_Ranking_Title, K::Expired_Ranking_Comment, K::Btn_OK};
    case T::Force_Update:
      return AlertTexts{K::Force_Update_Title, K::Force_Update_Comment, K::Btn_OK};
    case T::Recommended_Update:
      return AlertTexts{K::Recommended_Update_Title, K::Recommended_Update_Comment, K::Btn_OK};
    case T::None:
      break;
  }
  return std::nullopt;
}

std::string AlertComment(AlertPopUpType type) {
  auto texts = AlertTextsOf(type);
  if (!texts) return {};
  const std::string& comment = TextSet::Get(texts->comment);
  // Only kinds with a value to insert have a case. A new text containing {0} needs one too, or
  // default returns it with the placeholder still in it.
  switch (type) {
    case T::Availability_SmartShopPromotionItem: {
      // Kept as the backend sent it, so read with the backend's forms.
      const std::string saved =
          Preferences::GetString(PreferenceKey_Config::SmartShopRewardExpiredDate, "");
      const auto date = online::ParseReceivedDate(saved);
      if (!date) {
        // Nothing saved and something unreadable are logged apart, but both still show the alert.
        if (saved.empty()) {
          spdlog::warn("===== Popup_Alert: no reward expiry date saved; shown without one");
        } else {
          spdlog::warn("===== Popup_Alert: the saved reward expiry date is not a date: {}",
                       online::Loggable(saved));
        }
        // An empty string fills the placeholder, so the player sees the sentence without a date
        // instead of a raw {0}.
        return Format(comment, std::string());
      }
      return Format(comment, LocalDateText(*date));
    }
    case T::PowerMode_LimitCount:
      // The count shown here is a fixed zero, not a value read from a counter.
      return Format(comment, 0);
    case T::FCM_Reward_Item:
      // With no count stored, the fallback makes the comment say 0.
      return Format(comment, Preferences::GetInt(PreferenceKey_Config::FCMRewardCount, 0));
    case T::Update_Reward_Item:
      return Format(comment, kUpdateRewardCount);
    default:
      return comment;
  }
}

}  // namespace zintara
