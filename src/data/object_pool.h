#pragma once
// Reusable game objects (balls, bricks, pick-ups, debris), kept per
// component type so play does not create objects.
//
// The pool is a component on its own node, a child of the scene; objects
// standing by are inactive children of that node. Ownership moves with the
// object's node (Node::set_parent), so an object handed out belongs to its
// new parent until it comes back. Objects are never destroyed by the pool's
// users: return them instead. One pool exists at a time, reached through
// `ObjectPool::_instance`; the static operations act on it.

#include <cstddef>
#include <deque>
#include <functional>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "data/pool_placement.h"
#include "engine/node.h"

namespace zintara {

class ObjectPool : public engine::Component {
 public:
  static ObjectPool* _instance;

  ~ObjectPool() override;

  // Makes this the pool and lets the concrete pool register its templates
  // and fill itself.
  void Initialize();

  // An inactive T under `parentTransform` with local scale 1, rotation 0 and
  // position 0: the first standing by, else a new one from T's template;
  // null (logged once per type) when T has no template or there is no pool.
  template <class T>
  static T* GetObject(engine::Node& parentTransform);
  // Back to the pool: on T's stand-by list unless already there, under the
  // pool's node, inactive. Null is ignored with a log line.
  template <class T>
  static void PutObject(T* object);
  // PutObject for each, in order; the caller empties its own list.
  template <class T>
  static void PutObjectList(const std::vector<T*>& list);

  template <class T>
  static std::size_t StandByCount();
  template <class T>
  static bool HasTemplate();

 protected:
  virtual void Initialize_Instance() = 0;

  template <class T>
  void RegisterTemplate(PoolTemplate<T> factory);
  // Takes `count` new objects from T's template and returns them all.
  template <class T>
  void Fill(int count);

 private:
  using ErasedTemplate = std::function<engine::Component&(engine::Node&)>;

  static ObjectPool* checked_instance();
  engine::Component* take(std::type_index type, engine::Node& parent);
  void put(std::type_index type, engine::Component* object);
  void fill(std::type_index type, int count);

  std::unordered_map<std::type_index, ErasedTemplate> _template_Map;
  std::unordered_map<std::type_index, std::deque<engine::Component*>> _standBy_Map;
};

template <class T>
T* ObjectPool::GetObject(engine::Node& parentTransform) {
  static_assert(std::is_base_of_v<engine::Component, T>);
  ObjectPool* pool = checked_instance();
  if (!pool) return nullptr;
  // The stored pointer was converted from a T*, so converting back is exact.
  return static_cast<T*>(pool->take(typeid(T), parentTransform));
}

template <class T>
void ObjectPool::PutObject(T* object) {
  static_assert(std::is_base_of_v<engine::Component, T>);
  if (ObjectPool* pool = checked_instance()) pool->put(typeid(T), object);
}

template <class T>
void ObjectPool::PutObjectList(const std::vector<T*>& list) {
  for (T* object : list) PutObject<T>(object);
}

template <class T>
std::size_t ObjectPool::StandByCount() {
  if (!_instance) return 0;
  auto it = _instance->_standBy_Map.find(typeid(T));
  return it == _instance->_standBy_Map.end() ? 0 : it->second.size();
}

template <class T>
bool ObjectPool::HasTemplate() {
  return _instance && _instance->_template_Map.count(typeid(T)) > 0;
}

template <class T>
void ObjectPool::RegisterTemplate(PoolTemplate<T> factory) {
  static_assert(std::is_base_of_v<engine::Component, T>);
  if (!factory) return;
  _template_Map[typeid(T)] = [f = std::move(factory)](engine::Node& parent) -> engine::Component& {
    return f(parent);
  };
  _standBy_Map[typeid(T)];  // an empty list from the start
}

template <class T>
void ObjectPool::Fill(int count) {
  fill(typeid(T), count);
}

}  // namespace zintara
