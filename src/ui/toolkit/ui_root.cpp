/*
 * Lays a reference canvas out on the screen and runs the GUI's frame. Once attached, the frame
 * listener calls MoveNext(), which refreshes the size, runs the input pass and then advances the
 * registered components. fit() derives the scale, canvas size and camera height that the anchors
 * and the coordinate conversions depend on, so each change to its inputs is followed by
 * apply_anchors(). Components register through join_advancing() and are sorted into tree order
 * only when a pass next needs it.
 */
#include "ui/toolkit/ui_root.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"
#include "ui/toolkit/ui_advancing.h"
#include "ui/toolkit/ui_anchor.h"
#include "ui/toolkit/ui_input.h"

namespace zintara::ui {

using engine::Vec2;

UIRoot& UIRoot::create(engine::Node& parent, std::string name) {
  engine::Node& node = parent.create_child(std::move(name));
  UIRoot& root = node.add_component<UIRoot>();
  engine::Node& cam = node.create_child("Camera_GUI");
  cam.set_local_position(engine::Vec3{0, 0, -10});
  root.camera_ = &cam.add_component<engine::Camera>();
  root.camera_->root = &node;
  root.camera_->clear_color = false;
  root.camera_->depth = kDefaultCameraDepth;
  root.camera_->background = engine::Color::clear();
  // Needs camera_ to be set, and gives the reference layout, half height 640, until a real screen
  // size arrives.
  root.fit();
  return root;
}

UIRoot::UIRoot() : input_(std::make_unique<UIInput>(*this)) {}

UIRoot::~UIRoot() {
  detach();
  // Components that outlive the root must not keep a pointer to it.
  for (UIAdvancing* a : advancing_) a->root_ = nullptr;
}

void UIRoot::set_scale_mode(ScaleMode mode) {
  if (mode == scale_mode_) return;
  scale_mode_ = mode;
  fit();
  apply_anchors();
}

void UIRoot::set_letter_box(float wide_above, float strip_ratio) {
  // One unusable value turns the whole letter box off, because fit() needs both numbers together.
  const bool ok = std::isfinite(wide_above) && std::isfinite(strip_ratio) && strip_ratio >= 0;
  if (!ok) spdlog::warn("===== ui: letter box {} / {} is not usable; off", wide_above, strip_ratio);
  wide_above_ = ok ? wide_above : 0;
  strip_ratio_ = ok ? strip_ratio : 0;
  fit();
  apply_anchors();
}

bool UIRoot::refresh(int screen_w, int screen_h) {
  if (screen_w <= 0 || screen_h <= 0) {
    // A screen without area can be reported frame after frame, so the warning is given only once
    // per root.
    if (!warned_screen_)
      spdlog::warn("===== ui: screen {}x{} has no area; keeping the {}x{} layout", screen_w,
                   screen_h, screen_w_, screen_h_);
    warned_screen_ = true;
    return false;
  }
  if (screen_w == screen_w_ && screen_h == screen_h_) return false;
  screen_w_ = screen_w;
  screen_h_ = screen_h;
  fit();
  apply_anchors();
  return true;
}

void UIRoot::fit() {
  if (screen_w_ <= 0 || screen_h_ <= 0) {  // not refreshed yet: the reference screen
    canvas_ = {kReferenceWidth, kReferenceHeight};
    pixels_per_unit_ = 1;
  } else {
    float w = static_cast<float>(screen_w_), h = static_cast<float>(screen_h_);
    // The strip never exceeds the real width. With wide_above 1 and strip_ratio 0.75, a 1600 by
    // 1200 screen is laid out 900 wide; the scale is min(1.25, 0.9375) and the canvas 960 by 1280
    // units.
    if (strip_ratio_ > 0 && w / h > wide_above_) w = std::min(w, h * strip_ratio_);
    float by_height = h / kReferenceHeight;
    // The smaller scale keeps both reference sides on screen: 1080 by 2400 gives min(1.5, 1.875) =
    // 1.5 and a canvas of 720 by 1600.
    pixels_per_unit_ = scale_mode_ == ScaleMode::FixedHeight
                           ? by_height
                           : std::min(w / kReferenceWidth, by_height);
    canvas_ = {w / pixels_per_unit_, h / pixels_per_unit_};
  }
  if (camera_) camera_->orthographic_size = canvas_.y * 0.5f;  // the canvas spans the height
}

void UIRoot::apply_anchors() {
  std::vector<UIAnchor*> anchors;
  node().get_components_in_children(anchors);
  for (UIAnchor* a : anchors) a->apply(*this);
}

Vec2 UIRoot::screen_to_world(Vec2 screen) const {
  // Before the first refresh the size is 0 by 0, so at least one pixel each way is passed on.
  return camera_->screen_to_world(screen, std::max(screen_w_, 1), std::max(screen_h_, 1));
}

Vec2 UIRoot::world_to_screen(Vec2 world) const {
  return camera_->world_to_screen(world, std::max(screen_w_, 1), std::max(screen_h_, 1));
}

void UIRoot::advance(float real_dt, float game_dt) {
  if (!advancing_sorted_) sort_advancing();
  // Taken first: a tween's callback may add, move or destroy others.
  // The buffer is borrowed, so a pass started from inside one still works.
  std::vector<std::uint64_t> handles;
  // Leaves pass_ empty while this pass runs; a nested pass then fills a buffer of its own and
  // cannot overwrite these handles.
  handles.swap(pass_);
  handles.clear();
  for (const UIAdvancing* a : advancing_) handles.push_back(a->advancing_handle());
  for (std::uint64_t h : handles) {
    UIAdvancing* a = LiveRegistry<UIAdvancing>::find(h);
    if (!a || !a->self_ || !a->self_->node().active_in_hierarchy()) continue;
    a->ui_advance(real_dt, game_dt);
  }
  // Hands the larger buffer back, whether it is this one or one left by a nested pass.
  if (handles.capacity() > pass_.capacity()) handles.swap(pass_);
}

void UIRoot::join_advancing(UIAdvancing& a) {
  // Joining again under the same root only asks for a new sort, so a component is not listed
  // twice. One coming from another root must leave that one first, as this adds to the new list
  // alone.
  advancing_sorted_ = false;  // new, or moved inside this root
  if (a.root_ == this) return;
  a.root_ = this;
  advancing_.push_back(&a);
}

void UIRoot::leave_advancing(UIAdvancing& a) {
  a.root_ = nullptr;
  std::erase(advancing_, &a);  // the others keep their order
}

namespace {

// Where a component stands in a walk of the tree: one plus the child index of
// each node from the top down, then 0 and the component's index on its node,
// so a node's own components sort ahead of its children's.
void tree_key(const engine::Component& c, std::vector<std::size_t>& key) {
  // Built from the bottom up and reversed at the end. Component 2 on the first child of the top
  // node's fourth child pushes 2, 0, 1, 4 and yields 4, 1, 0, 2. Child steps start at one, so the
  // 0 puts a node's own components before anything deeper.
  key.clear();
  const auto& comps = c.node().components();
  for (std::size_t i = 0; i < comps.size(); ++i)
    if (comps[i].get() == &c) key.push_back(i);
  key.push_back(0);
  for (const engine::Node* n = &c.node(); n->parent(); n = n->parent()) {
    const auto& siblings = n->parent()->children();
    for (std::size_t i = 0; i < siblings.size(); ++i)
      if (siblings[i].get() == n) key.push_back(i + 1);
  }
  std::reverse(key.begin(), key.end());
}

}  // namespace

void UIRoot::sort_advancing() {
  std::vector<std::pair<std::vector<std::size_t>, UIAdvancing*>> keyed;
  keyed.reserve(advancing_.size());
  for (UIAdvancing* a : advancing_) {
    keyed.emplace_back(std::vector<std::size_t>{}, a);
    tree_key(*a->self_, keyed.back().first);
  }
  // Keys compare element by element from the top of the tree; each was built once above, as
  // finding it means searching every sibling list on the way up.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  for (std::size_t i = 0; i < keyed.size(); ++i) advancing_[i] = keyed[i].second;
  advancing_sorted_ = true;
}

void UIRoot::attach(engine::Engine& engine) {
  // Attaching again, even to the same engine, first undoes the old registration, so there is one
  // camera entry and one listener.
  detach();
  engine_ = &engine;
  engine.add_camera(camera_);
  input_->set_audio(&engine.audio());
  listener_ = engine.add_frame_listener([this] { MoveNext(); });
  // Lays the GUI out at once rather than on the first frame.
  refresh(engine.screen_width(), engine.screen_height());
}

void UIRoot::detach() {
  if (!engine_) return;
  // The listener captures this root, so it has to go before the root does; the destructor relies
  // on this call.
  listener_.reset();
  engine_->remove_camera(camera_);
  input_->set_audio(nullptr);
  engine_ = nullptr;
}

void UIRoot::MoveNext() {
  if (!engine_) return;
  // The size is settled first so that the input pass hit-tests against the layout of this frame.
  refresh(engine_->screen_width(), engine_->screen_height());
  input_->process(engine_->input(), screen_w_, screen_h_);
  const engine::Time& t = engine_->time();
  advance(t.unscaled_delta(), t.delta());
}

}  // namespace zintara::ui
