/*
 * Shows who is signed in, and signs in and out through the functions of service_, several of which
 * may be absent. A provider button first passes CanSignIn, then the platform check, then
 * SignOutFirst, and only then starts its request; the answer comes back through Guarded to
 * LoginCallback. SetState redraws the buttons from the account. Refusals and answers go to
 * OpenAlert, which swaps the main panel for the alert card, and BtnEvent_AlertOK swaps them back;
 * ui_advance drives both moves.
 */
#include "ui/popups/pop_up_login.h"

#include <spdlog/spdlog.h>

#include <string>
#include <utility>

#include "data/firebase_log_controller.h"
#include "game/color/color_set.h"
#include "ui/popups/pop_up_look.h"
#include "ui/text/text_format.h"
#include "ui/text/text_set.h"
#include "ui/toolkit/live_registry.h"
#include "ui/toolkit/ui_button.h"
#include "ui/toolkit/ui_label.h"
#include "ui/toolkit/ui_sprite.h"

namespace zintara {

namespace {

constexpr float kHeight = 740;
constexpr float kDisabledAlpha = 0.4f;

// The user id is the backend's key to the account: only its start is logged.
std::string Masked(const std::string& userId) {
  // An empty id stays empty, so the log tells a missing id from a masked one: "abcdefgh" becomes
  // "abcd***".
  if (userId.empty()) return "";
  return userId.substr(0, 4) + "***";
}

struct ProviderButton {
  ui::UIButton* button;
  ui::UILabel* label;
  ui::UISprite* check;
};

ProviderButton BuildProviderButton(engine::Node& n, const char* name, float y) {
  popups::TextButton b =
      popups::Button(n, name, {0, y}, popups::kWideButtonSize, ColorSet::Color_ButtonBase(),
                     ColorSet::Color_ButtonFrame());
  // 270 instead of the 368 that popups::Button allows (400 - 32), making room for the check mark
  // centred at x = 156.
  b.label->set_max_width(popups::kWideButtonSize.x - 130);
  auto& check = gui::IconSprite(b.block.floor->node(), "Check",
                                {popups::kWideButtonSize.x / 2 - 44, 0, -0.06f}, ui::Icon::Check,
                                48, ColorSet_Common::Color_TextStrongGreen());
  check.node().set_active(false);
  return {b.block.button, b.label, &check};
}

}  // namespace

// Account calls go through service_, not through hooks_.SignIn. BuildPanel must run before the
// alert card is built, as the card is given the panel's wall and floor.
PopUp_Login& PopUp_Login::Build(engine::Node& layer, PopUpHooks hooks, SignInService service) {
  engine::Node& n = popups::PopUpNode(layer, "PopUp_Login");
  auto& p = n.add_component<PopUp_Login>();
  p.hooks_ = std::move(hooks);
  p.service_ = std::move(service);
  p.BuildPanel(kHeight);

  engine::Node& main = n.create_child("Panel_Main");
  p._panel_Main = &main;
  gui::IconSprite(main, "Icon_Login", {0, 290, -0.1f}, ui::Icon::Login, 72,
                  ColorSet::Color_ButtonFrame());
  p._label_Title = &popups::TitleLabel(main, 210);
  p._label_Description = &popups::BodyLabel(main, 110);
  const ProviderButton google = BuildProviderButton(main, "Button_Google", -20);
  const ProviderButton apple = BuildProviderButton(main, "Button_Apple", -145);
  p._button_Google = google.button;
  p._label_Google = google.label;
  p._texture_Check_Google = google.check;
  p._button_Apple = apple.button;
  p._label_Apple = apple.label;
  p._texture_Check_Apple = apple.check;
  // Log-out: the account figure with a cross, no text of its own.
  gui::Block logout = gui::RaisedBlock(main, "Button_LogOut", {0, -270, -0.2f}, {96, 96},
                                       popups::kButtonRadius, ColorSet::Color_ButtonBase());
  gui::IconSprite(logout.floor->node(), "Icon", {-6, 4, -0.05f}, ui::Icon::Login, 60,
                  ColorSet::Color_ButtonFrame());
  gui::IconSprite(logout.floor->node(), "Cross", {24, -22, -0.06f}, ui::Icon::Close, 28,
                  ColorSet_Common::Color_TextOrange());
  p._button_LogOut = logout.button;

  auto [alert, close] =
      popups::BuildAlertCardAndClose(n, kHeight, {p._texture_Wall, p._texture_Floor});
  p._alert = alert;
  p._button_Close = close;
  popups::WireAnchors(p);
  return p;
}

// Sets the texts and click handlers. The base Refresh is called by name, so this class's own
// Refresh, which resets the panels and the sign-in state, does not run here.
void PopUp_Login::Initialize_PopUp() {
  PanelPopUp::Refresh();
  PaintWall();
  if (_label_Title) _label_Title->set_text(TextSet::Login_Title());
  if (_label_Description) _label_Description->set_text(TextSet::Login_description());
  if (_alert.okLabel) _alert.okLabel->set_text(TextSet::Btn_OK());
  if (_label_Apple) _label_Apple->set_text(TextSet::Btn_AppleLogin());
  if (_label_Google) _label_Google->set_text(TextSet::Btn_GoogleLogin());
  auto bind = [](ui::UIButton* b, std::function<void()> f) {
    if (b) b->set_on_click(std::move(f));  // replaces any earlier handler
  };
  bind(_button_Google, [this] { BtnEvent_GoogleLogin(); });
  bind(_button_Apple, [this] { BtnEvent_AppleLogin(); });
  bind(_button_Close, [this] { Close(); });
  bind(_alert.ok, [this] { BtnEvent_AlertOK(); });
  bind(_button_LogOut, [this] { BtnEvent_LogOut(); });
}

// Reads the account again, as it may have changed since the popup was last shown.
void PopUp_Login::Refresh() {
  PanelPopUp::Refresh();
  PaintWall();
  // Every opening starts on the main panel.
  motion_.ShowMain(_panel_Main, _alert.panel, *this);
  alertType_ = AlertType::None;
  SetState();
}

// Without an isLogin function the player counts as signed out: SetState keeps both sign-in buttons
// on and SignOutFirst does nothing.
bool PopUp_Login::IsLogin() const {
  if (service_.isLogin) return service_.isLogin();
  spdlog::info("===== PopUp_Login: no account service; nobody is signed in");
  return false;
}

// An absent platform function gives Other, which both sign-in buttons answer with NotSupported.
SignInService::Platform PopUp_Login::Platform() const {
  return service_.platform ? service_.platform() : SignInService::Platform::Other;
}

void PopUp_Login::SetSignInButton(ui::UIButton* button, ui::UILabel* label, bool on) {
  HoldButtonOff(button, !on);
  if (label) label->set_alpha(on ? 1.0f : kDisabledAlpha);
}

// Starts from the signed-out look and adds to it, so no mark survives from an earlier account.
// Both early returns leave that look: two live buttons, no checks, no log-out button.
void PopUp_Login::SetState() {
  for (ui::UISprite* check : {_texture_Check_Google, _texture_Check_Apple})
    if (check) check->node().set_active(false);
  SetSignInButton(_button_Google, _label_Google, true);
  SetSignInButton(_button_Apple, _label_Apple, true);
  if (_button_LogOut) _button_LogOut->node().set_active(false);
  if (!IsLogin()) return;

  const std::string ids = service_.GetProviderId ? service_.GetProviderId() : std::string();
  if (ids.empty()) {
    spdlog::error("error => Popup_Login.SetState()");
    return;
  }
  const std::string& google = service_.googleProviderId;
  const std::string& apple = service_.appleProviderId;
  // Matches the two ids standing directly side by side in either order: with G and A as ids, both
  // GA and AG count.
  const bool both = ids.find(google + apple) != std::string::npos ||
                    ids.find(apple + google) != std::string::npos;
  const bool hasGoogle = both || ids.find(google) != std::string::npos;
  const bool hasApple = both || (!hasGoogle && ids.find(apple) != std::string::npos);
  if (hasGoogle) {
    if (_texture_Check_Google) _texture_Check_Google->node().set_active(true);
    SetSignInButton(_button_Google, _label_Google, false);
  }
  if (hasApple) {
    if (_texture_Check_Apple) _texture_Check_Apple->node().set_active(true);
    SetSignInButton(_button_Apple, _label_Apple, false);
  }
  // Shown for any provider id that is not empty, even one that matches neither button.
  if (_button_LogOut) _button_LogOut->node().set_active(true);
}

// The network is asked first, so an offline player gets the network alert even when the service is
// not ready either. Without IsReachable the player counts as offline; after that only
// kStatusAvailable passes.
bool PopUp_Login::CanSignIn() {
  const bool reachable = hooks_.IsReachable && hooks_.IsReachable();
  if (!reachable) {
    OpenAlert(AlertType::NotConnectionNetwork);
    return false;
  }
  const int status = service_.dependencyStatus ? service_.dependencyStatus()
                                               : FirebaseLogController::kStatusUnchecked;
  if (status != FirebaseLogController::kStatusAvailable) {
    OpenAlert(AlertType::FirebaseAuthFailed);
    return false;
  }
  return true;
}

// Called just before a request starts, after the checks that can refuse it. SetState follows at
// once, so the buttons already show the account's state while the answer is pending.
void PopUp_Login::SignOutFirst() {
  if (!IsLogin()) return;
  if (service_.AuthSignOut) service_.AuthSignOut();
  SetState();
}

// Wraps LoginCallback for an answer that may come after the popup is gone. It captures the
// advancing handle instead of `this` and looks the popup up on arrival; if nothing is found, the
// answer is dropped. `which` is kept as a pointer, so pass a string literal.
SignInService::Callback PopUp_Login::Guarded(const char* which) {
  return [id = advancing_handle(), which](bool isSuccess, const std::string& exception,
                                          const std::string& userId) {
    auto* self = dynamic_cast<PopUp_Login*>(ui::LiveRegistry<ui::UIAdvancing>::find(id));
    if (!self) return spdlog::info("===== PopUp_Login: gone before the sign-in answer; ignored");
    self->LoginCallback(which, isSuccess, exception, userId);
  };
}

void PopUp_Login::BtnEvent_GoogleLogin() {
  FirebaseLogController::LogEvent({"GoogleLoginBtnClick"});
  if (!CanSignIn()) return;
  // Checked before the sign-out, so a refused platform changes nothing.
  const SignInService::Platform platform = Platform();
  if (platform == SignInService::Platform::Other || !service_.SignInWithGoogle) {
    OpenAlert(AlertType::NotSupported);
    return;
  }
  SignOutFirst();
  // Other has already returned above, so any platform but IOS is logged under the Aos name.
  FirebaseLogController::LogEvent(
      {platform == SignInService::Platform::IOS ? "GoogleLoginForIos" : "GoogleLoginForAos"});
  service_.SignInWithGoogle(service_.googleProviderId, Guarded("Google"));
}

// Android calls SignInWithApple with the provider id, IOS calls AppleDeviceSignIn without one, and
// each function is tested before the sign-out. Android without SignInWithApple enters neither
// branch and reaches the NotSupported alert at the end.
void PopUp_Login::BtnEvent_AppleLogin() {
  FirebaseLogController::LogEvent({"AppleLoginBtnClick"});
  if (!CanSignIn()) return;
  const SignInService::Platform platform = Platform();
  if (platform == SignInService::Platform::Android && service_.SignInWithApple) {
    SignOutFirst();
    FirebaseLogController::LogEvent({"AppleLoginForAos"});
    spdlog::info("Popup_Login.AppleLoginDeviceForAos()");
    service_.SignInWithApple(service_.appleProviderId, Guarded("Apple"));
    return;
  }
  if (platform == SignInService::Platform::IOS) {
    FirebaseLogController::LogEvent({"AppleLoginForIos"});
    if (!service_.AppleDeviceSignIn) {
      spdlog::error(
          "error => Popup_Login.AppleLoginDeviceForIos() / Sign in with Apple is not supported "
          "on this platform");
      OpenAlert(AlertType::NotSupported);
      return;
    }
    SignOutFirst();
    service_.AppleDeviceSignIn(Guarded("Apple"));
    return;
  }
  OpenAlert(AlertType::NotSupported);
}

// `which` only picks the wording of the log line. SetState comes before the alert, so the main
// panel is up to date when OK brings it back.
void PopUp_Login::LoginCallback(const char* which, bool isSuccess, const std::string& exception,
                                const std::string& userId) {
  const std::string line =
      std::string(which) == "Google"
          ? Format("Popup_Login.GoogleLoginCallback() / isSuccess: {0} exception: {1} userId: {2}",
                   isSuccess, exception, Masked(userId))
          : Format("Popup_Login.AppleLoginCallback() / [isSuccess: {0} exception: {1} userId: {2}]",
                   isSuccess, exception, Masked(userId));
  spdlog::info("{}", line);
  SetState();
  OpenAlert(isSuccess ? AlertType::Success : AlertType::Failed);
}

// SetState runs last so that it reads the account after the sign-out; it leaves alertType_ and the
// open alert alone.
void PopUp_Login::BtnEvent_LogOut() {
  if (IsLogin()) {
    if (service_.AuthSignOut) service_.AuthSignOut();
    OpenAlert(AlertType::LogoutSuccess);
  } else {
    OpenAlert(AlertType::StateIsSignOut);
  }
  SetState();
}

// Records the type, fills the card and swaps the panels. alertType_ keeps its value after OK,
// until the next alert or Refresh.
void PopUp_Login::OpenAlert(AlertType type) {
  alertType_ = type;
  std::string title, comment;
  switch (type) {
    case AlertType::NotConnectionNetwork:
      title = TextSet::NotConnectionNetwork_Title();
      comment = TextSet::NotConnectionNetwork_Comment();
      break;
    case AlertType::NotSupported:
      title = TextSet::NotSupported_Title();
      comment = TextSet::NotSupported_Comment();
      break;
    case AlertType::FirebaseAuthFailed:
      title = TextSet::Login_FirebaseAuthFailed_Title();
      comment = TextSet::Login_FirebaseAuthFailed_Comment();
      break;
    case AlertType::Success:
      title = TextSet::Login_Success_Title();
      comment = TextSet::Login_Success_Comment();
      break;
    case AlertType::Failed:
      title = TextSet::Login_Failed_Title();
      comment = TextSet::Login_Failed_Comment();
      break;
    case AlertType::StateIsSignOut:
      title = TextSet::StateIsSignOut_Title();
      comment = TextSet::StateIsSignOut_Comment();
      break;
    case AlertType::LogoutSuccess:
      title = TextSet::LogOutSuccess_Title();
      comment = TextSet::LogOutSuccess_Comment();
      break;
    case AlertType::None:
      break;
  }
  popups::ShowAlertTexts(_alert, title, comment);
  if (_alert.panel) motion_.Open(*_alert.panel, *this);
  if (_panel_Main) motion_.Close(*_panel_Main, *this);
}

// Only swaps the panels: the paths that change the account have already called SetState.
void PopUp_Login::BtnEvent_AlertOK() {
  if (_panel_Main) motion_.Open(*_panel_Main, *this);
  if (_alert.panel) motion_.Close(*_alert.panel, *this);
}

// Uses real time, so the panels keep moving when game time is slowed or stopped.
void PopUp_Login::ui_advance(float real_dt, float /*game_dt*/) {
  motion_.Advance(real_dt);
}

}  // namespace zintara
