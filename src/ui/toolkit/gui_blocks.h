#pragma once
// The GUI's building blocks, as the art direction draws them: flat shapes
// with one soft shadow down-right, raised blocks (a frame-coloured "wall"
// under a face-coloured "floor" that sinks onto it when pressed), icons and
// labels. Used by the screens' scene builders.

#include <string>

#include "engine/math.h"
#include "engine/node.h"
#include "engine/renderers.h"
#include "ui/toolkit/icons.h"
#include "ui/toolkit/ui_sprite.h"

namespace zintara::ui {
class UIButton;
class UILabel;
}  // namespace zintara::ui

namespace zintara::gui {

inline constexpr engine::Color kShadowColor{0, 0, 0, 0.16f};
inline constexpr engine::Vec2 kShadowOffset{5, -7};
// How far the floor stands above the wall, and how far a press sinks it.
inline constexpr float kBlockLift = 10;
inline constexpr float kPressSink = 8;
// The wall's rim around the floor: a face of any colour (even the colour of
// the surface under the block) reads as a framed button.
inline constexpr float kBlockRim = 3;

ui::UISprite& Sprite(engine::Node& parent, const char* name, engine::Vec3 pos,
                     ui::SpriteShape shape, engine::Vec2 size, engine::Color color,
                     float radius = 0);
ui::UISprite& IconSprite(engine::Node& parent, const char* name, engine::Vec3 pos, ui::Icon icon,
                         float size, engine::Color color);
ui::UILabel& Label(engine::Node& parent, const char* name, engine::Vec3 pos, float size,
                   engine::Color color, engine::TextAlign align = engine::TextAlign::Center);

struct Block {
  engine::Node* node = nullptr;
  ui::UIButton* button = nullptr;
  ui::UISprite* bg = nullptr;  // the backdrop around the block, if any
  ui::UISprite* wall = nullptr;
  ui::UISprite* floor = nullptr;
};

// A raised block button of `size` (the floor's size) centred on a new node;
// its touch area is at least 88 units each way.
Block RaisedBlock(engine::Node& parent, const char* name, engine::Vec3 pos, engine::Vec2 size,
                  float radius, engine::Color face);
// Adds the rounded backdrop (BG) around a block, `pad` units wider each side.
void AddBackdrop(Block& block, float pad, float radius);

// Shadow on a sprite, in the common direction.
void SetShadow(ui::UISprite& sprite, float strength = 1);

}  // namespace zintara::gui
