#pragma once
// Components the GUI root moves on once per frame (tweens, scroll views,
// popups with their own animation). Each joins the list of the nearest GUI
// root above it while its node is active in the hierarchy and leaves it when
// the node goes inactive, moves out, or the component is destroyed; the root
// advances only that list, never walks its tree. Each also holds a handle so
// a callback that destroys one mid-pass is safe.
//
// A class that mixes this in calls sync_advancing(*this) from its
// on_active_changed and on_hierarchy_changed.

#include <cstdint>

#include "ui/toolkit/live_registry.h"

namespace zintara::engine {
class Component;
}

namespace zintara::ui {

class UIRoot;

class UIAdvancing {
 public:
  UIAdvancing() : live_(this) {}
  virtual ~UIAdvancing();
  UIAdvancing(const UIAdvancing&) = delete;
  UIAdvancing& operator=(const UIAdvancing&) = delete;

  // One frame of real (unscaled) and game (scaled) time.
  virtual void ui_advance(float real_dt, float game_dt) = 0;
  std::uint64_t advancing_handle() const { return live_.id(); }
  // The root whose list holds this one, or null.
  UIRoot* advancing_root() const { return root_; }

 protected:
  // Joins the nearest GUI root above `self` (this object as a component)
  // when its node is active in the hierarchy, else leaves the one it is in.
  void sync_advancing(engine::Component& self);

 private:
  friend class UIRoot;
  LiveHandle<UIAdvancing> live_;
  engine::Component* self_ = nullptr;
  UIRoot* root_ = nullptr;
};

}  // namespace zintara::ui
