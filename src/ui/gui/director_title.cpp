/*
 * Fills the title page's widgets with colours and texts, turns their presses into calls on the
 * application's hooks, and keeps the skip and backup buttons' visibility current. Initialize has
 * to come first, because it stores the hooks pointer that the press handlers use. Refresh and
 * Direct then follow the skip turn, while MoveNext polls the hooks for the backup button. Widget
 * pointers may be null, and such a widget is passed over.
 */
#include "ui/gui/director_title.h"

#include <spdlog/spdlog.h>

#include "data/app_config.h"
#include "data/firebase_log_controller.h"
#include "data/user_data.h"
#include "game/color/color_set.h"
#include "ui/gui/skip_turn.h"
#include "ui/popups/pop_up_controller_imp.h"
#include "ui/text/text_format.h"
#include "ui/text/text_set.h"
#include "ui/toolkit/gui_blocks.h"
#include "ui/toolkit/ui_button.h"
#include "ui/toolkit/ui_label.h"
#include "ui/toolkit/ui_sprite.h"

namespace zintara {

void Director_Title::Initialize(const GUIHooks& hooks) {
  // Keeps the address, not a copy. It is set before the buttons are wired because the handlers
  // dereference it without a check.
  hooks_ = &hooks;
  const engine::Color white = ColorSet_Common::Color_TextWhite();
  for (ui::UISprite* icon : {_texture_Rating_Icon, _texture_Share_Icon, _texture_Ranking_Icon})
    if (icon) icon->set_color(white);
  // Colours the faces and captions of the three round buttons. Their icons stay white in both
  // palettes, so they are set once above.
  SetDarkMode();
  for (ui::UISprite* face : {_texture_Play, _texture_PlaySkip})
    if (face) face->set_color(ColorSet_Common::Color_TextOrange());
  for (ui::UILabel* label : {_label_Play, _label_PlaySkip})
    if (label) label->set_color(white);
  if (_label_BackUp) _label_BackUp->set_color(ColorSet_Common::Color_TextStrongNavy());
  if (_icon_BackUp) _icon_BackUp->set_color(white);

  if (_label_Rating) _label_Rating->set_text(TextSet::Rating());
  if (_label_Share) _label_Share->set_text(TextSet::Share());
  if (_label_Ranking) _label_Ranking->set_text(TextSet::Btn_Ranking());
  if (_label_Play) _label_Play->set_text(TextSet::Play());
  // Puts the skip turn into the text, so 200 gives "200 PLAY". Refresh repeats this because the
  // number can change later.
  if (_label_PlaySkip) _label_PlaySkip->set_text(Format(TextSet::PlaySkip(), CurrentSkipTurn()));
  if (_label_BackUp) _label_BackUp->set_text(TextSet::TitleScene_BackUp_Title());

  // The click handler captures this, so the page must live as long as its buttons can be pressed.
  auto wire = [this](ui::UIButton* b, void (Director_Title::*handler)()) {
    if (b) b->set_on_click([this, handler] { (this->*handler)(); });
  };
  wire(_button_Play, &Director_Title::ButtonResponse_Play);
  wire(_button_PlaySkip, &Director_Title::ButtonResponse_PlaySkip);
  wire(_button_Rating, &Director_Title::ButtonResponse_Rating);
  wire(_button_Share, &Director_Title::ButtonResponse_Share);
  wire(_button_Ranking, &Director_Title::ButtonResponse_Ranking);
  wire(_button_BackUp, &Director_Title::ButtonResponse_BackUp);
  if (_texture_AD) _texture_AD->node().set_active(false);
}

void Director_Title::SetDarkMode() {
  // On the dark grey the strong colours lose their contrast, so captions
  // read in white there; the faces keep the colour.
  const engine::Color white = ColorSet_Common::Color_TextWhite();
  // Read afresh on each call, so a palette switch shows only after this method runs again.
  const bool dark = UserData::OnDarkMode();
  auto tint = [dark, white](ui::UISprite* face, ui::UILabel* label, engine::Color c) {
    if (face) face->set_color(c);
    if (label) label->set_color(dark ? white : c);
  };
  tint(_texture_Rating, _label_Rating, ColorSet_Common::Color_TextStrongBlue());
  tint(_texture_Share, _label_Share, ColorSet_Common::Color_TextStrongGreen());
  tint(_texture_Ranking, _label_Ranking, ColorSet_Common::Color_TextStrongRed());
}

void Director_Title::Refresh() {
  if (_label_PlaySkip) _label_PlaySkip->set_text(Format(TextSet::PlaySkip(), CurrentSkipTurn()));
  Direct();
}

void Director_Title::Direct() {
  // A skip turn of 0 hides the button, and ButtonResponse_PlaySkip relies on that: it doesn't
  // check the number itself.
  if (_button_PlaySkip) _button_PlaySkip->node().set_active(CurrentSkipTurn() > 0);
}

void Director_Title::MoveNext() {
  if (!hooks_) return;
  // IsNewDBInit is asked only once IsBackUpFeature is true. An unwired hook reads as false, which
  // keeps the button hidden.
  bool backup = AskHook(hooks_->IsBackUpFeature, "IsBackUpFeature") &&
                AskHook(hooks_->IsNewDBInit, "IsNewDBInit");
  if (_button_BackUp) _button_BackUp->node().set_active(backup);
  if (_texture_AD) _texture_AD->node().set_active(false);
}

void Director_Title::ButtonResponse_Play() {
  // RunHook returns even when nothing is wired, so the event is logged in that case too.
  RunHook(hooks_->StartGame, "StartGame");
  FirebaseLogController::LogEvent({"TitleSceneBtn", "Play"});
}

void Director_Title::ButtonResponse_PlaySkip() {
  RunHook(hooks_->DelayStartSkipGame, "DelayStartSkipGame");
  FirebaseLogController::LogEvent({"TitleSceneBtn", "PlaySkip"});
}

void Director_Title::ButtonResponse_Rating() {
  // An unwired IsReachable counts as offline: the press ends in the alert, with no event logged.
  if (!AskHook(hooks_->IsReachable, "IsReachable")) {
    PopUpController::AddAlert(AlertPopUpType::Not_Connection_Network, true);
    return;
  }
  // Tested by hand because RunHook takes only hooks without arguments, and this one needs the URL.
  if (hooks_->OpenURL)
    hooks_->OpenURL(AppConfig::Market_URL());
  else
    spdlog::info("===== GUI: nothing is wired to open {}", AppConfig::Market_URL());
  FirebaseLogController::LogEvent({"TitleSceneBtn", "Rating"});
}

void Director_Title::ButtonResponse_Share() {
  if (!AskHook(hooks_->IsReachable, "IsReachable")) {
    PopUpController::AddAlert(AlertPopUpType::Not_Connection_Network, true);
    return;
  }
  RunHook(hooks_->ShareText, "ShareText");
  FirebaseLogController::LogEvent({"TitleSceneBtn", "Share"});
}

void Director_Title::ButtonResponse_Ranking() {
  if (!AskHook(hooks_->IsReachable, "IsReachable")) {
    PopUpController::AddAlert(AlertPopUpType::Not_Connection_Network, true);
    return;
  }
  spdlog::info("=====Ranking Web View");
  RunHook(hooks_->ShowRankingView, "ShowRankingView");
}

void Director_Title::ButtonResponse_BackUp() {
  // Without a login the press leads to the login popup instead; the event is logged on both paths.
  if (AskHook(hooks_->IsLogin, "IsLogin"))
    PopUpController_Imp::Open_Backup();
  else
    PopUpController_Imp::Open_Login();
  FirebaseLogController::LogEvent({"TitleSceneBtn", "BackUp"});
}

}  // namespace zintara
