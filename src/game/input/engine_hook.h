#pragma once
// An engine listener owned by a scene object. Scene objects die with the
// engine's scene, after the engine's listener lists are gone, so their
// destructors must not call back into the engine: dropping the hook only
// marks it dead, and the listener removes itself the next time it is called
// (a live engine calls it; a dying one never does).

#include <functional>
#include <memory>

namespace zintara::engine {
class Engine;
}

namespace zintara {

class EngineHook {
 public:
  enum class Phase { Frame, Late };

  EngineHook() = default;
  ~EngineHook() { detach(); }
  EngineHook(const EngineHook&) = delete;
  EngineHook& operator=(const EngineHook&) = delete;

  // Runs `callback` every frame in `phase` (replacing an earlier attach).
  void attach(engine::Engine& engine, Phase phase, std::function<void()> callback);
  void detach();
  bool attached() const { return alive_ && *alive_; }

 private:
  std::shared_ptr<bool> alive_;
};

}  // namespace zintara
