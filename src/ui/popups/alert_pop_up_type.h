#pragma once
// The kinds of short message the alert popup shows; the values are fixed
// (gaps included) because other parts store and compare them.

#include <string_view>

namespace zintara {

enum class AlertPopUpType : int {
  None = 0,
  SmartShop_RequestAdvertisingIdentifierAsync_Error = 1,
  Network_NotReachable = 2,
  SmartShop_WebRequest_Error = 3,
  Availability_SmartShopPromotionItem = 4,
  Expiration_SmartShopPromotionItem = 5,
  PowerMode_LimitCount = 6,
  PowerMode_State_Moving = 7,
  SpeedMode_State_Moving = 8,
  RewardAdOpeningAfterForceClose = 9,
  PowerMode_Guide = 10,
  SpeedMode_Guide = 11,
  Not_Connection_Network = 14,
  FCM_Reward_Item = 15,
  Update_Reward_Item = 16,
  Failed_RankingScore = 19,
  Expired_Ranking = 20,
  Force_Update = 21,
  Recommended_Update = 22,
};

// The kind's name as declared ("Network_NotReachable"); a value outside the
// list reads as its number is not known: "Unknown".
std::string_view AlertPopUpTypeName(AlertPopUpType type);

}  // namespace zintara
