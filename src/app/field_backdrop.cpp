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
constexpr float kSideMargin = 0.4f;
// The field sits in the upper part of the screen; the space below the
// bottom line holds the launch zone and the controls.
constexpr float kFieldCentreY = 7.0f;
}  // namespace

FieldBackdrop::FieldBackdrop(engine::Engine& engine) : engine_(engine) {
  using engine::Vec3;
  root_ = &engine_.scene().create_child("InGame");
  engine::Node& cam_node = root_->create_child("Camera_InGame");
  cam_node.set_local_position(Vec3{0, kFieldCentreY, -10});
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
  fit_listener_ = engine_.add_late_listener([this] { fit(); });
}

FieldBackdrop::~FieldBackdrop() {
  engine_.remove_listener(fit_listener_);
  engine_.remove_camera(camera_);
  root_->destroy();
}

void FieldBackdrop::fit() {
  float aspect = camera_->aspect(engine_.screen_width(), engine_.screen_height());
  float half_width = kFieldWidth / 2 + kSideMargin;
  // Narrow screens fit the width; wide ones keep the field's full height.
  camera_->orthographic_size = std::max(half_width / std::max(aspect, 0.1f), 12.0f);
}

}  // namespace zintara
