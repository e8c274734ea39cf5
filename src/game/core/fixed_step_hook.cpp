/*
 * Runs a callback on the engine's fixed steps, with a shared flag that lets the owner detach
 * without touching the engine.
 */
#include "game/core/fixed_step_hook.h"

#include "engine/engine.h"

namespace zintara {

void FixedStepHook::attach(engine::Engine& engine, std::function<void()> callback) {
  detach();
  alive_ = std::make_shared<bool>(true);
  // Shared because the lambda is built before add_fixed_listener returns the id it needs to remove
  // itself.
  auto id = std::make_shared<engine::Engine::ListenerId>(0);
  *id = engine.add_fixed_listener(
      [alive = alive_, id, engine_ptr = &engine, cb = std::move(callback)] {
        if (!*alive) {
          engine_ptr->remove_listener(*id);
          return;
        }
        cb();
      });
}

void FixedStepHook::detach() {
  if (alive_) *alive_ = false;
  alive_.reset();
}

}  // namespace zintara
