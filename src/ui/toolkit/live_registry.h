#pragma once
// Handles to components that may be destroyed while the toolkit still holds
// them (a press in progress, a tween whose callback destroyed a sibling). A
// handle is a number that never repeats, so a new object at the address of a
// destroyed one is never mistaken for it.

#include <cstdint>
#include <unordered_map>

namespace zintara::ui {

template <class T>
class LiveRegistry {
 public:
  using Id = std::uint64_t;

  static Id add(T* object) {
    Id id = next()++;
    map()[id] = object;
    return id;
  }
  static void remove(Id id) { map().erase(id); }
  // Visits every live object with its id, in no particular order; the
  // visit must not add or remove any.
  template <class F>
  static void for_each(F&& visit) {
    for (const auto& [id, object] : map()) visit(id, object);
  }
  // The object, or null once it is gone (0 is never an id).
  static T* find(Id id) {
    if (id == 0) return nullptr;
    auto it = map().find(id);
    return it == map().end() ? nullptr : it->second;
  }

 private:
  static std::unordered_map<Id, T*>& map() {
    static std::unordered_map<Id, T*> objects;
    return objects;
  }
  static Id& next() {
    static Id id = 1;
    return id;
  }
};

// A handle that registers its owner for the owner's lifetime.
template <class T>
class LiveHandle {
 public:
  explicit LiveHandle(T* owner) : id_(LiveRegistry<T>::add(owner)) {}
  ~LiveHandle() { LiveRegistry<T>::remove(id_); }
  LiveHandle(const LiveHandle&) = delete;
  LiveHandle& operator=(const LiveHandle&) = delete;
  std::uint64_t id() const { return id_; }

 private:
  std::uint64_t id_;
};

}  // namespace zintara::ui
