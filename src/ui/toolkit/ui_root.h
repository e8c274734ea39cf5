#pragma once
// The GUI's root: a node whose subtree is drawn by its own orthographic
// camera over the play field (higher depth, no clear), on a reference canvas
// of 720 × 1280 interface units.
//
// Scale: by default the whole reference canvas fits the screen, so
// 1 unit = min(width / 720, height / 1280) pixels. On 9:16 and anything
// wider (3:4, 1:1) that is screen height / 1280 and the extra room is width;
// on taller phones (9:19.5, 9:20) it is width / 720 and the extra room is
// height. Fitting by height alone (ScaleMode::FixedHeight) would cut the
// sides of the canvas on tall phones; it is there for screens that want it.
// The canvas is centred on the root's origin; anchors place widgets against
// its edges. With a letter box the canvas of a wide screen is the centred
// strip (scaled by its width), and the camera still covers the whole screen.
//
// Once per frame (attach registers an engine frame listener; register the
// GUI before the application's own frame step so the game reads this
// frame's UI input): re-fit if the screen size changed, run the input pass,
// then advance tweens and scroll views (real time, game time for tweens
// that ask for it).
//
// The advance runs over the components registered with this root (see
// UIAdvancing), in the order a walk of the tree would meet them: parents
// before children, siblings in the order they were added (or moved in), and
// on one node its components in the order they were added. The list is taken
// at the start of the pass: a component that joins during the pass (added,
// enabled) first moves on the next frame; one that is destroyed or disabled
// before its turn is skipped; one disabled and enabled again before its turn
// still moves.
//
//   auto& gui = ui::UIRoot::create(scene);
//   gui.attach(engine);               // camera and frame step
//   ...
//   if (gui.input().touch_began_on_ui()) return;  // the play field ignores it
//   gui.detach();                     // before the engine goes

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/listener_handle.h"
#include "engine/node.h"

namespace zintara::engine {
class Camera;
class Engine;
}  // namespace zintara::engine

namespace zintara::ui {

class UIInput;
class UIAdvancing;

enum class ScaleMode { FitReference, FixedHeight };

class UIRoot : public engine::Component {
 public:
  static constexpr float kReferenceWidth = 720;
  static constexpr float kReferenceHeight = 1280;
  static constexpr int kDefaultCameraDepth = 10;

  // A new root node under `parent` with its camera (a child "Camera_GUI").
  static UIRoot& create(engine::Node& parent, std::string name = "UIRoot");

  UIRoot();
  ~UIRoot() override;

  engine::Camera& camera() const { return *camera_; }
  UIInput& input() { return *input_; }
  const UIInput& input() const { return *input_; }

  ScaleMode scale_mode() const { return scale_mode_; }
  void set_scale_mode(ScaleMode mode);
  // Screens wider than `wide_above` (width / height) lay the canvas out on
  // a centred strip of `strip_ratio`, as a letterboxed play field shows: the
  // GUI then stands on the field, not on the bars. 0 (the default): off.
  void set_letter_box(float wide_above, float strip_ratio);

  // Re-fits the camera and re-applies the anchors when the screen size
  // (or the scale mode) changed; true when it did.
  bool refresh(int screen_w, int screen_h);
  // Applies every anchor below the root now (also inactive ones).
  void apply_anchors();

  int screen_width() const { return screen_w_; }
  int screen_height() const { return screen_h_; }
  float pixels_per_unit() const { return pixels_per_unit_; }
  // Visible canvas in interface units and its corners in the root's space.
  engine::Vec2 canvas_size() const { return canvas_; }
  engine::Vec2 canvas_min() const { return canvas_ * -0.5f; }
  engine::Vec2 canvas_max() const { return canvas_ * 0.5f; }
  // Screen pixels (origin bottom-left) to world units under this camera, and back.
  engine::Vec2 screen_to_world(engine::Vec2 screen) const;
  engine::Vec2 world_to_screen(engine::Vec2 world) const;

  // Tweens and scroll views of the active subtree.
  void advance(float real_dt, float game_dt);
  // How many components are registered for the advance.
  std::size_t advancing_count() const { return advancing_.size(); }

  // Registers the camera and the frame step with the engine.
  void attach(engine::Engine& engine);
  void detach();
  // One frame: refresh, input, advance. The frame listener runs it.
  void MoveNext();

 private:
  void fit();
  friend class UIAdvancing;
  void join_advancing(UIAdvancing& a);
  void leave_advancing(UIAdvancing& a);
  void sort_advancing();

  engine::Camera* camera_ = nullptr;
  std::unique_ptr<UIInput> input_;
  engine::Engine* engine_ = nullptr;
  engine::ListenerHandle listener_;
  ScaleMode scale_mode_ = ScaleMode::FitReference;
  float wide_above_ = 0, strip_ratio_ = 0;
  int screen_w_ = 0, screen_h_ = 0;
  float pixels_per_unit_ = 1;
  engine::Vec2 canvas_{kReferenceWidth, kReferenceHeight};
  bool warned_screen_ = false;
  std::vector<UIAdvancing*> advancing_;  // in tree order once sorted
  bool advancing_sorted_ = true;
  std::vector<std::uint64_t> pass_;  // reused each frame for its capacity
};

}  // namespace zintara::ui
