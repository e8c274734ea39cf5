#pragma once
// Orthographic camera on a node: looks along +z at its node's world x, y and
// draws the active subtree of `root`. Screen positions are pixels, origin at
// the bottom-left, y up.

#include "engine/math.h"
#include "engine/node.h"

namespace zintara::engine {

struct Rect {
  float x = 0, y = 0, width = 1, height = 1;
};

class Camera : public Component {
 public:
  float orthographic_size = 5;  // half of the visible height, world units
  Color background = Color::black();
  bool clear_color = true;  // false: draw over what earlier cameras drew
  Rect viewport{};          // normalised, bottom-left origin
  int depth = 0;            // cameras draw in ascending depth
  Node* root = nullptr;     // what this camera draws; null: nothing
  // 0 shows colours unchanged, 1 fully grey (BT.601 luma).
  float luminosity_amount = 0;

  // Pixel rectangle of the viewport on a screen of the given size.
  Rect pixel_rect(int screen_w, int screen_h) const;
  float aspect(int screen_w, int screen_h) const;
  // World units to pixels for the given screen.
  float pixels_per_unit(int screen_w, int screen_h) const;
  Vec2 world_to_screen(Vec2 world, int screen_w, int screen_h) const;
  Vec2 screen_to_world(Vec2 screen, int screen_w, int screen_h) const;
  // The map world_to_screen applies, for transforming many points at once.
  Affine2 world_to_screen_matrix(int screen_w, int screen_h) const;
  // Applies the greyscale contract to one colour.
  Color filter(Color c) const;
};

}  // namespace zintara::engine
