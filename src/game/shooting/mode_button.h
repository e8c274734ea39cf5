#pragma once
// What the shooter needs of the speed-mode and power-mode buttons: showing a
// mode. The buttons live in the GUI above the game layer; the application
// hands the shooter a way to find them (they may not exist yet).

#include <functional>

namespace zintara {

class ShooterModeButton {
 public:
  virtual ~ShooterModeButton() = default;
  virtual void SetMode(bool isActive) = 0;
};

// Looks a button up in the scene; null while there is none.
using ShooterModeButtonFinder = std::function<ShooterModeButton*()>;

}  // namespace zintara
