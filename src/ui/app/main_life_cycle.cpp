// The application controller's answer to the system's life-cycle events.

#include <spdlog/spdlog.h>

#include "data/font_holder.h"
#include "data/user_data.h"
#include "engine/app_event.h"
#include "engine/engine.h"
#include "ui/app/main_controller.h"
#include "ui/gui/gui_controller.h"
#include "ui/popups/pop_up_controller.h"

namespace zintara {

void Main::OnAppEvent(engine::AppEvent event) {
  using engine::AppEvent;
  if (engine::leaves_foreground(event)) {
    // As the pause button would; an open popup has paused the game already
    // or must not be covered.
    if (_gui && _gui->currentState() == GUIController::State::INGAME &&
        !PopUpController::IsPopUpOpened())
      _gui->DoEscape();  // in play: the pause button's popup
    // The system may end the app from here on without another word.
    if (auto status = UserData::GameStatus()) UserData::set_GameStatus(status);
    SaveElapsedTime();
    spdlog::info("===== Main: {}: paused, game and time in use saved",
                 engine::app_event_name(event));
    return;
  }
  if (event == AppEvent::LowMemory) {
    FontHolder::DropCaches();
    spdlog::info("===== Main: low memory: glyph caches dropped");
  }
  // Coming back resumes nothing: the pause popup waits for the player.
}

}  // namespace zintara
