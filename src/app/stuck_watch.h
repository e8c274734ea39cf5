#pragma once
// Ends a bot's run that no longer moves: when for kLimitSeconds of the run's
// clock (real frame time, so a paused game counts too) no turn starts, no
// popup opens or closes and no screen changes, it logs one error line naming
// the screen, the open popup, the queued alerts and the fader's state, and
// asks the engine to quit. The run then leaves with kExitCode.

#include <string>

#include "engine/engine.h"

namespace zintara {

class Main;
class PopUp;

class StuckWatch {
 public:
  static constexpr float kLimitSeconds = 30;
  static constexpr int kExitCode = 3;

  StuckWatch(engine::Engine& engine, const Main& main);
  StuckWatch(const StuckWatch&) = delete;
  StuckWatch& operator=(const StuckWatch&) = delete;

  bool stuck() const { return stuck_; }
  // "screen TITLE, popups [PopUp_Quit], 0 alerts queued, fader idle and clear".
  std::string Describe() const;

 private:
  struct Mark {
    int turn = 0;
    int screen = 0;
    const PopUp* popup = nullptr;
    bool fading = false, black = false;
    bool operator==(const Mark&) const = default;
  };
  Mark Now() const;
  void Step();

  engine::Engine& engine_;
  const Main& main_;
  Mark last_;
  float still_ = 0;
  bool stuck_ = false;
  engine::ListenerHandle listener_;
};

}  // namespace zintara
