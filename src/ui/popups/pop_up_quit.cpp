/*
 * Asks a yes-or-no question whose Yes runs the QuitApplication hook and whose No closes the popup,
 * with the two buttons made by BuildAnswers and given their texts and handlers by SetUpAnswers.
 */
#include "ui/popups/pop_up_quit.h"

#include <utility>

#include "game/color/color_set.h"
#include "ui/popups/pop_up_look.h"
#include "ui/text/text_set.h"
#include "ui/toolkit/ui_label.h"

namespace zintara {

PopUp_Quit& PopUp_Quit::Build(engine::Node& layer, PopUpHooks hooks) {
  engine::Node& n = popups::PopUpNode(layer, "PopUp_Quit");
  auto& p = n.add_component<PopUp_Quit>();
  p.hooks_ = std::move(hooks);
  p.BuildPanel(360);
  p._label_Title = &popups::TitleLabel(n, 70);
  p.BuildAnswers(-90, ColorSet_Common::Color_TextWhite());
  popups::WireAnchors(p);
  return p;
}

void PopUp_Quit::Initialize_PopUp() {
  if (_label_Title) _label_Title->set_text(TextSet::Quit());
  // Yes does not call Close itself; what follows is left to the hook.
  SetUpAnswers(
      TextSet::Yes(), TextSet::No(),
      [this] { RunPopUpHook(hooks_.QuitApplication, "QuitApplication"); }, [this] { Close(); });
}

}  // namespace zintara
