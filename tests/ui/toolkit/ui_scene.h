#pragma once
// A GUI root on its own node, fitted to a screen, with helpers that feed it
// one frame of touches or mouse at positions given in interface units.

#include <vector>

#include "engine/input.h"
#include "engine/node.h"
#include "ui/toolkit/ui_button.h"
#include "ui/toolkit/ui_input.h"
#include "ui/toolkit/ui_root.h"

namespace zintara::ui::testing {

class UiScene {
 public:
  explicit UiScene(int w = 1080, int h = 1920) : w_(w), h_(h) { root.refresh(w, h); }

  engine::Node holder{"Holder"};
  UIRoot& root = UIRoot::create(holder);

  engine::Node& node(engine::Vec3 pos, engine::Node* parent = nullptr) {
    engine::Node& n = (parent ? *parent : root.node()).create_child();
    n.set_local_position(pos);
    return n;
  }
  // A button counting its clicks in `clicks`.
  UIButton& button(engine::Vec3 pos, engine::Vec2 size, int* clicks = nullptr,
                   engine::Node* parent = nullptr) {
    auto& b = node(pos, parent).add_component<UIButton>();
    b.set_size(size);
    if (clicks) b.set_on_click([clicks] { ++*clicks; });
    return b;
  }

  engine::Vec2 px(engine::Vec2 ui) const { return root.world_to_screen(ui); }

  // One frame with the given touches (positions in interface units).
  void touches(std::vector<engine::Touch> list) {
    engine::InputSnapshot s;
    for (auto& t : list) t.position = px(t.position);
    s.touches = std::move(list);
    root.input().process(s, w_, h_);
  }
  void touch(engine::TouchPhase phase, engine::Vec2 ui, long long id = 0) {
    touches({engine::Touch{id, phase, ui, {}}});
  }
  // A whole tap: down, then up, one frame each, moving in between.
  void tap(engine::Vec2 down, engine::Vec2 up) {
    touch(engine::TouchPhase::Began, down);
    touch(engine::TouchPhase::Ended, up);
  }
  void idle() { root.input().process({}, w_, h_); }
  // One frame of the mouse (interface units).
  void mouse(engine::Vec2 ui, bool down, bool held, bool up) {
    engine::InputSnapshot s;
    s.mouse = {down, held, up, px(ui)};
    root.input().process(s, w_, h_);
  }
  // Interface units a screen distance of `pixels` spans.
  float units(float pixels) const { return pixels / root.pixels_per_unit(); }

 private:
  int w_, h_;
};

}  // namespace zintara::ui::testing
