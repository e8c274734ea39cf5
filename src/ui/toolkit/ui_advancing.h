#pragma once
// Components the GUI root moves on once per frame (tweens, scroll views).
// Each registers a handle so a callback that destroys one mid-pass is safe.

#include <cstdint>

#include "ui/toolkit/live_registry.h"

namespace zintara::ui {

class UIAdvancing {
 public:
  UIAdvancing() : live_(this) {}
  virtual ~UIAdvancing() = default;
  UIAdvancing(const UIAdvancing&) = delete;
  UIAdvancing& operator=(const UIAdvancing&) = delete;

  // One frame of real (unscaled) and game (scaled) time.
  virtual void ui_advance(float real_dt, float game_dt) = 0;
  std::uint64_t advancing_handle() const { return live_.id(); }

 private:
  LiveHandle<UIAdvancing> live_;
};

}  // namespace zintara::ui
