/*
 * Ties each pooled field type to a factory and a start-up count: the pool passes in a parent node
 * and gets back an object built in the physics world. The factories hold that world by reference,
 * not as a copy.
 */
#include "game/field/field_templates.h"

#include "data/object_pool_imp.h"
#include "game/field/ball_pick_up.h"
#include "game/field/brick.h"
#include "game/field/brick_break_effect.h"

namespace zintara {

void RegisterFieldTemplates(ObjectPool_Imp& pool, physics::World& world) {
  pool.SetTemplate<BallPickUp>(
      [&world](engine::Node& parent) -> BallPickUp& { return BallPickUp::Create(parent, world); },
      ObjectPool_Imp::kPrefillBallPickUp);
  pool.SetTemplate<Brick>(
      [&world](engine::Node& parent) -> Brick& { return Brick::Create(parent, world); },
      ObjectPool_Imp::kPrefillBrick);
  pool.SetTemplate<BrickBreakEffect>(
      [&world](engine::Node& parent) -> BrickBreakEffect& {
        return BrickBreakEffect::Create(parent, world);
      },
      ObjectPool_Imp::kPrefillBrickBreakEffect);
}

}  // namespace zintara
