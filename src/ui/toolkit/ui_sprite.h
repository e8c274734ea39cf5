#pragma once
// A flat shape or a picture: rectangle, rounded rectangle, circle, ring, a
// texture, or one of the code-drawn icons (rasterised at about its size on
// screen, so it stays crisp as it scales). An optional shadow is the same
// shape drawn first, offset and in its own colour.
//
//   auto& floor = node.add_component<ui::UISprite>();
//   floor.set_shape(ui::SpriteShape::RoundedRect);
//   floor.set_size({120, 120});
//   floor.set_corner_radius(24);
//   floor.set_color(ColorSet::Color_ButtonBase());

#include <memory>

#include "engine/texture.h"
#include "ui/toolkit/icons.h"
#include "ui/toolkit/ui_widget.h"

namespace zintara::ui {

enum class SpriteShape { Rect, RoundedRect, Circle, Ring, Texture, Icon };

class UISprite : public UIWidget, public UISized {
 public:
  UISprite();
  ~UISprite() override;

  SpriteShape shape() const { return shape_; }
  void set_shape(SpriteShape shape) { shape_ = shape; }
  engine::Vec2 size() const override { return size_; }
  void set_size(engine::Vec2 size) override;
  // Rounded rectangles; clamped to half the shorter side when drawn.
  float corner_radius() const { return corner_radius_; }
  void set_corner_radius(float radius);
  // Rings: line width towards the centre. Circles and rings use the shorter side.
  float ring_thickness() const { return ring_thickness_; }
  void set_ring_thickness(float thickness);
  // Textures: the picture over the whole size (null draws nothing).
  const engine::TexturePtr& texture() const { return texture_; }
  void set_texture(engine::TexturePtr texture);
  // Icons: sets the shape to Icon as well.
  ui::Icon icon() const { return icon_; }
  void set_icon(ui::Icon icon);

  // Shadow: drawn first at the offset (local units); alpha 0 turns it off.
  engine::Vec2 shadow_offset() const { return shadow_offset_; }
  void set_shadow_offset(engine::Vec2 offset);
  const engine::Color& shadow_color() const { return shadow_color_; }
  void set_shadow_color(engine::Color color) { shadow_color_ = color; }

  void emit(engine::DrawList& out, const engine::Affine2& world) const override;

 private:
  struct Shapes;
  void emit_shape(engine::DrawList& out, const engine::Affine2& world, engine::Color color) const;

  SpriteShape shape_ = SpriteShape::Rect;
  engine::Vec2 size_{100, 100};
  float corner_radius_ = 16;
  float ring_thickness_ = 8;
  engine::TexturePtr texture_;
  ui::Icon icon_ = ui::Icon::QuestionMark;
  engine::Vec2 shadow_offset_{};
  engine::Color shadow_color_ = engine::Color::clear();
  std::unique_ptr<Shapes> shapes_;  // the engine renderers it draws with
};

}  // namespace zintara::ui
