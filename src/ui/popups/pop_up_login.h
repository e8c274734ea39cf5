#pragma once
// The sign-in popup: Google and Apple sign-in buttons, each with a check
// mark when that provider is linked to the signed-in account (its button is
// then off), a log-out button shown while signed in, and an alert card for
// the answers. Signing in while signed in signs out first, so the account
// afterwards is the last provider's; a failed sign-in leaves the player
// signed out. Refused up front, with nothing changed: no network, the
// service not ready, a platform without cloud sign-in.

#include <string>

#include "ui/popups/panel_motion.h"
#include "ui/popups/panel_pop_up.h"
#include "ui/popups/pop_up_hooks.h"
#include "ui/popups/popup_alert_panel.h"
#include "ui/popups/sign_in_service.h"
#include "ui/toolkit/ui_advancing.h"

namespace zintara::ui {
class UILabel;
class UISprite;
}  // namespace zintara::ui

namespace zintara {

class PopUp_Login : public PanelPopUp, public ui::UIAdvancing {
 public:
  enum class AlertType {
    None = 0,
    NotConnectionNetwork = 1,
    NotSupported = 2,
    FirebaseAuthFailed = 3,
    Success = 4,
    Failed = 5,
    StateIsSignOut = 6,
    LogoutSuccess = 7
  };

  static constexpr const char* CHAR_SET =
      "0123456789ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz-._";

  static PopUp_Login& Build(engine::Node& layer, PopUpHooks hooks, SignInService service);

  // Recolours the floor and shows the sign-in state.
  void Refresh() override;
  void SetState();
  void OpenAlert(AlertType type);
  void ui_advance(float real_dt, float game_dt) override;

  AlertType alertType() const { return alertType_; }

  ui::UISprite* _texture_Check_Apple = nullptr;
  ui::UISprite* _texture_Check_Google = nullptr;
  engine::Node* _panel_Main = nullptr;
  ui::UILabel* _label_Title = nullptr;
  ui::UILabel* _label_Description = nullptr;
  ui::UILabel* _label_Apple = nullptr;
  ui::UILabel* _label_Google = nullptr;
  ui::UIButton* _button_Google = nullptr;
  ui::UIButton* _button_Apple = nullptr;
  ui::UIButton* _button_Close = nullptr;
  ui::UIButton* _button_LogOut = nullptr;
  popups::AlertPanel _alert;

 protected:
  void Initialize_PopUp() override;

 private:
  void BtnEvent_GoogleLogin();
  void BtnEvent_AppleLogin();
  void BtnEvent_LogOut();
  void BtnEvent_AlertOK();
  // The checks both sign-in buttons share; false when an alert answered.
  bool CanSignIn();
  bool IsLogin() const;
  SignInService::Platform Platform() const;
  // Signs the current player out (a new provider replaces the account).
  void SignOutFirst();
  void LoginCallback(const char* which, bool isSuccess, const std::string& exception,
                     const std::string& userId);
  SignInService::Callback Guarded(const char* which);
  // A sign-in button's look follows whether it can be pressed.
  void SetSignInButton(ui::UIButton* button, ui::UILabel* label, bool on);

  PopUpHooks hooks_;
  SignInService service_;
  PanelMotion motion_;
  AlertType alertType_ = AlertType::None;

 protected:
  void on_active_changed(bool) override { sync_advancing(*this); }
  void on_hierarchy_changed() override { sync_advancing(*this); }
};

}  // namespace zintara
