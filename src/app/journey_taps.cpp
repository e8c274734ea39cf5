/*
 * Plays the menus for a bot: Next looks at the open popup or current screen and gives at most one
 * action, a tap at a screen point or a back press. An open popup goes before the screen below it,
 * and its buttons are found by walking its nodes, while the title and game-over screens offer a
 * fixed list. All picks draw from one seeded generator, so the same seed and the same sequence of
 * situations repeat the same choices.
 */
#include "app/journey_taps.h"

#include <spdlog/spdlog.h>

#include <vector>

#include "engine/node.h"
#include "ui/app/main_controller.h"
#include "ui/app/scene_changer.h"
#include "ui/app/web_view_controller.h"
#include "ui/gui/director_game_over.h"
#include "ui/gui/director_title.h"
#include "ui/gui/gui_controller.h"
#include "ui/popups/pop_up.h"
#include "ui/popups/pop_up_controller.h"
#include "ui/toolkit/ui_button.h"
#include "ui/toolkit/ui_root.h"

namespace zintara {

namespace {

bool Tappable(const ui::UIButton* b) {
  return b && b->is_enabled() && b->node().active_in_hierarchy();
}

// Every button of the popup a finger could press now, in scene order.
void CollectButtons(const engine::Node& node, std::vector<const ui::UIButton*>& out) {
  // An inactive node hides its whole subtree, so the walk stops here; a disabled button is left
  // out, but its children are still visited.
  if (!node.active_self()) return;
  if (const auto* b = node.get_component<ui::UIButton>(); Tappable(b)) out.push_back(b);
  for (const auto& child : node.children()) CollectButtons(*child, out);
}

}  // namespace

JourneyTaps::JourneyTaps(const Main& main, const ui::UIRoot& guiRoot, std::uint64_t seed,
                         bool useBack, Answered answered)
    : main_(main),
      root_(guiRoot),
      random_(seed ^ 0x6a6f75726e6579ull),
      useBack_(useBack),
      answered_(std::move(answered)) {}

BotMenuAction JourneyTaps::TapAt(const ui::UIButton& button) const {
  return {root_.world_to_screen(button.node().position().xy()), false};
}

std::optional<BotMenuAction> JourneyTaps::TapOneOf(
    std::initializer_list<const ui::UIButton*> buttons) {
  std::vector<const ui::UIButton*> live;
  for (const ui::UIButton* b : buttons)
    if (Tappable(b)) live.push_back(b);
  // On an empty list size() - 1 would wrap to a huge index, so the draw must stay behind this
  // check.
  if (live.empty()) return std::nullopt;
  std::uniform_int_distribution<std::size_t> pick(0, live.size() - 1);
  return TapAt(*live[pick(random_)]);
}

std::optional<BotMenuAction> JourneyTaps::AnswerPopUp(PopUp& popup) {
  if (&popup != seen_) {
    seen_ = &popup;
    ++popUpsSeen_;
    backTried_ = false;
  }
  const std::string& name = popup.node().name();
  // With useBack_ the 2nd, 4th and 6th popups get back on their first step; if one is still open
  // at the next step, backTried_ sends it on to a tap.
  if (useBack_ && popUpsSeen_ % 2 == 0 && !backTried_) {
    backTried_ = true;
    if (answered_) answered_(name, "back");
    return BotMenuAction{{}, true};
  }
  std::vector<const ui::UIButton*> buttons;
  CollectButtons(popup.node(), buttons);
  if (buttons.empty()) return std::nullopt;
  std::uniform_int_distribution<std::size_t> pick(0, buttons.size() - 1);
  const ui::UIButton& b = *buttons[pick(random_)];
  if (answered_) answered_(name, b.node().name());
  return TapAt(b);
}

std::optional<BotMenuAction> JourneyTaps::Next() {
  if (main_.sceneChanger().OnChanging() || PopUpController::IsAnimating()) return std::nullopt;
  if (PopUp* open = PopUpController::GetCurrentPopup()) return AnswerPopUp(*open);
  // Forgetting the pointer once no popup is open makes the same object, opened again, count as a
  // new popup.
  seen_ = nullptr;
  const GUIController_Imp& gui = main_.gui();
  switch (gui.currentState()) {
    case GUIController::State::TITLE:
      if (!gui._title) return std::nullopt;
      return TapOneOf({gui._title->_button_Play, gui._title->_button_PlaySkip});
    case GUIController::State::GAMEOVER: {
      const Director_GameOver* over = gui._gameOver;
      if (!over || over->OnDirect()) return std::nullopt;
      return TapOneOf({over->_button_BackToHome, over->_button_Restart, over->_button_RestartSkip});
    }
    default:
      return std::nullopt;
  }
}

bool JourneyTaps::MenuOpen() const {
  return PopUpController::IsPopUpOpened() ||
         main_.gui().currentState() != GUIController::State::INGAME;
}

}  // namespace zintara
