/*
 * Shows one alert whose texts, cross and button actions depend on a kind. Build and
 * Initialize_PopUp prepare the panel and handlers without knowing that kind; SetString then stores
 * it in _type, and both button handlers choose by it when clicked. An ordinary kind closes the
 * popup first and then runs its follow-up, if it has one, while Force_Update stays open and offers
 * just the store.
 */
#include "ui/popups/popup_alert.h"

#include <spdlog/spdlog.h>

#include <string>
#include <utility>

#include "data/app_config.h"
#include "data/firebase_log_controller.h"
#include "game/color/color_set.h"
#include "ui/popups/alert_catalogue.h"
#include "ui/popups/open_url.h"
#include "ui/popups/pop_up_look.h"
#include "ui/text/text_set.h"
#include "ui/toolkit/ui_button.h"
#include "ui/toolkit/ui_label.h"
#include "ui/toolkit/ui_sprite.h"

namespace zintara {

namespace {
constexpr float kHeight = 560;
}

Popup_Alert& Popup_Alert::Build(engine::Node& layer, PopUpHooks hooks) {
  engine::Node& n = popups::PopUpNode(layer, "Popup_Alert");
  auto& a = n.add_component<Popup_Alert>();
  a.hooks_ = std::move(hooks);
  popups::Panel panel = popups::BuildPanel(n, kHeight);
  a.texture_wall = panel.wall;
  a.texture_floor = panel.floor;
  a.label_Title = &popups::TitleLabel(n, 190, popups::kTitleBesideCrossWidth);
  a.label_Title->set_font_size(44);
  a.label_Comment = &popups::BodyLabel(n, 20);
  popups::TextButton retry =
      popups::Button(n, "Button_Retry", {0, -190}, popups::kWideButtonSize,
                     ColorSet_Common::Color_TextOrange(), ColorSet_Common::Color_TextWhite());
  a.btn_Retry = retry.block.button;
  a.label_BtnTry = retry.label;
  a.btn_Close = popups::CloseCross(n, panel).button;
  popups::WireAnchors(a);
  return a;
}

void Popup_Alert::Initialize_PopUp() {
  if (texture_wall) texture_wall->set_color(ColorSet::Color_ButtonFrame());
  if (texture_floor) texture_floor->set_color(ColorSet::Color_PopupBackGround());
  if (btn_Retry) btn_Retry->set_on_click([this] { BtnEvent_Retry(); });
  if (btn_Close) btn_Close->set_on_click([this] { BtnEvent_Close(); });
}

void Popup_Alert::Refresh() {
  if (texture_floor) texture_floor->set_color(ColorSet::Color_PopupBackGround());
  if (texture_wall) texture_wall->set_color(ColorSet::Color_ButtonFrame());
}

void Popup_Alert::SetString(AlertPopUpType type) {
  _type = type;
  // Shown again first because an earlier Force_Update may have hidden it on this same popup.
  if (btn_Close) btn_Close->node().set_active(true);
  auto texts = AlertTextsOf(type);
  // A kind without texts gets empty strings for title and button, so words from an earlier alert
  // cannot remain there.
  if (label_Title)
    popups::SetTitleText(*label_Title, texts ? TextSet::Get(texts->title) : std::string());
  if (label_Comment) popups::SetBodyText(*label_Comment, AlertComment(type));
  if (label_BtnTry) label_BtnTry->set_text(texts ? TextSet::Get(texts->button) : std::string());
  if (!texts) spdlog::warn("===== Popup_Alert: kind {} has no texts", static_cast<int>(type));
  if (type == AlertPopUpType::Force_Update && btn_Close) btn_Close->node().set_active(false);
  FirebaseLogController::LogEvent({"AlertPopup", AlertPopUpTypeName(type)});
}

// Closes whatever the kind, without the Force_Update check and the follow-ups of the button
// handlers.
void Popup_Alert::CloseSystemPopup() {
  Close();
}

void Popup_Alert::BtnEvent_Retry() {
  // Returns before Close, so opening the store does not dismiss the alert.
  if (_type == AlertPopUpType::Force_Update) {
    OpenURL(AppConfig::Market_URL());
    return;
  }
  // The switch still reads _type and hooks_ after this, so Close must leave the component alive. A
  // hook that opens another popup does so after this one has been told to close.
  Close();
  switch (_type) {
    case AlertPopUpType::SmartShop_RequestAdvertisingIdentifierAsync_Error:
      RunPopUpHook(hooks_.RequestAdvertisingIdentifier, "RequestAdvertisingIdentifier");
      break;
    case AlertPopUpType::Network_NotReachable:
      RunPopUpHook(hooks_.InitNetworkCall, "InitNetworkCall");
      break;
    case AlertPopUpType::SmartShop_WebRequest_Error:
      RunPopUpHook(hooks_.RepeatSmartShopRequest, "RepeatSmartShopRequest");
      break;
    case AlertPopUpType::PowerMode_Guide:
      RunPopUpHook(hooks_.CheckPowerMode, "CheckPowerMode");
      break;
    case AlertPopUpType::SpeedMode_Guide:
      RunPopUpHook(hooks_.CheckSpeedMode, "CheckSpeedMode");
      break;
    case AlertPopUpType::FCM_Reward_Item:
    case AlertPopUpType::Update_Reward_Item:
      RunPopUpHook(hooks_.InitSpeedAndPowerMode, "InitSpeedAndPowerMode");
      break;
    case AlertPopUpType::Recommended_Update:
      OpenURL(AppConfig::Market_URL());
      break;
    default:
      break;
  }
}

void Popup_Alert::BtnEvent_Close() {
  // The cross is hidden for this kind, but the handler refuses too, should it be called all the
  // same.
  if (_type == AlertPopUpType::Force_Update) return;
  Close();
  switch (_type) {
    case AlertPopUpType::FCM_Reward_Item:
    case AlertPopUpType::Update_Reward_Item:
      RunPopUpHook(hooks_.InitSpeedAndPowerMode, "InitSpeedAndPowerMode");
      break;
    // Here the two buttons part: Retry opens the store, while the cross goes on to the notice.
    case AlertPopUpType::Recommended_Update:
      RunPopUpHook(hooks_.ShowNoticeWebView, "ShowNoticeWebView");
      break;
    default:
      break;
  }
}

}  // namespace zintara
