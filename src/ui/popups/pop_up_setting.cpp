/*
 * Shows three On / Off options, a policy button and a close button, and applies each choice when
 * it is clicked. The component keeps no copy of the options: a setter changes the setting first,
 * and Refresh then reads UserData to colour the labels and faces. Build fills the pointers, and
 * Initialize_PopUp must run afterwards, since it sets the texts, binds the buttons and ends with a
 * first Refresh. OpenPolicy stands apart and changes no setting.
 */
#include "ui/popups/pop_up_setting.h"

#include <spdlog/spdlog.h>

#include <string>
#include <utility>

#include "data/app_config.h"
#include "data/sound_player.h"
#include "data/user_data.h"
#include "game/color/color_set.h"
#include "ui/popups/dark_mode_switch.h"
#include "ui/popups/open_url.h"
#include "ui/popups/pop_up_look.h"
#include "ui/text/text_set.h"
#include "ui/toolkit/ui_button.h"
#include "ui/toolkit/ui_label.h"
#include "ui/toolkit/ui_sprite.h"

namespace zintara {

namespace {

using engine::Vec2;

constexpr float kHeight = 820;
// The row titles and the Off buttons keep the same margin from the panel's
// sides.
constexpr float kRowTitleX = -262;
// The centres are 130 apart and the buttons 116 wide, which leaves a gap of 14 between On and Off.
constexpr float kOnX = 71, kOffX = 201;
constexpr Vec2 kOptionSize{116, 76};

// What BuildRow made for one option; Build copies these pointers into the component's members.
struct Row {
  ui::UILabel* title;
  popups::TextButton on, off;
};

// The name serves three nodes: "Sound" gives the title Sound and the buttons Sound_On and
// Sound_Off.
Row BuildRow(engine::Node& n, const char* name, float y) {
  Row r;
  r.title = &gui::Label(n, name, {kRowTitleX, y, -0.1f}, 34, ColorSet::Color_ButtonFrame(),
                        engine::TextAlign::Left);
  r.title->set_max_width(260);
  r.on = popups::Button(n, (std::string(name) + "_On").c_str(), {kOnX, y}, kOptionSize,
                        ColorSet::Color_ButtonBase(), ColorSet_Common::Color_TextBlack());
  r.off = popups::Button(n, (std::string(name) + "_Off").c_str(), {kOffX, y}, kOptionSize,
                         ColorSet::Color_ButtonBase(), ColorSet_Common::Color_TextBlack());
  r.on.label->set_font_size(32);
  r.off.label->set_font_size(32);
  return r;
}

// Exactly one of the two labels turns green and the other goes back to black, so no earlier state
// has to be known. Either may be null.
void Mark(ui::UILabel* on, ui::UILabel* off, bool isOn) {
  if (on)
    on->set_color(isOn ? ColorSet_Common::Color_TextStrongGreen()
                       : ColorSet_Common::Color_TextBlack());
  if (off)
    off->set_color(isOn ? ColorSet_Common::Color_TextBlack()
                        : ColorSet_Common::Color_TextStrongGreen());
}

}  // namespace

PopUp_Setting& PopUp_Setting::Build(engine::Node& layer, PopUpHooks hooks) {
  engine::Node& n = popups::PopUpNode(layer, "PopUp_Setting");
  auto& p = n.add_component<PopUp_Setting>();
  p.hooks_ = std::move(hooks);
  popups::Panel panel = popups::BuildPanel(n, kHeight);
  p._texture_Wall = panel.wall;
  p._texture_Floor = panel.floor;
  p._label_Title = &popups::TitleLabel(n, 330);
  // The rows stand 120 apart, at 200, 80 and -40, with the policy and close buttons below them.
  Row sound = BuildRow(n, "Sound", 200);
  Row contact = BuildRow(n, "ContactPoint", 80);
  Row dark = BuildRow(n, "DarkMode", -40);
  p._label_Sound = sound.title;
  p._label_Sound_On = sound.on.label;
  p._label_Sound_Off = sound.off.label;
  p._button_Sound_On = sound.on.block.button;
  p._button_Sound_Off = sound.off.block.button;
  p._label_ContactPoint = contact.title;
  p._label_ContactPoint_On = contact.on.label;
  p._label_ContactPoint_Off = contact.off.label;
  p._button_ContactPoint_On = contact.on.block.button;
  p._button_ContactPoint_Off = contact.off.block.button;
  p.DarkModeTitle = dark.title;
  p.DarkModeOnLabel = dark.on.label;
  p.DarkModeOffLabel = dark.off.label;
  p.DarkModeOnBtn = dark.on.block.button;
  p.DarkModeOffBtn = dark.off.block.button;
  popups::TextButton policy =
      popups::Button(n, "Button_Policy", {0, -175}, popups::kWideButtonSize,
                     ColorSet::Color_ButtonBase(), ColorSet::Color_ButtonFrame());
  policy.label->set_font_size(34);
  p.PolicyBtn = policy.block.button;
  p.PolicyTitle = policy.label;
  popups::TextButton close =
      popups::Button(n, "Button_Close", {0, -305}, popups::kWideButtonSize,
                     ColorSet_Common::Color_TextOrange(), ColorSet_Common::Color_TextWhite());
  p._button_Close = close.block.button;
  p._label_Close = close.label;
  popups::WireAnchors(p);
  return p;
}

void PopUp_Setting::Initialize_PopUp() {
  const std::string sep = " : ";
  if (_label_Title) _label_Title->set_text(TextSet::Setting());
  if (_label_Sound) _label_Sound->set_text(TextSet::Sound() + sep);
  if (_label_ContactPoint) _label_ContactPoint->set_text(TextSet::ContactPoint() + sep);
  if (DarkModeTitle) DarkModeTitle->set_text(TextSet::DarkModeTitle() + sep);
  for (ui::UILabel* l : {_label_Sound_On, _label_ContactPoint_On, DarkModeOnLabel})
    if (l) l->set_text(TextSet::On());
  for (ui::UILabel* l : {_label_Sound_Off, _label_ContactPoint_Off, DarkModeOffLabel})
    if (l) l->set_text(TextSet::Off());
  if (_label_Close) _label_Close->set_text(TextSet::Close());
  if (PolicyTitle) PolicyTitle->set_text(TextSet::PolicyTitle());

  // Skips an absent button, so the bindings below need no checks of their own.
  auto bind = [](ui::UIButton* b, std::function<void()> f) {
    if (b) b->set_on_click(std::move(f));
  };
  bind(_button_Sound_On, [this] { SetSound(true); });
  bind(_button_Sound_Off, [this] { SetSound(false); });
  bind(_button_ContactPoint_On, [this] { SetContactPoint(true); });
  bind(_button_ContactPoint_Off, [this] { SetContactPoint(false); });
  bind(DarkModeOnBtn, [this] { SetDarkMode(true); });
  bind(DarkModeOffBtn, [this] { SetDarkMode(false); });
  bind(PolicyBtn, [this] { OpenPolicy(); });
  // Sets ShowContactPoint_Selected whichever option is in force, even if the player touched
  // nothing. SetContactPoint makes no such call.
  bind(_button_Close, [this] {
    UserData::set_ShowContactPoint_Selected(true);
    Close();
  });
  Refresh();
}

// Must run after a change has been stored, because it shows what UserData holds at that moment.
void PopUp_Setting::Refresh() {
  Mark(_label_Sound_On, _label_Sound_Off, UserData::OnSound());
  Mark(_label_ContactPoint_On, _label_ContactPoint_Off, UserData::ShowContactPoint());
  Mark(DarkModeOnLabel, DarkModeOffLabel, UserData::OnDarkMode());
  RecolourBlocks();
}

void PopUp_Setting::RecolourBlocks() {
  if (_texture_Floor) _texture_Floor->set_color(ColorSet::Color_PopupBackGround());
  if (_texture_Wall) _texture_Wall->set_color(ColorSet::Color_ButtonFrame());
  // The option in force stands on a frame-coloured face: its green label
  // reads there (on the button base it would not, in either palette).
  const bool sound = UserData::OnSound(), contact = UserData::ShowContactPoint(),
             dark = UserData::OnDarkMode();
  // Each option gives one true and one false, so one face of each pair is marked. The policy
  // button has no state and gets the plain face. The Close button is not listed and keeps the
  // colours from Build.
  const std::pair<ui::UIButton*, bool> blocks[] = {{_button_Sound_On, sound},
                                                   {_button_Sound_Off, !sound},
                                                   {_button_ContactPoint_On, contact},
                                                   {_button_ContactPoint_Off, !contact},
                                                   {DarkModeOnBtn, dark},
                                                   {DarkModeOffBtn, !dark},
                                                   {PolicyBtn, false}};
  for (const auto& [b, inForce] : blocks) {
    if (!b) continue;
    // The parts are found by node name, so a renamed Wall or Floor would be passed over without a
    // message and keep its old colour.
    if (auto* wall = b->node().find("Wall"))
      if (auto* s = wall->get_component<ui::UISprite>())
        s->set_color(ColorSet::Color_ButtonFrame());
    if (auto* floor = b->node().find("Floor"))
      if (auto* s = floor->get_component<ui::UISprite>())
        s->set_color(inForce ? ColorSet::Color_ButtonFrame() : ColorSet::Color_ButtonBase());
  }
  for (ui::UILabel* l :
       {_label_Title, _label_Sound, _label_ContactPoint, DarkModeTitle, PolicyTitle})
    if (l) l->set_color(ColorSet::Color_ButtonFrame());
}

// Stores the choice and also passes it to SoundPlayer, so the sound follows without waiting for
// the popup to close.
void PopUp_Setting::SetSound(bool on) {
  UserData::set_OnSound(on);
  SoundPlayer::SetSoundOn(on);
  Refresh();
}

void PopUp_Setting::SetContactPoint(bool on) {
  UserData::set_ShowContactPoint(on);
  Refresh();
}

// The switch comes before Refresh because the ColorSet colours depend on the mode; in the other
// order the popup would be repainted in the old palette.
void PopUp_Setting::SetDarkMode(bool on) {
  SwitchDarkMode(on, hooks_.SetMenuDarkMode);
  Refresh();
}

void PopUp_Setting::OpenPolicy() {
  const std::string& host = AppConfig::PrivacyPolicy_Host();
  if (host.empty()) {
    spdlog::warn("===== PopUp_Setting: no privacy-policy host is set; page not opened");
    return;
  }
  // Works on a copy, so the configured host stays as it is. Trailing slashes go because
  // kPolicyPath starts with one: a host ending in "//" loses both, and the joined address has a
  // single slash there.
  std::string url = host;
  while (!url.empty() && url.back() == '/') url.pop_back();
  OpenURL(url + kPolicyPath);
}

}  // namespace zintara
