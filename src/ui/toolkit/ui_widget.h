#pragma once
// The base of drawn widgets: a renderer with its own colour and alpha that
// draws through the panels above it (their alpha, their clip). Widgets draw
// in the engine's order: farther z first, then creation order; the material
// inherited from Renderer is not used.

#include "engine/math.h"
#include "engine/renderers.h"

namespace zintara::ui {

// Widgets with a rectangle an anchor can stretch.
class UISized {
 public:
  virtual ~UISized() = default;
  virtual engine::Vec2 size() const = 0;
  virtual void set_size(engine::Vec2 size) = 0;
};

class UIWidget : public engine::Renderer {
 public:
  const engine::Color& color() const { return color_; }
  void set_color(engine::Color color);
  // Multiplies the colour's own alpha.
  float alpha() const { return alpha_; }
  void set_alpha(float alpha);

 protected:
  // Sets this widget's clip on `out` and gives the colour to draw with;
  // false when nothing would show (transparent, clipped away).
  bool begin_paint(engine::DrawList& out, engine::Color& paint) const;

 private:
  engine::Color color_ = engine::Color::white();
  float alpha_ = 1;
};

}  // namespace zintara::ui
