/*
 * Works out one screen point to tap for the current menu, or none. A running fade or popup motion
 * holds the tap back, an open popup comes before the title page, and a title button is chosen only
 * with neither in the way.
 */
#include "app/menu_taps.h"

#include <spdlog/spdlog.h>

#include "engine/node.h"
#include "ui/app/main_controller.h"
#include "ui/app/scene_changer.h"
#include "ui/gui/director_title.h"
#include "ui/gui/gui_controller.h"
#include "ui/popups/phase_pop_up.h"
#include "ui/popups/pop_up_controller.h"
#include "ui/toolkit/ui_button.h"
#include "ui/toolkit/ui_root.h"

namespace zintara {

namespace {

bool Tappable(const ui::UIButton* b) {
  return b && b->node().active_in_hierarchy();
}

engine::Vec2 OnScreen(const ui::UIRoot& root, const ui::UIButton& b) {
  return root.world_to_screen(b.node().position().xy());
}

}  // namespace

std::optional<engine::Vec2> NextMenuTap(const Main& main, const ui::UIRoot& guiRoot, bool skip) {
  if (main.sceneChanger().OnChanging() || PopUpController::IsAnimating()) return std::nullopt;
  if (PopUp* open = PopUpController::GetCurrentPopup()) {
    // Of the popups only a PhasePopUp is tapped; any other kind gives none, even with the title
    // page behind it.
    auto* pages = dynamic_cast<PhasePopUp*>(open);
    if (pages && Tappable(pages->_button_ScreenTouch))
      return OnScreen(guiRoot, *pages->_button_ScreenTouch);
    return std::nullopt;
  }
  const GUIController_Imp& gui = main.gui();
  if (gui.currentState() != GUIController::State::TITLE || !gui._title) return std::nullopt;
  const Director_Title& title = *gui._title;
  if (skip && Tappable(title._button_PlaySkip)) return OnScreen(guiRoot, *title._button_PlaySkip);
  if (skip) {
    // Static, so the warning comes once per process however often this is called; control then
    // goes on to Play.
    static bool logged = false;
    if (!logged) spdlog::warn("===== bot: no skip button on the title page; pressing Play");
    logged = true;
  }
  if (Tappable(title._button_Play)) return OnScreen(guiRoot, *title._button_Play);
  return std::nullopt;
}

}  // namespace zintara
