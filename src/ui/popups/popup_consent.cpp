/*
 * Asks a yes-or-no question and hands the answer to a hook as a bool: Build lays out the texts and
 * answers, then Initialize_PopUp writes them and binds both buttons to Answer.
 */
#include "ui/popups/popup_consent.h"

#include <spdlog/spdlog.h>

#include <utility>

#include "game/color/color_set.h"
#include "ui/popups/pop_up_look.h"
#include "ui/text/text_set.h"
#include "ui/toolkit/ui_label.h"

namespace zintara {

Popup_Consent& Popup_Consent::Build(engine::Node& layer, PopUpHooks hooks) {
  engine::Node& n = popups::PopUpNode(layer, "Popup_Consent");
  auto& p = n.add_component<Popup_Consent>();
  p.hooks_ = std::move(hooks);
  p.BuildPanel(760);
  p._label_Title = &popups::TitleLabel(n, 300);
  p._label_Title->set_font_size(48);
  p._label_Desc = &popups::BodyLabel(n, 40);
  p._label_Desc->set_font_size(26);
  p.BuildAnswers(-300, ColorSet::Color_ButtonFrame());
  popups::WireAnchors(p);
  return p;
}

void Popup_Consent::Initialize_PopUp() {
  for (ui::UILabel* l : {_label_Title, _label_Desc, _label_Yes})
    if (l) l->set_color(ColorSet::Color_ButtonFrame());
  if (_label_Title) popups::SetTitleText(*_label_Title, TextSet::ConsentTitle());
  if (_label_Desc) popups::SetBodyText(*_label_Desc, TextSet::ConsentDesc());
  SetUpAnswers(
      TextSet::ConsentYes(), TextSet::ConsentNo(), [this] { Answer(true); },
      [this] { Answer(false); });
}

// Close() runs before the hook, and hooks_ is read after it, so closing must leave this object
// alive. Without a hook the answer is only logged.
void Popup_Consent::Answer(bool agreed) {
  Close();
  if (hooks_.ConsentAnswered)
    hooks_.ConsentAnswered(agreed);
  else
    spdlog::info("===== Popup_Consent: nothing is wired for the answer ({}); ignored", agreed);
}

}  // namespace zintara
