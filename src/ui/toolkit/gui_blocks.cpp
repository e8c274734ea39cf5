/*
 * Builds the sprites, labels and raised buttons of the screens as child nodes under a given
 * parent. The helpers return references or pointers to components that live on those nodes.
 * RaisedBlock composes its parts from Sprite, and AddBackdrop extends a finished block, so it
 * needs the floor that RaisedBlock created.
 */
#include "ui/toolkit/gui_blocks.h"

#include <algorithm>

#include "game/color/color_set.h"
#include "ui/toolkit/ui_button.h"
#include "ui/toolkit/ui_label.h"

namespace zintara::gui {

using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float kMinTouch = 88;
}

// The position is local to the parent, while the size belongs to the sprite, so children added to
// its node are not scaled by it.
ui::UISprite& Sprite(engine::Node& parent, const char* name, Vec3 pos, ui::SpriteShape shape,
                     Vec2 size, engine::Color color, float radius) {
  engine::Node& n = parent.create_child(name);
  n.set_local_position(pos);
  auto& s = n.add_component<ui::UISprite>();
  s.set_shape(shape);
  s.set_size(size);
  s.set_color(color);
  s.set_corner_radius(radius);
  return s;
}

ui::UISprite& IconSprite(engine::Node& parent, const char* name, Vec3 pos, ui::Icon icon,
                         float size, engine::Color color) {
  auto& s = Sprite(parent, name, pos, ui::SpriteShape::Icon, {size, size}, color);
  s.set_icon(icon);
  return s;
}

ui::UILabel& Label(engine::Node& parent, const char* name, Vec3 pos, float size,
                   engine::Color color, engine::TextAlign align) {
  engine::Node& n = parent.create_child(name);
  n.set_local_position(pos);
  auto& l = n.add_component<ui::UILabel>();
  l.set_font_size(size);
  l.set_color(color);
  l.set_alignment(align);
  return l;
}

// Strength scales only the alpha: 0.5 turns 0.16 into 0.08 and leaves the offset as it is.
void SetShadow(ui::UISprite& sprite, float strength) {
  sprite.set_shadow_color(kShadowColor.with_alpha(kShadowColor.a * strength));
  sprite.set_shadow_offset(kShadowOffset);
}

// A 200 by 100 floor gets a 206 by 116 wall and a 200 by 110 touch area. Raised by 5, the floor
// leaves 3 units of wall above it and 13 below.
Block RaisedBlock(engine::Node& parent, const char* name, Vec3 pos, Vec2 size, float radius,
                  engine::Color face) {
  Block b;
  engine::Node& n = parent.create_child(name);
  n.set_local_position(pos);
  b.node = &n;
  b.button = &n.add_component<ui::UIButton>();
  b.button->set_size({std::max(size.x, kMinTouch), std::max(size.y + kBlockLift, kMinTouch)});
  // The wall spans from the rim above the floor to the lip below it.
  b.wall = &Sprite(n, "Wall", {0, 0, 0.2f}, ui::SpriteShape::RoundedRect,
                   {size.x + 2 * kBlockRim, size.y + kBlockLift + 2 * kBlockRim},
                   ColorSet::Color_ButtonFrame(), radius + kBlockRim);
  b.floor = &Sprite(n, "Floor", {0, kBlockLift / 2, 0.1f}, ui::SpriteShape::RoundedRect, size, face,
                    radius);
  // Only the floor moves. It sinks 8 of the 13 units below it, so 5 units of wall still show while
  // pressed.
  b.button->set_press_offset(&b.floor->node(), {0, -kPressSink});
  return b;
}

// Measured from the floor: 200 by 100 with a pad of 10 gives 226 by 136, which is 10 units beyond
// the wall on each side.
void AddBackdrop(Block& block, float pad, float radius) {
  Vec2 size = block.floor->size();
  block.bg = &Sprite(*block.node, "BG", {0, 0, 0.3f}, ui::SpriteShape::RoundedRect,
                     {size.x + 2 * (pad + kBlockRim), size.y + kBlockLift + 2 * (pad + kBlockRim)},
                     engine::Color::white(), radius + kBlockRim);
  SetShadow(*block.bg);
}

}  // namespace zintara::gui
