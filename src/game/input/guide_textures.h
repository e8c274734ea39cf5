#pragma once
// The aim guide's pictures, drawn in code as white with alpha so the
// materials tint them: a row pattern for the scrolling lines (one round dot
// per repeat) and the arrow head (a triangle pointing up, its base on the
// picture's bottom edge) and its shaft (a band with soft long edges).
// Made once, shared.

#include "engine/texture.h"

namespace zintara {

class GuideTextures {
 public:
  GuideTextures() = delete;

  // One repeat of the dotted line: a dot centred in a 5:3 cell, so that
  // with one repeat per 0.4 units of a 0.24-wide line the dot is round.
  static const engine::TexturePtr& DottedLine();
  static constexpr float kDottedLineAspect = 5.0f / 3.0f;  // length / width of one repeat
  static const engine::TexturePtr& ArrowHead();
  // A band with soft long edges for the arrow's shaft: full across the
  // middle, ramping to clear at the top and bottom rows.
  static const engine::TexturePtr& SoftStrip();

  // The pictures themselves (for tests and other looks).
  static engine::Image MakeDottedLine(int width, int height, float dot_diameter);
  static engine::Image MakeArrowHead(int size);
  static engine::Image MakeSoftStrip(int width, int height);
};

}  // namespace zintara
