#pragma once
// A panel groups the widgets below it: its alpha multiplies theirs, and with
// clipping on, nothing of them is drawn (or touched) outside its clip
// rectangle. With softness, widgets fade out over that many units inside
// each edge instead of being cut.
//
// The clip region is given in the panel's local units as a centre and a
// size; the clip offset moves it (a scroll view or a sliding drawer moves
// the offset, not the region):
//
//   auto& panel = node.add_component<ui::UIPanel>();
//   panel.set_clipping(ui::Clipping::SoftClip);
//   panel.set_clip_region({0, 0, 180, 600});   // x, y (centre), width, height
//   panel.set_clip_offset({0, -300});
//   panel.set_clip_softness({0, 40});
//
// Nested clipping panels intersect; the softness is the innermost one's.

#include "engine/draw_list.h"
#include "engine/node.h"

namespace zintara::ui {

enum class Clipping { None, SoftClip };

struct ClipRegion {
  float x = 0, y = 0;           // centre, local units
  float width = 0, height = 0;  // local units
  bool operator==(const ClipRegion&) const = default;
};

class UIPanel : public engine::Component {
 public:
  float alpha() const { return alpha_; }
  void set_alpha(float alpha);

  Clipping clipping() const { return clipping_; }
  void set_clipping(Clipping clipping) { clipping_ = clipping; }
  bool clips() const { return clipping_ != Clipping::None; }

  const ClipRegion& clip_region() const { return region_; }
  void set_clip_region(ClipRegion region);
  engine::Vec2 clip_offset() const { return offset_; }
  void set_clip_offset(engine::Vec2 offset);
  engine::Vec2 clip_softness() const { return softness_; }
  void set_clip_softness(engine::Vec2 softness);

  // The clip rectangle (offset applied) in world units, with the softness
  // scaled alike. Panels are not rotated; a rotated one clips to its bounds.
  engine::ClipRect world_clip_rect() const;

 private:
  float alpha_ = 1;
  Clipping clipping_ = Clipping::None;
  ClipRegion region_;
  engine::Vec2 offset_{};
  engine::Vec2 softness_{};
};

// What the panels above a node (and on it) make of it.
struct PanelState {
  float alpha = 1;       // product of the panels' alphas
  bool clipped = false;  // some panel above clips
  engine::ClipRect clip;
  // Whether anything of a widget there can show.
  bool visible() const { return alpha > 0 && !(clipped && clip.empty()); }
  // Whether a world point is inside every clip (touches ignore softness).
  bool admits(engine::Vec2 world) const { return !clipped || clip.contains(world); }
};

PanelState resolve_panels(const engine::Node& node);

}  // namespace zintara::ui
