#pragma once
// How the pools move an object between the pool's node and its users.

#include <functional>

#include "engine/node.h"

namespace zintara {

// A pooled type's template: makes one new object as a child of `parent` (at
// its origin, no rotation) and returns the object's T component.
template <class T>
using PoolTemplate = std::function<T&(engine::Node& parent)>;

namespace pool_placement {

// Parents `object` under `parent` with local scale 1, rotation 0 and
// position 0, and deactivates it; the caller places and activates it.
void TakeOut(engine::Node& object, engine::Node& parent);
// Parents `object` under the pool's node and deactivates it. False (logged)
// when the object is a root, which the tree cannot move.
bool StandBy(engine::Node& object, engine::Node& pool, const char* pool_name);

}  // namespace pool_placement
}  // namespace zintara
