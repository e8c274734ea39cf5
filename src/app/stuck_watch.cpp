/*
 * Watches a bot's run from a frame listener and quits the engine when nothing moves. Each frame
 * takes a Mark of the turn, screen, popup and fader and compares it with the last one: a
 * difference restarts the clock, while equality adds the frame's time to it.
 */
#include "app/stuck_watch.h"

#include <spdlog/spdlog.h>

#include "engine/node.h"
#include "game/core/in_game_imp.h"
#include "ui/app/main_controller.h"
#include "ui/app/scene_changer.h"
#include "ui/gui/gui_controller.h"
#include "ui/popups/pop_up.h"
#include "ui/popups/pop_up_controller.h"

namespace zintara {

namespace {

const char* ScreenName(GUIController::State s) {
  switch (s) {
    case GUIController::State::TITLE:
      return "TITLE";
    case GUIController::State::TUTORIAL:
      return "TUTORIAL";
    case GUIController::State::INGAME:
      return "INGAME";
    case GUIController::State::GAMEOVER:
      return "GAMEOVER";
  }
  return "?";
}

}  // namespace

// last_ is filled by calling Now(), which reads main_, so main_ must stay declared before last_
// and the GUI and scene changer must already exist.
StuckWatch::StuckWatch(engine::Engine& engine, const Main& main)
    : engine_(engine), main_(main), last_(Now()) {
  listener_ = engine_.add_frame_listener([this] { Step(); });
}

StuckWatch::Mark StuckWatch::Now() const {
  Mark m;
  m.turn = InGame_Imp::CurrentTurn();
  m.screen = static_cast<int>(main_.gui().currentState());
  m.popup = PopUpController::GetCurrentPopup();
  m.fading = main_.sceneChanger().OnChanging();
  m.black = main_.sceneChanger().black_screen_visible();
  return m;
}

void StuckWatch::Step() {
  if (stuck_) return;
  const Mark now = Now();
  // The frame that brings a change adds no time. At 0.05 s a frame, the limit of 30 s is reached
  // after about 600 equal frames in a row.
  if (!(now == last_)) {
    last_ = now;
    still_ = 0;
    return;
  }
  still_ += engine_.time().unscaled_delta();
  if (still_ < kLimitSeconds) return;
  // Set before quitting, so frames that still run return at the top and the error is logged once.
  stuck_ = true;
  spdlog::error("zintara: the bot is stuck: no turn, popup or screen change for {:.0f} s; {}",
                kLimitSeconds, Describe());
  engine_.quit();
}

std::string StuckWatch::Describe() const {
  const SceneChanger& fader = main_.sceneChanger();
  const PopUp* popup = PopUpController::GetCurrentPopup();
  std::string fading = fader.OnChanging() ? "fading" : "idle";
  std::string shown = fader.black_screen_visible()
                          ? "black screen up (alpha " + fmt::format("{:.2f}", fader.alpha()) + ")"
                          : "clear";
  return fmt::format("screen {}, popups [{}], {} alerts queued, fader {} and {}",
                     ScreenName(main_.gui().currentState()), popup ? popup->node().name() : "",
                     PopUpController::AlertStackList().size(), fading, shown);
}

}  // namespace zintara
