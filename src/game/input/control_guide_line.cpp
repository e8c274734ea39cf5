/*
 * Draws the aiming aid: a drag line from the touch, a shot line and an arrow from the ball, and a
 * ghost ball where the probe first hits. Initialize builds the nodes once, hidden, and hooks
 * MoveNext to the frame; SetShootInfo then shows, places, turns and colours them, and SetOff hides
 * them. A line's length is kept in its node's x scale, which SetShootInfo writes and MoveNext
 * reads to set the texture tiling.
 */
#include "game/input/control_guide_line.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "data/material_holder.h"
#include "data/preference_keys.h"
#include "data/preferences.h"
#include "data/user_data.h"
#include "engine/engine.h"
#include "engine/renderers.h"
#include "game/color/color_set.h"
#include "game/input/calculator.h"
#include "game/input/guide_textures.h"
#include "game/input/scrolling_line_renderer.h"
#include "physics/world.h"

namespace zintara {

namespace {

using engine::Vec2;
using engine::Vec3;

// A holder material, or a plain one of `fallback` before the holder exists.
engine::MaterialPtr Take(const engine::MaterialPtr& held, engine::Color fallback,
                         const char* name) {
  // This hands back the holder's own material, not a copy, so the colour, texture and tiling
  // written to it later show wherever else that material is used.
  if (held) return held;
  spdlog::error("===== guide: the material holder has no {} yet; a plain one stands in", name);
  return engine::Material::make(fallback);
}

void GiveTexture(const engine::MaterialPtr& material, const engine::TexturePtr& texture) {
  // A texture already on the material wins; the one given here only fills a gap.
  if (!material->texture) material->texture = texture;
}

// The fraction of x in [0, 1): a floored remainder, so scrolling backwards
// stays in range too.
float Wrap01(float x) {
  if (!std::isfinite(x)) return 0;
  // For -0.25 the floor is -1 and the result 0.75, where a plain remainder would stay at -0.25.
  float f = x - std::floor(x);
  // A tiny negative x such as -1e-9 rounds up to exactly 1 in single precision, which lies outside
  // the range.
  return f >= 1.0f ? 0.0f : f;
}

bool Finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool PowerModeOn() {
  return Preferences::GetInt(PreferenceKey_Config::ActivePowerMode, 0) == 1;
}

}  // namespace

ControlGuideLine::ControlGuideLine(engine::Engine& engine, physics::World& world)
    : engine_(engine), world_(world) {}

ControlGuideLine::~ControlGuideLine() = default;

void ControlGuideLine::Initialize() {
  if (initialized()) {
    spdlog::warn("===== guide: the aim guide is already initialised; ignored");
    return;
  }
  _tiling_1 = _tiling_2 = {1, 1};
  _textureOffset_1 = _textureOffset_2 = {0, 0};

  const engine::Color guide = ColorSet::Color_BallGuideLine();
  // The drag line has its own fallback colour because SetShootInfo never recolours it; the other
  // materials start from the guide colour.
  auto touch_material =
      Take(MaterialHolder::Material_TouchGuideLine(),
           ColorSet_Common::Color_TextOrange().with_alpha(0.3f), "drag line material");
  auto shoot_material =
      Take(MaterialHolder::Material_ShootDirectionLine(), guide, "shot line material");
  auto ball_material =
      Take(MaterialHolder::Material_CollisionGuideBall(), guide, "ghost ball material");
  auto arrow_material = Take(MaterialHolder::Material_Arrow(), guide, "arrow material");
  auto shaft_material = Take(MaterialHolder::Material_ArrowLine(), guide, "arrow shaft material");
  GiveTexture(touch_material, GuideTextures::DottedLine());
  GiveTexture(shoot_material, GuideTextures::DottedLine());
  GiveTexture(arrow_material, GuideTextures::ArrowHead());
  GiveTexture(shaft_material, GuideTextures::SoftStrip());

  auto make_line = [&](const char* name, const engine::MaterialPtr& material,
                       ScrollingLineRenderer*& renderer) -> engine::Node& {
    engine::Node& line = node().create_child(name);
    engine::Node& mesh = line.create_child("Mesh");
    // The mesh is one unit long and sits half a unit along x, so its near end is at the line
    // node's origin. Scaling that node by a length then stretches the line forward only: a scale
    // of 6 covers x from 0 to 6.
    mesh.set_local_position(Vec3{0.5f, 0, kLineDepth});
    renderer = &mesh.add_component<ScrollingLineRenderer>();
    renderer->size = {1, kLineWidth};
    renderer->material = material;
    return line;
  };
  _transform_TouchLine = &make_line("TouchLine", touch_material, _renderer_TouchLine);
  _transform_ShootLine = &make_line("ShootLine", shoot_material, _renderer_ShootLine);

  _transform_Ball = &node().create_child("GuideBall");
  engine::Node& ball_model = _transform_Ball->create_child("Model");
  ball_model.set_local_position(Vec3{0, 0, kBallDepth});
  ball_model.set_local_scale(kBallDiameter);
  _renderer_Ball = &ball_model.add_component<engine::DiscRenderer>();
  // Radius 0.5 makes the disc one unit across, so the node's scale is directly the ball's
  // diameter.
  _renderer_Ball->radius = 0.5f;
  _renderer_Ball->material = ball_material;

  _transform_ShootArrow = &node().create_child("ShootArrow");
  engine::Node& shaft = _transform_ShootArrow->create_child("ArrowLine");
  shaft.set_local_scale(Vec3{kArrowShaftLength, kArrowShaftWidth, 0});
  shaft.set_local_position(Vec3{kArrowShaftLength / 2, 0, kArrowDepth});
  _renderer_ShootArrowLine = &shaft.add_component<engine::QuadRenderer>();
  _renderer_ShootArrowLine->material = shaft_material;
  engine::Node& head = _transform_ShootArrow->create_child("Arrow");
  head.set_local_scale(kArrowHeadSize);
  // The head's picture points up (+y): turned -90 degrees it points along
  // the aim, its base on the shaft's tip.
  head.set_local_position(Vec3{kArrowShaftLength + kArrowHeadSize / 2, 0, kArrowDepth});
  head.set_local_rotation(-90);
  _renderer_ShootArrow = &head.add_component<engine::SpriteRenderer>();
  _renderer_ShootArrow->material = arrow_material;

  Hide();
  frame_hook_ = engine_.add_frame_listener([this] { MoveNext(); });
}

// Uses all four nodes without checking them, so they must have been created; Initialize calls it
// last and SetOff and SetShootInfo test initialized() first.
void ControlGuideLine::Hide() {
  _transform_TouchLine->set_active(false);
  _transform_ShootLine->set_active(false);
  _transform_Ball->set_active(false);
  _transform_ShootArrow->set_active(false);
}

void ControlGuideLine::SetOff() {
  if (!initialized()) {
    spdlog::warn("===== guide: SetOff before Initialize; nothing to hide");
    return;
  }
  Hide();
}

// Holds a drag direction, given in degrees in [0, 360), within the aim limits. Directions outside
// them go to the limit on their own side, with straight down as the divide: 270 gives kAimAngleMax
// and 271 gives kAimAngleMin. Not-a-number fails both comparisons and so reaches the last return.
float ControlGuideLine::AimAngle(float dragAngle) {
  if (dragAngle >= kAimAngleMin && dragAngle <= kAimAngleMax) return dragAngle;
  if (dragAngle > kAimAngleMax && dragAngle <= 270) return kAimAngleMax;
  return kAimAngleMin;  // below 10, beyond 270, or not a number
}

void ControlGuideLine::SetShootInfo(Vec3 touchStartPosition, Vec3 touchCurrentPosition,
                                    Vec3 ballPosition, bool isSnaped) {
  if (!initialized()) {
    spdlog::warn("===== guide: SetShootInfo before Initialize; nothing shown");
    return;
  }
  // Tested before any node is touched: one bad coordinate would otherwise spread through the angle
  // and lengths into the transforms.
  if (!Finite(touchStartPosition) || !Finite(touchCurrentPosition) || !Finite(ballPosition)) {
    spdlog::warn("===== guide: aim positions are not numbers; the guide is hidden");
    Hide();
    return;
  }
  // Read once, so the visibility and the probes below agree within a call.
  const bool contact = UserData::ShowContactPoint();

  // 1. Visibility.
  _transform_TouchLine->set_active(!isSnaped);
  // With the contact display on and the aim not snapped, both lines are visible.
  _transform_ShootLine->set_active(isSnaped || contact);
  _transform_ShootArrow->set_active(true);

  // 2-3. Drag direction and aim.
  const Vec2 drag = (touchCurrentPosition - touchStartPosition).xy();
  const float drag_length = drag.length();
  // c is the true direction of the drag and a is the same angle held within the aim limits. A drag
  // of zero length has direction 0, so the aim falls to the lower limit.
  const float c = Calculator::Angle360(Calculator::XYMeter2Angle(drag));
  const float a = AimAngle(c);
  const Vec2 ball = ballPosition.xy();

  // 4. Probes.
  float shot_length = drag_length;
  // Without the contact display no cast is made, and the shot line is as long as the drag.
  if (contact) {
    const Vec2 u = Calculator::Vector2XYForce(a, 1);
    // The cast starts one probe radius ahead of the ball, so that radius is added back to the hit
    // distance to place the ghost ball measured from the ball's centre.
    const Vec2 origin = ball + u * kProbeRadius;
    const auto& layers = world_.layers();
    auto hit = world_.circle_cast(origin, kProbeRadius, u, kProbeDistance,
                                  layers.mask_of({"Brick", "Stage"}));
    if (hit) {
      _transform_Ball->set_position(Vec3{ball + u * (hit->distance + kProbeRadius), 0});
      _transform_Ball->set_active(true);
    } else {
      spdlog::warn("Control RaycastInfo is NULL");
      _transform_Ball->set_active(false);
    }
    // A second cast that leaves out bricks: the shot line runs on to the stage's edge, while the
    // ghost ball stops at the first brick or edge.
    auto wall =
        world_.circle_cast(origin, kProbeRadius, u, kProbeDistance, layers.mask_of({"Stage"}));
    if (wall) {
      shot_length = wall->distance;
    } else {
      spdlog::warn("Control Stage RaycastInfo is NULL");
      // With no wall found the line takes the full probe distance, so it still has a finite
      // length.
      shot_length = kProbeDistance;
    }
  } else {
    _transform_Ball->set_active(false);
  }

  // 5. Shot line.
  _transform_ShootLine->set_position(Vec3{ball, 0});
  _transform_ShootLine->set_rotation(a);
  // Only x carries the length; y stays 1 so that the line keeps its width however long it gets.
  _transform_ShootLine->set_local_scale(Vec3{shot_length, 1, 1});

  // 6. Drag line, along the drag itself.
  _transform_TouchLine->set_position(Vec3{touchStartPosition.xy(), 0});
  // Turned by c, not a, so the line still follows the finger while the aim is held at a limit.
  _transform_TouchLine->set_rotation(c);
  _transform_TouchLine->set_local_scale(Vec3{drag_length, 1, 1});

  // 7. Arrow.
  _transform_ShootArrow->set_position(Vec3{ball, 0});
  _transform_ShootArrow->set_rotation(a);
  _transform_ShootArrow->set_local_scale(1);

  // 8. Colours of the power mode; the drag line keeps its own.
  const engine::Color color =
      PowerModeOn() ? ColorSet::Color_PowerBallGuideLine() : ColorSet::Color_BallGuideLine();
  // Set on each call, so a change of power mode shows at the next aim update.
  _renderer_ShootLine->material->color = color;
  _renderer_Ball->material->color = color;
  _renderer_ShootArrow->material->color = color;
  _renderer_ShootArrowLine->material->color = color;
}

void ControlGuideLine::MoveNext() {
  MoveNext(engine_.time().delta());
}

void ControlGuideLine::MoveNext(float dt) {
  // Tests the guide's own node, not the single lines, so the pattern goes on scrolling while a
  // line is hidden.
  if (!initialized() || !node().active_in_hierarchy()) return;
  auto scroll = [dt](const engine::Node& line, ScrollingLineRenderer& renderer,
                     engine::Vec2& tiling, engine::Vec2& offset) {
    // Repeats grow with the line's length, so a line twice as long shows twice as many dots
    // instead of stretched ones.
    tiling = {kTextureDensity * line.local_scale().x, 0};
    // Wrapping keeps the offset small, so it loses no precision however long the game runs: 0.1
    // less a step of 0.3 becomes 0.8. On a repeating texture a whole unit makes no visible jump.
    offset.x = Wrap01(offset.x - kScrollSpeed * dt);
    renderer.material->texture_scale = tiling;
    renderer.material->texture_offset = offset;
  };
  scroll(*_transform_TouchLine, *_renderer_TouchLine, _tiling_1, _textureOffset_1);
  scroll(*_transform_ShootLine, *_renderer_ShootLine, _tiling_2, _textureOffset_2);
}

}  // namespace zintara
