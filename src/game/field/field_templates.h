#pragma once
// The pool templates of the play field's objects: bricks, pick-ups and
// debris pieces, each registered with its start-up fill.

namespace zintara::physics {
class World;
}

namespace zintara {

class ObjectPool_Imp;

// Call before (or after) the pool's Initialize; the world must outlive the pool.
void RegisterFieldTemplates(ObjectPool_Imp& pool, physics::World& world);

}  // namespace zintara
