/*
 * Keeps GUI objects of different types on one stand-by list and picks among them by asking each
 * node for the wanted component. A request that finds no match falls back to the type's template,
 * and both results are placed by `pool_placement::TakeOut`. Returns need no type, since the list
 * holds nodes.
 */
#include "data/object_pool_gui.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <unordered_set>

namespace zintara {

ObjectPool_GUI* ObjectPool_GUI::_instance = nullptr;

namespace {
constexpr const char* kPoolName = "ObjectPool_GUI";
}

ObjectPool_GUI::~ObjectPool_GUI() {
  if (_instance == this) _instance = nullptr;
}

void ObjectPool_GUI::Initialize() {
  // Must come before the fill, which returns its objects through the static PutObject and so needs
  // this pointer.
  _instance = this;
  Initialize_Instance();
}

ObjectPool_GUI* ObjectPool_GUI::checked_instance() {
  if (!_instance) {
    static bool warned = false;
    if (!warned) spdlog::error("===== ObjectPool_GUI: used before Initialize.");
    warned = true;
  }
  return _instance;
}

engine::Component* ObjectPool_GUI::take(std::type_index type, Finder find, engine::Node& parent) {
  engine::Component* object = nullptr;
  for (auto it = _standBy_List.begin(); it != _standBy_List.end(); ++it) {
    // The scan runs from the oldest entry. Erasing invalidates the iterator, so the loop ends
    // there.
    if ((object = find(**it))) {
      _standBy_List.erase(it);
      break;
    }
  }
  if (!object) {
    auto tmpl = _template_Map.find(type);
    if (tmpl == _template_Map.end()) {
      static std::unordered_set<std::type_index> warned;
      if (warned.insert(type).second)
        spdlog::warn("===== ObjectPool_GUI: no template for {}; nothing is made.", type.name());
      return nullptr;
    }
    object = &tmpl->second(node());
  }
  pool_placement::TakeOut(object->node(), parent);
  return object;
}

void ObjectPool_GUI::PutObject(engine::Component* object) {
  ObjectPool_GUI* pool = checked_instance();
  if (!pool) return;
  if (!object) {
    spdlog::warn("===== ObjectPool_GUI: a null object was returned; ignored.");
    return;
  }
  engine::Node* n = &object->node();
  if (!pool_placement::StandBy(*n, pool->node(), kPoolName)) return;
  auto& list = pool->_standBy_List;
  // The node identifies the object, so returning another component of a listed node adds nothing.
  if (std::find(list.begin(), list.end(), n) == list.end()) list.push_back(n);
}

std::size_t ObjectPool_GUI::StandByCount() {
  return _instance ? _instance->_standBy_List.size() : 0;
}

void ObjectPool_GUI::fill(std::type_index type, Finder find, int count) {
  std::vector<engine::Component*> made;
  // A negative count converted straight to size_t would ask for an enormous reserve.
  made.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    engine::Component* object = take(type, find, node());
    if (!object) return;
    made.push_back(object);
  }
  for (engine::Component* object : made) PutObject(object);
}

}  // namespace zintara
