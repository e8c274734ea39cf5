/*
 * Builds and runs two requests that share one layout and differ in texts, colours and stored
 * flags. Each Build hands its component to BuildScene, which fills the pointers; Initialize_PopUp
 * then passes the texts to SetUp, which paints the scene and binds the buttons. The clicks reach
 * the subclass through the virtual Yes, Later and No, and each answer stores its result in
 * UserData before closing.
 */
#include "ui/popups/pop_up_request.h"

#include <chrono>

#include "data/app_config.h"
#include "data/user_data.h"
#include "game/color/color_set.h"
#include "platform/date_time.h"
#include "ui/popups/open_url.h"
#include "ui/popups/pop_up_look.h"
#include "ui/text/text_set.h"
#include "ui/toolkit/ui_button.h"
#include "ui/toolkit/ui_label.h"
#include "ui/toolkit/ui_sprite.h"

namespace zintara {

namespace {

// Room for the three buttons above the panel's lower edge.
constexpr float kHeight = 740;
constexpr auto kOneDay = std::chrono::hours(24);

// A full 24 hours from the moment of the answer, not the next midnight: Later pressed at 21:00
// gives 21:00 the next day.
platform::DateTime Tomorrow() {
  return platform::now() + kOneDay;
}

}  // namespace

void PopUp_Request::BuildScene(PopUp_Request& p, bool stars) {
  engine::Node& n = p.node();
  p.BuildPanel(kHeight);
  // Five stars 80 apart, centred on x = 0: i = 0 gives -160, i = 2 gives 0 and i = 4 gives 160.
  // Without them stars_ stays empty and the title moves up from 205 to 260.
  if (stars)
    for (int i = 0; i < 5; ++i)
      p.stars_.push_back(&gui::IconSprite(n, "Star",
                                          {-160.0f + 80.0f * static_cast<float>(i), 290, -0.1f},
                                          ui::Icon::Star, 64, ColorSet::Color_ButtonFrame()));
  p._label_Title = &popups::TitleLabel(n, stars ? 205 : 260);
  p._label_Title->set_font_size(48);
  p._label_Comment = &popups::BodyLabel(n, stars ? 80 : 110);
  // Holds addresses of the popup's own pointers, so that one loop can both make the buttons and
  // fill the matching members.
  struct B {
    const char* name;
    float y;
    ui::UIButton** button;
    ui::UISprite** face;
    ui::UILabel** label;
  };
  const B buttons[] = {
      {"Button_Yes", -80, &p._button_Yes, &p._texture_Button_Yes, &p._label_ButtonName_Yes},
      {"Button_Later", -185, &p._button_Later, &p._texture_Button_Later,
       &p._label_ButtonName_Later},
      {"Button_No", -290, &p._button_No, &p._texture_Button_No, &p._label_ButtonName_No}};
  for (const B& b : buttons) {
    popups::TextButton t =
        popups::Button(n, b.name, {0, b.y}, {440, 84}, ColorSet_Common::Color_TextOrange(),
                       ColorSet_Common::Color_TextWhite());
    t.label->set_font_size(34);
    *b.button = t.block.button;
    *b.face = t.block.floor;
    *b.label = t.label;
  }
  popups::WireAnchors(p);
}

// The text pointers are read without a check, so a caller must fill all five; the labels and
// buttons may be null and are then skipped.
void PopUp_Request::SetUp(const Texts& texts, engine::Color titleColor,
                          engine::Color commentColor) {
  for (ui::UISprite* s : stars_) s->set_color(ColorSet::Color_ButtonFrame());
  PaintWall();
  for (ui::UISprite* s : {_texture_Button_Yes, _texture_Button_Later, _texture_Button_No})
    if (s) s->set_color(ColorSet_Common::Color_TextOrange());
  if (_label_Title) {
    _label_Title->set_color(titleColor);
    _label_Title->set_text(*texts.title);
  }
  if (_label_Comment) {
    _label_Comment->set_color(commentColor);
    _label_Comment->set_text(*texts.comment);
  }
  struct L {
    ui::UILabel* label;
    const std::string* text;
  };
  for (const L& l : {L{_label_ButtonName_Yes, texts.yes}, L{_label_ButtonName_Later, texts.later},
                     L{_label_ButtonName_No, texts.no}}) {
    if (!l.label) continue;
    l.label->set_color(ColorSet_Common::Color_TextWhite());
    l.label->set_text(*l.text);
  }
  if (_button_Yes) _button_Yes->set_on_click([this] { Yes(); });
  if (_button_Later) _button_Later->set_on_click([this] { Later(); });
  if (_button_No) _button_No->set_on_click([this] { No(); });
  Refresh();
}

PopUp_RequestRating& PopUp_RequestRating::Build(engine::Node& layer) {
  auto& p = popups::PopUpNode(layer, "PopUp_RequestRating").add_component<PopUp_RequestRating>();
  BuildScene(p, true);
  return p;
}

void PopUp_RequestRating::Initialize_PopUp() {
  SetUp({&TextSet::RequestRating_Title(), &TextSet::RequestRating_Comment(),
         &TextSet::RequestRating_Yes(), &TextSet::RequestRating_Later(),
         &TextSet::RequestRating_No()},
        ColorSet::Color_ButtonFrame(), ColorSet_Common::Color_TextBlack());
}

// IsRated is set as soon as the page has been requested, since nothing here learns whether a
// rating was given.
void PopUp_RequestRating::Yes() {
  OpenURL(AppConfig::Market_URL());
  UserData::set_IsRated(true);
  Close();
}

// Leaves IsRated alone and moves just the expiry time, so the request stays open.
void PopUp_RequestRating::Later() {
  UserData::set_ExpiredTime_RequestRate(Tomorrow());
  Close();
}

// Stores the same flag as Yes, so IsRated means that the question is settled, not that a rating
// exists.
void PopUp_RequestRating::No() {
  UserData::set_IsRated(true);
  Close();
}

PopUp_RequestFacebook& PopUp_RequestFacebook::Build(engine::Node& layer) {
  auto& p =
      popups::PopUpNode(layer, "PopUp_RequestFacebook").add_component<PopUp_RequestFacebook>();
  BuildScene(p, false);
  return p;
}

void PopUp_RequestFacebook::Initialize_PopUp() {
  SetUp({&TextSet::RequestFacebook_Title(), &TextSet::RequestFacebook_Comment(),
         &TextSet::RequestFacebook_Yes(), &TextSet::RequestFacebook_Later(),
         &TextSet::RequestFacebook_No()},
        ColorSet_Common::Color_FacebookBlue(), ColorSet_Common::Color_TextGray());
}

void PopUp_RequestFacebook::Yes() {
  OpenURL(AppConfig::FacebookPage_URL());
  UserData::set_IsFacebookVisited(true);
  Close();
}

void PopUp_RequestFacebook::Later() {
  UserData::set_ExpiredTime_RequestFacebookVisit(Tomorrow());
  Close();
}

// As with the rating, a refusal sets the same flag as a visit; Later is the answer that leaves it
// untouched.
void PopUp_RequestFacebook::No() {
  UserData::set_IsFacebookVisited(true);
  Close();
}

}  // namespace zintara
