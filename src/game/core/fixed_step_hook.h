#pragma once
// A fixed-step listener owned by a scene object. Scene objects die with the
// engine's scene, after the engine's listener lists, so dropping the hook
// only marks it dead; the listener removes itself the next time a live
// engine calls it.

#include <functional>
#include <memory>

namespace zintara::engine {
class Engine;
}

namespace zintara {

class FixedStepHook {
 public:
  FixedStepHook() = default;
  ~FixedStepHook() { detach(); }
  FixedStepHook(const FixedStepHook&) = delete;
  FixedStepHook& operator=(const FixedStepHook&) = delete;

  // Runs `callback` on every fixed step (replacing an earlier attach).
  void attach(engine::Engine& engine, std::function<void()> callback);
  void detach();
  bool attached() const { return alive_ && *alive_; }

 private:
  std::shared_ptr<bool> alive_;
};

}  // namespace zintara
