/*
 * Builds the playing field's camera and its bottom and top lines under one scene node, and keeps
 * the camera fitted to the screen. The constructor registers the camera and a late listener with
 * the engine, and the destructor undoes both before it destroys the node.
 */
#include "app/field_backdrop.h"

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/renderers.h"
#include "game/color/color_set.h"

namespace zintara {

namespace {
constexpr float kFieldWidth = 18;
constexpr float kFieldHeight = 18;
constexpr float kLineWidth = 0.1f;
// Screens wider than 3:4 show a centred 9:20 strip.
constexpr float kWideRatio = 0.75f;
constexpr float kStripRatio = 0.45f;
}  // namespace

FieldBackdrop::FieldBackdrop(engine::Engine& engine) : engine_(engine) {
  using engine::Vec3;
  root_ = &engine_.scene().create_child("InGame");
  engine::Node& cam_node = root_->create_child("Camera_InGame");
  cam_node.set_local_position(Vec3{0, kFieldHeight / 2, -10});
  camera_ = &cam_node.add_component<engine::Camera>();
  camera_->root = root_;
  camera_->background = ColorSet::Color_Background();
  engine_.add_camera(camera_);

  auto line = engine::Material::make(ColorSet_Common::Color_TextBlack());
  for (float y : {0.0f, kFieldHeight}) {
    engine::Node& n = root_->create_child(y == 0 ? "Line_Bottom" : "Line_Top");
    n.set_local_position(Vec3{0, y, 0});
    auto& quad = n.add_component<engine::QuadRenderer>();
    quad.size = {kFieldWidth, kLineWidth};
    quad.material = line;
  }
  fit();
  // The listener captures this, so it must be removed before the object goes.
  fit_listener_ = engine_.add_late_listener([this] { fit(); });
}

FieldBackdrop::~FieldBackdrop() {
  engine_.remove_listener(fit_listener_);
  engine_.remove_camera(camera_);
  root_->destroy();
}

void FieldBackdrop::fit() {
  // The field's 18 units fill the width on phones; wider screens get a
  // pillarboxed 9:20 strip of the same width.
  float w = static_cast<float>(engine_.screen_width());
  float h = static_cast<float>(engine_.screen_height());
  float width_ratio = w / h;
  bool wide = width_ratio > kWideRatio;
  float height_ratio = wide ? 20.0f / 9.0f : h / w;
  // The orthographic size is half the visible height: 1080x1920 gives 9 * 1.78 = 16, and a wide
  // screen gets 9 * 20/9 = 20.
  camera_->orthographic_size = kFieldWidth * 0.5f * height_ratio;
  if (wide) {
    float a = width_ratio / kStripRatio;
    // At 1920x1080, a is 1.78 / 0.45 = 3.95, so the strip takes 0.253 of the width (486 pixels)
    // and starts at 0.373.
    camera_->viewport = {(1 - 1 / a) / 2, 0, 1 / a, 1};
  } else {
    camera_->viewport = {0, 0, 1, 1};
  }
}

}  // namespace zintara
