/*
 * Turns an alert kind into the text of its enumerator through one switch, keeping no state.
 */
#include "ui/popups/alert_pop_up_type.h"

namespace zintara {

// The views point at string literals, which live as long as the program, so callers may keep them.
// Each literal is typed by hand: renaming an enumerator does not change its text here, and a new
// kind needs its own case.
std::string_view AlertPopUpTypeName(AlertPopUpType type) {
  switch (type) {
    case AlertPopUpType::None:
      return "None";
    case AlertPopUpType::SmartShop_RequestAdvertisingIdentifierAsync_Error:
      return "SmartShop_RequestAdvertisingIdentifierAsync_Error";
    case AlertPopUpType::Network_NotReachable:
      return "Network_NotReachable";
    case AlertPopUpType::SmartShop_WebRequest_Error:
      return "SmartShop_WebRequest_Error";
    case AlertPopUpType::Availability_SmartShopPromotionItem:
      return "Availability_SmartShopPromotionItem";
    case AlertPopUpType::Expiration_SmartShopPromotionItem:
      return "Expiration_SmartShopPromotionItem";
    case AlertPopUpType::PowerMode_LimitCount:
      return "PowerMode_LimitCount";
    case AlertPopUpType::PowerMode_State_Moving:
      return "PowerMode_State_Moving";
    case AlertPopUpType::SpeedMode_State_Moving:
      return "SpeedMode_State_Moving";
    case AlertPopUpType::RewardAdOpeningAfterForceClose:
      return "RewardAdOpeningAfterForceClose";
    case AlertPopUpType::PowerMode_Guide:
      return "PowerMode_Guide";
    case AlertPopUpType::SpeedMode_Guide:
      return "SpeedMode_Guide";
    case AlertPopUpType::Not_Connection_Network:
      return "Not_Connection_Network";
    case AlertPopUpType::FCM_Reward_Item:
      return "FCM_Reward_Item";
    case AlertPopUpType::Update_Reward_Item:
      return "Update_Reward_Item";
    case AlertPopUpType::Failed_RankingScore:
      return "Failed_RankingScore";
    case AlertPopUpType::Expired_Ranking:
      return "Expired_Ranking";
    case AlertPopUpType::Force_Update:
      return "Force_Update";
    case AlertPopUpType::Recommended_Update:
      return "Recommended_Update";
  }
  // Reached by a number cast to the enum that matches no enumerator, such as 12 or 13 in the gap
  // between SpeedMode_Guide and Not_Connection_Network.
  return "Unknown";
}

}  // namespace zintara
