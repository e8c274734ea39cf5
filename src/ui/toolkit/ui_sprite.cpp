/*
 * Draws a widget as one of several shapes by handing its settings to engine renderers that it owns
 * privately. On each draw the base class first resolves colour and clip and may call the whole
 * draw off; then the shape goes out once for a visible shadow and once for itself. Both passes run
 * through the same routine and differ only in transform and colour. The renderers share one
 * material, which is rewritten before every pass.
 */
#include "ui/toolkit/ui_sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/draw_list.h"
#include "engine/material.h"
#include "ui/toolkit/value_checks.h"

namespace zintara::ui {

using engine::Color;
using engine::Vec2;

// The engine's shape renderers, used as drawing routines (they are never
// attached to a node); one material carries the colour of each call.
struct UISprite::Shapes {
  engine::MaterialPtr paint = engine::Material::make();
  engine::QuadRenderer quad;
  engine::RoundedBoxRenderer box;
  engine::DiscRenderer disc;
  engine::RingRenderer ring;
  engine::SpriteRenderer sprite;
  Shapes() {
    // All five point at the same material, so setting the colour or texture once reaches whichever
    // renderer emits next.
    quad.material = box.material = disc.material = ring.material = sprite.material = paint;
  }
};

namespace {

// Icon textures come in steps of 16 texels so a pulsing icon reuses a few.
int icon_pixels(float on_screen) {
  // Rounds up to the next multiple of 16: 50 pixels give ceil(3.125) = 4 steps, so 64. Sizes below
  // 1 count as 1 and end at 16, and nothing exceeds 512.
  int px = static_cast<int>(std::ceil(std::max(on_screen, 1.0f) / 16.0f)) * 16;
  return std::clamp(px, 16, 512);
}

}  // namespace

UISprite::UISprite() : shapes_(std::make_unique<Shapes>()) {}
// Defined here because the unique_ptr needs the complete Shapes type to delete it, and the header
// only declares it.
UISprite::~UISprite() = default;

void UISprite::set_size(Vec2 size) {
  // A size that isn't finite keeps the current one; negative sides become 0.
  size_ = checks::non_negative(checks::finite(size, size_, "sprite size"), "sprite size");
}

void UISprite::set_corner_radius(float radius) {
  corner_radius_ = checks::non_negative(radius, 0, "sprite corner radius");
}

void UISprite::set_ring_thickness(float thickness) {
  ring_thickness_ = checks::non_negative(thickness, 0, "ring thickness");
}

void UISprite::set_texture(engine::TexturePtr texture) {
  texture_ = std::move(texture);
  // The shape changes even for a null texture, so the sprite then draws nothing instead of falling
  // back to its earlier shape.
  shape_ = SpriteShape::Texture;
}

void UISprite::set_icon(ui::Icon icon) {
  icon_ = icon;
  shape_ = SpriteShape::Icon;
}

void UISprite::set_shadow_offset(Vec2 offset) {
  shadow_offset_ = checks::finite(offset, {}, "sprite shadow offset");
}

void UISprite::emit_shape(engine::DrawList& out, const engine::Affine2& world, Color color) const {
  Shapes& s = *shapes_;
  s.paint->color = color;
  // The material still holds the texture of the last picture or icon drawn, which would otherwise
  // show on a plain shape.
  s.paint->texture = nullptr;
  float shorter = std::min(size_.x, size_.y);
  switch (shape_) {
    case SpriteShape::Rect:
      s.quad.size = size_;
      s.quad.emit(out, world);
      break;
    case SpriteShape::RoundedRect:
      s.box.size = size_;
      s.box.corner_radius = corner_radius_;
      s.box.emit(out, world);
      break;
    case SpriteShape::Circle:
      s.disc.radius = shorter * 0.5f;
      s.disc.emit(out, world);
      break;
    case SpriteShape::Ring:
      s.ring.radius = shorter * 0.5f;
      s.ring.thickness = ring_thickness_;
      s.ring.emit(out, world);
      break;
    case SpriteShape::Texture:
      if (!texture_) return;
      s.paint->texture = texture_;
      s.sprite.size = size_;
      s.sprite.emit(out, world);
      break;
    case SpriteShape::Icon: {
      Vec2 scale = world.scale();
      // The larger side in screen pixels picks the resolution, so an icon stretched along one axis
      // has enough texels for that axis.
      float on_screen = std::max(size_.x * scale.x, size_.y * scale.y) * out.pixels_per_unit();
      s.paint->texture = icon_texture(icon_, icon_pixels(on_screen));
      s.sprite.size = size_;
      s.sprite.emit(out, world);
      break;
    }
  }
}

void UISprite::emit(engine::DrawList& out, const engine::Affine2& world) const {
  Color paint;
  if (!begin_paint(out, paint)) return;
  if (shadow_color_.a > 0) {
    // The shadow fades with the widget: a shadow alpha of 0.5 under a paint alpha of 0.4 draws at
    // 0.2.
    Color shadow = shadow_color_.with_alpha(shadow_color_.a * paint.a);
    engine::Affine2 moved = world;
    // The offset is local, so it is taken through the world transform first; the shadow then turns
    // and scales with the sprite.
    Vec2 d = world.apply_vector(shadow_offset_);
    moved.tx += d.x;
    moved.ty += d.y;
    emit_shape(out, moved, shadow);
  }
  emit_shape(out, world, paint);
}

}  // namespace zintara::ui
