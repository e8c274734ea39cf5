/*
 * Hands out and takes back components that are grouped by their C++ type. A request takes the
 * object that has stood by longest or, if none does, calls the type's template; either way it ends
 * in `pool_placement::TakeOut`. A return parks the node and joins the end of its type's queue.
 * Filling is built from these same two steps.
 */
#include "data/object_pool.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <unordered_set>

namespace zintara {

ObjectPool* ObjectPool::_instance = nullptr;

namespace {
constexpr const char* kPoolName = "ObjectPool";

// A missing template is a wiring fault that would repeat every frame: say it
// once per type.
void warn_once_no_template(std::type_index type) {
  static std::unordered_set<std::type_index> warned;
  if (warned.insert(type).second)
    spdlog::warn("===== ObjectPool: no template for {}; nothing is made.", type.name());
}
}  // namespace

ObjectPool::~ObjectPool() {
  // Another pool may have taken over since, so only the current one clears the pointer.
  if (_instance == this) _instance = nullptr;
}

void ObjectPool::Initialize() {
  _instance = this;
  Initialize_Instance();
}

ObjectPool* ObjectPool::checked_instance() {
  if (!_instance) {
    static bool warned = false;
    if (!warned) spdlog::error("===== ObjectPool: used before Initialize.");
    warned = true;
  }
  return _instance;
}

engine::Component* ObjectPool::take(std::type_index type, engine::Node& parent) {
  engine::Component* object = nullptr;
  // Indexing creates an empty queue for a type not seen before.
  auto& standing = _standBy_Map[type];
  if (!standing.empty()) {
    object = standing.front();
    standing.pop_front();
  } else {
    auto tmpl = _template_Map.find(type);
    if (tmpl == _template_Map.end()) {
      warn_once_no_template(type);
      return nullptr;
    }
    object = &tmpl->second(node());
  }
  pool_placement::TakeOut(object->node(), parent);
  return object;
}

void ObjectPool::put(std::type_index type, engine::Component* object) {
  if (!object) {
    spdlog::warn("===== ObjectPool: a null {} was returned; ignored.", type.name());
    return;
  }
  if (!pool_placement::StandBy(object->node(), node(), kPoolName)) return;
  auto& standing = _standBy_Map[type];
  // Listed twice, one object would be handed to two users at once.
  if (std::find(standing.begin(), standing.end(), object) == standing.end())
    standing.push_back(object);
}

void ObjectPool::fill(std::type_index type, int count) {
  // Objects are held until all are made: returned one by one, the first would be taken again each
  // time, and a count of 3 would make a single object.
  std::vector<engine::Component*> made;
  made.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    engine::Component* object = take(type, node());
    if (!object) return;
    made.push_back(object);
  }
  for (engine::Component* object : made) put(type, object);
}

}  // namespace zintara
