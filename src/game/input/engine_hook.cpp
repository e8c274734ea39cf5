/*
 * Wraps the callback in a listener that shares an alive flag with the hook. Attaching detaches
 * first and makes a new flag, so an earlier listener still sees its own false one.
 */
#include "game/input/engine_hook.h"

#include <utility>

#include "engine/engine.h"

namespace zintara {

void EngineHook::attach(engine::Engine& engine, Phase phase, std::function<void()> callback) {
  detach();
  alive_ = std::make_shared<bool>(true);
  struct Slot {
    engine::Engine* engine;
    engine::Engine::ListenerId id = 0;
  };
  // The id exists only after registration, so the listener reads it later through this shared
  // slot.
  auto slot = std::make_shared<Slot>(Slot{&engine});
  auto listener = [alive = alive_, slot, cb = std::move(callback)] {
    if (!*alive) {
      slot->engine->remove_listener(slot->id);
      return;
    }
    cb();
  };
  slot->id = phase == Phase::Frame ? engine.add_frame_listener(std::move(listener))
                                   : engine.add_late_listener(std::move(listener));
}

void EngineHook::detach() {
  if (alive_) *alive_ = false;
  alive_.reset();
}

}  // namespace zintara
