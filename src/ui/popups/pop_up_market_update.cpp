/*
 * Asks the player to update, with two answers that both end in the QuitApplication hook. Build
 * lays out the panel, text and answers; Initialize_PopUp fills in the words and the actions. With
 * no hook wired, an answer only logs that.
 */
#include "ui/popups/pop_up_market_update.h"

#include <utility>

#include "data/app_config.h"
#include "game/color/color_set.h"
#include "ui/popups/open_url.h"
#include "ui/popups/pop_up_look.h"
#include "ui/text/text_set.h"
#include "ui/toolkit/ui_label.h"

namespace zintara {

PopUp_MarketUpdate& PopUp_MarketUpdate::Build(engine::Node& layer, PopUpHooks hooks) {
  engine::Node& n = popups::PopUpNode(layer, "PopUp_MarketUpdate");
  auto& p = n.add_component<PopUp_MarketUpdate>();
  p.hooks_ = std::move(hooks);
  p.BuildPanel(440);
  p._label_Desc = &popups::BodyLabel(n, 70);
  p.BuildAnswers(-130, ColorSet_Common::Color_TextWhite());
  popups::WireAnchors(p);
  return p;
}

void PopUp_MarketUpdate::Initialize_PopUp() {
  if (_label_Desc) _label_Desc->set_text(TextSet::MarketUpdateDesc());
  // Both answers end the application; Yes first sends the player to the store.
  SetUpAnswers(
      TextSet::MarketUpdateYes(), TextSet::Quit(),
      [this] {
        // The store page has to be requested first, because the hook after it ends the
        // application.
        OpenURL(AppConfig::Market_URL());
        RunPopUpHook(hooks_.QuitApplication, "QuitApplication");
      },
      [this] { RunPopUpHook(hooks_.QuitApplication, "QuitApplication"); });
}

}  // namespace zintara
