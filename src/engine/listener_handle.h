#pragma once
// Ownership of one engine listener (fixed step, frame or late phase). The
// listener runs while its handle lives; dropping or resetting the handle
// takes it out of the engine's list, also from inside its own call. Either
// side may go first: a handle outliving its engine is simply empty, so scene
// objects destroyed after the engine's lists need no care.

#include <functional>

namespace zintara::engine {

class Engine;
class ListenerHandle;

namespace detail {
// One entry of the engine's lists; it stays where it is while the list grows.
struct ListenerEntry {
  std::function<void()> callback;
  ListenerHandle* owner = nullptr;
  bool removed = false;
};
}  // namespace detail

class [[nodiscard]] ListenerHandle {
 public:
  ListenerHandle() = default;
  ~ListenerHandle() { reset(); }
  ListenerHandle(const ListenerHandle&) = delete;
  ListenerHandle& operator=(const ListenerHandle&) = delete;
  ListenerHandle(ListenerHandle&& other) noexcept { take(other); }
  ListenerHandle& operator=(ListenerHandle&& other) noexcept {
    if (this != &other) {
      reset();
      take(other);
    }
    return *this;
  }

  // The listener is not called again; the engine drops it after its pass.
  void reset() {
    if (!entry_) return;
    entry_->removed = true;
    entry_->owner = nullptr;
    entry_ = nullptr;
  }
  bool attached() const { return entry_ != nullptr; }

 private:
  friend class Engine;
  explicit ListenerHandle(detail::ListenerEntry& entry) : entry_(&entry) { entry.owner = this; }
  void take(ListenerHandle& other) {
    entry_ = other.entry_;
    other.entry_ = nullptr;
    if (entry_) entry_->owner = this;
  }
  // The engine is going away before the handle.
  void orphan() { entry_ = nullptr; }

  detail::ListenerEntry* entry_ = nullptr;
};

}  // namespace zintara::engine
