#pragma once
// Reusable GUI objects (text labels), all on one stand-by list. Like
// ObjectPool, it is a component on its own node and hands objects out by
// moving their nodes; one exists at a time, reached through
// `ObjectPool_GUI::_instance`.

#include <cstddef>
#include <functional>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "data/pool_placement.h"
#include "engine/node.h"

namespace zintara {

class ObjectPool_GUI : public engine::Component {
 public:
  static ObjectPool_GUI* _instance;

  ~ObjectPool_GUI() override;

  void Initialize();

  // The first object standing by that has a T, else a new one from T's
  // template; placed as ObjectPool::GetObject places it. Null when T has no
  // template or there is no pool.
  template <class T>
  static T* GetObject(engine::Node& parentTransform);
  // Back to the pool (unless already there), under its node, inactive.
  static void PutObject(engine::Component* object);

  static std::size_t StandByCount();

 protected:
  virtual void Initialize_Instance() = 0;

  template <class T>
  void RegisterTemplate(PoolTemplate<T> factory);
  // Takes `count` objects with a T (new ones while none stand by) and
  // returns them all.
  template <class T>
  void Fill(int count);

 private:
  using ErasedTemplate = std::function<engine::Component&(engine::Node&)>;
  using Finder = engine::Component* (*)(engine::Node&);

  static ObjectPool_GUI* checked_instance();
  template <class T>
  static engine::Component* find_component(engine::Node& n) {
    return n.get_component<T>();
  }
  engine::Component* take(std::type_index type, Finder find, engine::Node& parent);
  void fill(std::type_index type, Finder find, int count);

  std::unordered_map<std::type_index, ErasedTemplate> _template_Map;
  std::vector<engine::Node*> _standBy_List;
};

template <class T>
T* ObjectPool_GUI::GetObject(engine::Node& parentTransform) {
  static_assert(std::is_base_of_v<engine::Component, T>);
  ObjectPool_GUI* pool = checked_instance();
  if (!pool) return nullptr;
  // Every object handed out has a T (found by type or made from T's template).
  return dynamic_cast<T*>(pool->take(typeid(T), &find_component<T>, parentTransform));
}

template <class T>
void ObjectPool_GUI::RegisterTemplate(PoolTemplate<T> factory) {
  static_assert(std::is_base_of_v<engine::Component, T>);
  if (!factory) return;
  _template_Map[typeid(T)] = [f = std::move(factory)](engine::Node& parent) -> engine::Component& {
    return f(parent);
  };
}

template <class T>
void ObjectPool_GUI::Fill(int count) {
  fill(typeid(T), &find_component<T>, count);
}

}  // namespace zintara
