/*
 * Turns one frame's touches or mouse state into presses, hovers, scroll drags and clicks on the
 * widgets under a root. process() keeps a record for each pointer from press to release: began()
 * picks its button and scroll view, moved() drags and may drop the press, and ended() queues a
 * click. Widgets are remembered by handle and looked up again at each use, because they may be
 * destroyed while a finger rests on them. Queued clicks run after the pointer work, so their
 * handlers are free to change the tree.
 */
#include "ui/toolkit/ui_input.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/audio.h"
#include "ui/toolkit/ui_button.h"
#include "ui/toolkit/ui_panel.h"
#include "ui/toolkit/ui_root.h"
#include "ui/toolkit/ui_scroll_view.h"
#include "ui/toolkit/ui_sound.h"
#include "ui/toolkit/value_checks.h"

namespace zintara::ui {

using engine::TouchPhase;
using engine::Vec2;

namespace {

// Nearer first: smaller z, then the later created (drawn on top).
bool nearer(const engine::Node& a, const engine::Node& b) {
  // Buttons on one node compare equal here, false both ways round, so hit_test() needs its own
  // tie-break.
  float za = a.world_z(), zb = b.world_z();
  if (za != zb) return za < zb;
  return a.serial() > b.serial();
}

}  // namespace

UIInput::UIInput(UIRoot& root) : root_(root) {}
UIInput::~UIInput() = default;

void UIInput::set_mouse_click_threshold(float pixels) {
  mouse_threshold_ = checks::non_negative(pixels, kDefaultClickThreshold, "mouse click threshold");
}

void UIInput::set_touch_click_threshold(float pixels) {
  touch_threshold_ = checks::non_negative(pixels, kDefaultClickThreshold, "touch click threshold");
}

void UIInput::set_audio(engine::AudioDevice* device) {
  // The voice belongs to the old device's mixer, so a change of device forgets it and play_tick()
  // makes a new one on demand.
  if (device != audio_) tick_voice_ = nullptr;
  audio_ = device;
}

// Records let go in the last pass are still in the list, so the answer stays true for the frame of
// the release.
bool UIInput::touch_began_on_ui() const {
  return std::any_of(pointers_.begin(), pointers_.end(),
                     [](const Pointer& p) { return p.began_on_ui; });
}

bool UIInput::pointer_began_on_ui(long long pointer) const {
  return std::any_of(pointers_.begin(), pointers_.end(),
                     [pointer](const Pointer& p) { return p.id == pointer && p.began_on_ui; });
}

// Skips finished records: after a repeated press the list can hold a finished and a live record
// under one id.
UIInput::Pointer* UIInput::find(long long id) {
  for (Pointer& p : pointers_)
    if (p.id == id && !p.finished) return &p;
  return nullptr;
}

UIButton* UIInput::hit_test(Vec2 screen) const {
  // Before the first refresh the root has no screen size, so no position can hit anything.
  if (root_.screen_width() <= 0 || root_.screen_height() <= 0) return nullptr;
  Vec2 world = root_.screen_to_world(screen);
  // Over the live buttons rather than the tree: only those under this root count.
  const engine::Node* root = &root_.node();
  UIButton* best = nullptr;
  std::uint64_t best_id = 0;
  LiveRegistry<UIButton>::for_each([&](std::uint64_t id, UIButton* b) {
    if (!b->touchable() || !b->contains(world)) return;
    // Climbs from the button's node to this root; running off the top means the button belongs to
    // another tree.
    const engine::Node* n = &b->node();
    while (n && n != root) n = n->parent();
    if (!n || !resolve_panels(b->node()).admits(world)) return;
    // Equal nodes: the button added first, as a walk of the tree finds it.
    if (!best || nearer(b->node(), best->node()) || (&b->node() == &best->node() && id < best_id)) {
      best = b;
      best_id = id;
    }
  });
  return best;
}

UIScrollView* UIInput::scroll_view_for(const UIButton* button, Vec2 world) const {
  if (button) {
    // A pressed button drags only the closest scroll view on its own node or above it. With none
    // there the answer is null, even if some other scroll view lies under the point.
    for (const engine::Node* n = &button->node(); n; n = n->parent())
      if (auto* s = n->get_component<UIScrollView>()) return s;
    return nullptr;
  }
  std::vector<UIScrollView*> views;
  root_.node().get_components_in_children(views);
  UIScrollView* best = nullptr;
  for (UIScrollView* s : views) {
    if (!s->node().active_in_hierarchy()) continue;
    const UIPanel* panel = s->node().get_component<UIPanel>();
    // The view's own clip area is tested directly because resolve_panels() passes over a panel
    // whose clipping is off.
    if (!panel || !panel->world_clip_rect().contains(world)) continue;
    if (!resolve_panels(s->node()).admits(world)) continue;
    if (!best || nearer(s->node(), best->node())) best = s;
  }
  return best;
}

void UIInput::process(const engine::InputSnapshot& input, int screen_w, int screen_h) {
  // Finished records go now rather than at release, which gives the game one frame to ask where
  // the pointer began.
  std::erase_if(pointers_, [](const Pointer& p) { return p.finished; });
  took_this_frame_ = false;
  clicks_.clear();
  // Without a screen area the pass stops after this tidying: held pointers stay as they are and
  // are picked up when a size returns.
  if (screen_w <= 0 || screen_h <= 0) return;
  for (Pointer& p : pointers_) p.seen = false;

  if (!input.touches.empty()) {
    // Fingers do not hover, so any hover left by the mouse ends as soon as touches arrive.
    update_hover({}, false);
    for (const engine::Touch& t : input.touches) {
      if (t.phase == TouchPhase::Began) {
        began(t.finger_id, false, t.position);
        continue;
      }
      Pointer* p = find(t.finger_id);
      if (!p) continue;  // began before a cancel, or never seen: not ours
      p->seen = true;
      if (t.phase == TouchPhase::Ended)
        ended(*p, t.position, false);
      else if (t.phase == TouchPhase::Canceled)
        ended(*p, t.position, true);
      else
        moved(*p, t.position);
    }
  } else {
    const engine::MouseState& m = input.mouse;
    if (m.went_down) {
      began(kMousePointer, true, m.position);
    } else if (Pointer* p = find(kMousePointer)) {
      p->seen = true;
      if (m.went_up)
        ended(*p, m.position, false);
      else if (m.held)
        moved(*p, m.position);
      else
        ended(*p, m.position, true);  // released without an edge (focus lost)
    }
    // Hover is tested only while the mouse button is idle; a press, hold or release frame clears
    // it.
    update_hover(m.position, !m.held && !m.went_down && !m.went_up);
  }
  // Fingers the snapshot no longer reports (and a mouse press while
  // fingers came) are let go without a click.
  for (Pointer& p : pointers_)
    if (!p.seen && !p.finished) ended(p, p.last, true);

  // Handlers run last, when the pass no longer holds any pointer to the
  // tree; each may destroy or disable buttons that would click after it.
  std::vector<std::uint64_t> clicks = std::move(clicks_);
  // A moved-from vector has no promised contents, so it is emptied before handlers run.
  clicks_.clear();
  for (std::uint64_t h : clicks) {
    // The handle is resolved again for each click, since the handler before it may have destroyed
    // or disabled this button.
    UIButton* b = UIButton::find(h);
    if (!b || !b->touchable()) continue;
    // The tick comes first because click() may destroy the button, which is not read afterwards.
    if (b->click_sound()) play_tick();
    b->click();
  }
}

void UIInput::began(long long id, bool mouse, Vec2 pos) {
  // A second press under an id still held lets the old one go without a click, so its scroll view
  // gets end_drag() before the new begin_drag().
  if (Pointer* old = find(id)) ended(*old, old->last, true);
  Pointer p;
  p.id = id;
  p.mouse = mouse;
  p.start = p.last = pos;
  p.seen = true;
  UIButton* button = hit_test(pos);
  if (button) {
    p.button = button->handle();
    // Remembered so that moved() can tell a button that went off and came back during the press
    // from one that stayed on throughout.
    p.button_off_count = button->off_count();
    button->set_pressed(true);
  }
  if (UIScrollView* scroll = scroll_view_for(button, root_.screen_to_world(pos))) {
    p.scroll = scroll->handle();
    scroll->begin_drag();
  }
  p.began_on_ui = button || p.scroll;
  took_this_frame_ = took_this_frame_ || p.began_on_ui;
  pointers_.push_back(p);
}

void UIInput::moved(Pointer& p, Vec2 pos) {
  float threshold = p.mouse ? mouse_threshold_ : touch_threshold_;
  // Once set, this stays set for the whole press, so coming back does not restore the click. With
  // a threshold of 128, a press at (100, 100) survives a move to (100, 228) but not one to (100,
  // 229).
  if (!p.click_cancelled && Vec2::distance(pos, p.start) > threshold) p.click_cancelled = true;
  if (UIScrollView* scroll = UIScrollView::find(p.scroll)) {
    // Only the step since the last position is sent, in world units, so the steps add up to the
    // whole movement. This must come before p.last is overwritten.
    float dy = root_.screen_to_world(pos).y - root_.screen_to_world(p.last).y;
    scroll->drag(dy);
  }
  p.last = pos;
  UIButton* b = UIButton::find(p.button);
  if (!b) {
    p.button = 0;
    return;
  }
  if (!b->touchable() || p.click_cancelled || b->off_count() != p.button_off_count) {
    b->set_pressed(false);  // a drag, or the button went away: no longer a press
    p.button = 0;
    return;
  }
  // Sliding off only lifts the button; p.button is kept, so a later move back onto it presses it
  // again.
  b->set_pressed(hit_test(pos) == b);
}

void UIInput::ended(Pointer& p, Vec2 pos, bool canceled) {
  if (!canceled) moved(p, pos);  // the last stretch counts towards the drag
  // moved() has dropped the button if the press no longer counts.
  if (UIButton* b = UIButton::find(p.button)) {
    // The release point is hit-tested afresh, so a button now covered by a nearer one gets no
    // click.
    bool over = !canceled && hit_test(pos) == b;
    b->set_pressed(false);
    if (over) clicks_.push_back(p.button);
  }
  if (UIScrollView* scroll = UIScrollView::find(p.scroll)) scroll->end_drag();
  // Clearing the handles and marking the record finished makes find() pass it over, while
  // began_on_ui stays readable until the next pass.
  p.button = p.scroll = 0;
  p.finished = true;
}

void UIInput::update_hover(Vec2 pos, bool hovering) {
  // Forgetting the tested position forces a fresh hit test when hovering resumes, even at the same
  // spot.
  if (!hovering) {
    hover_tested_ = false;
  } else if (hover_tested_ && pos.x == hover_at_.x && pos.y == hover_at_.y) {
    // A mouse that rests keeps its hover; a button that goes away unhovers itself.
    if (UIButton::find(hovered_) || hovered_ == 0) return;
  } else {
    hover_tested_ = true;
    hover_at_ = pos;
  }
  UIButton* now = hovering ? hit_test(pos) : nullptr;
  std::uint64_t handle = now ? now->handle() : 0;
  if (handle == hovered_) return;
  // The old button is unhovered before the new one is hovered, so two are not lit at once by this
  // pass.
  if (UIButton* old = UIButton::find(hovered_)) old->set_hovered(false);
  hovered_ = handle;
  if (now) now->set_hovered(true);
}

// The finished records make later moves and releases of the same pointers find nothing, so they
// are ignored until a new press. Clearing began_on_ui also makes touch_began_on_ui() false at
// once.
void UIInput::cancel_all() {
  for (Pointer& p : pointers_)
    if (!p.finished) ended(p, p.last, true);
  for (Pointer& p : pointers_) p.began_on_ui = false;
  update_hover({}, false);
}

void UIInput::play_tick() {
  // Written as a negated comparison so that a NaN volume is silent too.
  if (!audio_ || !(sound_volume() > 0)) return;
  engine::AudioMixer& mixer = audio_->mixer();
  // One voice is created on first use and then reused for every tick on this device.
  if (!tick_voice_) tick_voice_ = &mixer.create_voice();
  tick_voice_->set_clip(click_tick(mixer.sample_rate()));
  tick_voice_->set_volume(sound_volume());
  tick_voice_->play();
}

}  // namespace zintara::ui
