/*
 * Builds an extra-ball pick-up from a trigger circle and four drawn shapes, and runs it from
 * placement to collection. Create makes the nodes once; Initialize must follow before the cell
 * accessors are used, and may be called again to reuse the object. Both leave the trigger off, so
 * the owner has to enable it through collider() before GetPickUp can be reached by contact.
 * GetPickUp then ends the round and hands over to the owner's callback.
 */
#include "game/field/ball_pick_up.h"

#include "data/material_holder.h"
#include "data/sound_player.h"
#include "data/user_data.h"
#include "engine/renderers.h"
#include "game/field/in_game_state.h"
#include "physics/collider.h"
#include "physics/layers.h"

namespace zintara {

using engine::Vec3;

namespace {
constexpr float kShadowDepth = 0.1f;

// Shadows sit 0.1 behind their shape, moved by the shadow offset.
void PlaceShadow(engine::Node& shadow) {
  // Starting again from the local origin keeps the offset from adding up when Initialize runs
  // repeatedly. The offset itself is applied to the world position, so the shadow falls the same
  // way whatever the parent's transform.
  shadow.set_local_position(Vec3{0, 0, kShadowDepth});
  const Vec3 offset = InGameState::PositionModifier_Shadow();
  const Vec3 p = shadow.position();
  shadow.set_position(Vec3{p.x + offset.x, p.y + offset.y, p.z + offset.z});
}
}  // namespace

BallPickUp& BallPickUp::Create(engine::Node& parent, physics::World& world) {
  engine::Node& root = parent.create_child("BallPickUp");
  auto& collider = root.add_component<physics::CircleCollider>(world);
  collider.set_layer(physics::kLayerPickUp);
  collider.set_is_trigger(true);
  collider.set_enabled(false);

  auto disc = [](engine::Node& n) -> engine::DiscRenderer& {
    auto& r = n.add_component<engine::DiscRenderer>();
    r.radius = 0.5f;  // the node's scale is the diameter
    return r;
  };
  auto ring = [](engine::Node& n) -> engine::RingRenderer& {
    auto& r = n.add_component<engine::RingRenderer>();
    r.radius = 0.5f;
    // 0.5 * 0.25 = 0.125, which leaves an inner radius of 0.375; at the node scale of 4r set in
    // Initialize the ring spans 1.5r to 2r.
    r.thickness = 0.5f * kRingThickness;
    return r;
  };
  // Shadows first, so at equal depth order the shapes stay on top.
  engine::Node& shadow_outer = root.create_child("Shadow_Outer");
  engine::Node& shadow = root.create_child("Shadow");
  engine::Node& outer = root.create_child("Outer");
  engine::Node& model = root.create_child("Model");

  auto& pickUp = root.add_component<BallPickUp>();
  pickUp._collider = &collider;
  pickUp._renderer_Shadow_Outer = &ring(shadow_outer);
  pickUp._renderer_Shadow = &disc(shadow);
  pickUp._renderer_Outer = &ring(outer);
  pickUp._renderer_Model = &disc(model);
  pickUp._transform_Shadow_Outer = &shadow_outer;
  pickUp._transform_Shadow = &shadow;
  pickUp._transform_Outer = &outer;
  pickUp._transform_Model = &model;
  return pickUp;
}

void BallPickUp::Initialize(int locationX, int locationY, ExpiredCallback expiredCallback) {
  // Allocated on first use only: a later Initialize rewrites the same object, so whoever shares
  // data() sees the new cell.
  if (!_data) _data = std::make_shared<PickUpData>();
  _data->_locationX = locationX;
  _data->_locationY = locationY;

  node().set_local_scale(1.0f);
  node().set_local_rotation(0);
  node().set_local_position(Vec3{0, 0, 0});
  const float r = InGameState::BallRadius();
  _collider->set_enabled(false);
  _collider->set_is_trigger(true);
  // Matches the ring's outer edge (scale 4r times 0.5), so a ball collects on touching the ring,
  // not just the inner disc of radius r.
  _collider->set_radius(2 * r);

  _transform_Model->set_local_scale(2 * r);
  _transform_Outer->set_local_scale(4 * r);
  _transform_Shadow->set_local_scale(2 * r);
  _transform_Shadow_Outer->set_local_scale(4 * r);
  PlaceShadow(*_transform_Shadow);
  PlaceShadow(*_transform_Shadow_Outer);

  _renderer_Model->material = MaterialHolder::Material_BallPickUp();
  _renderer_Shadow->material = MaterialHolder::Material_BallPickUp_Shadow();
  _renderer_Outer->material = MaterialHolder::Material_PickUpOuter();
  _renderer_Shadow_Outer->material = MaterialHolder::Material_PickUpOuter_Shadow();
  ShowShadows();

  _isExpired = false;
  _callback_Expired = std::move(expiredCallback);
}

void BallPickUp::ShowShadows() {
  // As for bricks: a light shadow on the dark field would read as a glow.
  const bool show = !UserData::OnDarkMode();
  _renderer_Shadow->enabled = show;
  _renderer_Shadow_Outer->enabled = show;
}

void BallPickUp::GetPickUp(engine::Vec2 impactPosition) {
  if (_isExpired) return;
  SoundPlayer_Imp::Play_Impact_PickUp();
  // Set before the callback, so a second ball arriving in the same step, or a call made from
  // within the callback, returns at the check above without sound or a second award.
  _isExpired = true;
  _collider->set_enabled(false);
  if (_callback_Expired) _callback_Expired(*this, impactPosition);
}

// The renderers hold on to the material they were given, so each is assigned again here, and
// shadow visibility is worked out anew for the current mode.
void BallPickUp::SetDarkMode() {
  _renderer_Model->material = MaterialHolder::Material_BallPickUp();
  _renderer_Outer->material = MaterialHolder::Material_PickUpOuter();
  _renderer_Shadow->material = MaterialHolder::Material_BallPickUp_Shadow();
  _renderer_Shadow_Outer->material = MaterialHolder::Material_PickUpOuter_Shadow();
  ShowShadows();
}

}  // namespace zintara
