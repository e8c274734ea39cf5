/*
 * Shared placement steps with which the pools lend out a node and take it back.
 */
#include "data/pool_placement.h"

#include <spdlog/spdlog.h>

namespace zintara::pool_placement {

void TakeOut(engine::Node& object, engine::Node& parent) {
  object.set_parent(&parent);
  // Set after the move, because local values are relative to the parent; whatever the last user
  // left is overwritten.
  object.set_local_scale(1.0f);
  object.set_local_rotation(0.0f);
  object.set_local_position(engine::Vec3{0, 0, 0});
  if (object.active_self()) object.set_active(false);
}

bool StandBy(engine::Node& object, engine::Node& pool, const char* pool_name) {
  if (!object.parent()) {
    spdlog::error("===== {}: \"{}\" is a root object and cannot be pooled.", pool_name,
                  object.name());
    return false;
  }
  object.set_parent(&pool);
  object.set_active(false);
  return true;
}

}  // namespace zintara::pool_placement
