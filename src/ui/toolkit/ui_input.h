#pragma once
// The GUI's input pass, once per frame (the GUI root runs it): reads the
// frame's touches, or the left mouse button when there are none, hit-tests
// the touchable buttons under the GUI camera from nearest to farthest
// (nearest = smaller z, then the later created, as drawn on top), and drives
// press, release and click. Buttons clipped away by their panels are not hit.
//
// The click rule: a click is a press and a release on the same button, the
// pointer never having moved farther from where it pressed than the click
// threshold (pixels; the mouse and touches have their own). Sliding off the
// button lets it go up; sliding back presses it again; releasing elsewhere
// does nothing. A press that lands in a scroll view (on a button inside it,
// or on its clip area) also drags the scroll view.
//
// The play field may see the same touches (both receive input); it asks
// touch_began_on_ui() and decides.

#include <cstdint>
#include <vector>

#include "engine/input.h"
#include "engine/math.h"

namespace zintara::engine {
class AudioDevice;
class AudioVoice;
}  // namespace zintara::engine

namespace zintara::ui {

class UIRoot;
class UIButton;
class UIScrollView;

class UIInput {
 public:
  static constexpr float kDefaultClickThreshold = 128;
  static constexpr long long kMousePointer = -1;

  explicit UIInput(UIRoot& root);
  ~UIInput();
  UIInput(const UIInput&) = delete;
  UIInput& operator=(const UIInput&) = delete;

  void process(const engine::InputSnapshot& input, int screen_w, int screen_h);

  float mouse_click_threshold() const { return mouse_threshold_; }
  void set_mouse_click_threshold(float pixels);
  float touch_click_threshold() const { return touch_threshold_; }
  void set_touch_click_threshold(float pixels);

  // Whether a pointer that is down this frame (or was let go this frame)
  // began on a button or a scroll view.
  bool touch_began_on_ui() const;
  bool pointer_began_on_ui(long long pointer) const;
  // Whether a pointer went down on the GUI in this very frame.
  bool took_touch_this_frame() const { return took_this_frame_; }

  // The nearest touchable button at a screen position; null if none.
  UIButton* hit_test(engine::Vec2 screen) const;

  // Lets every press go without clicks; held pointers are ignored until
  // they are lifted.
  void cancel_all();
  // Where click ticks play; null: silent.
  void set_audio(engine::AudioDevice* device);

 private:
  struct Pointer {
    long long id = 0;
    bool mouse = false;
    engine::Vec2 start, last;
    std::uint64_t button = 0;            // handle of the pressed button, 0: none
    std::uint64_t button_off_count = 0;  // the button's off count when pressed
    std::uint64_t scroll = 0;            // handle of the dragged scroll view
    bool click_cancelled = false;
    bool began_on_ui = false;
    bool finished = false;  // let go this frame; removed on the next
    bool seen = false;      // reported this frame
  };

  Pointer* find(long long id);
  void began(long long id, bool mouse, engine::Vec2 pos);
  void moved(Pointer& p, engine::Vec2 pos);
  void ended(Pointer& p, engine::Vec2 pos, bool canceled);
  void update_hover(engine::Vec2 pos, bool hovering);
  UIScrollView* scroll_view_for(const UIButton* button, engine::Vec2 world) const;
  void play_tick();

  UIRoot& root_;
  std::vector<Pointer> pointers_;
  std::vector<std::uint64_t> clicks_;
  std::uint64_t hovered_ = 0;
  // Where the hover was last tested: a mouse that has not moved keeps it.
  bool hover_tested_ = false;
  engine::Vec2 hover_at_{};
  float mouse_threshold_ = kDefaultClickThreshold;
  float touch_threshold_ = kDefaultClickThreshold;
  bool took_this_frame_ = false;
  engine::AudioDevice* audio_ = nullptr;
  engine::AudioVoice* tick_voice_ = nullptr;  // lives as long as the device's mixer
};

}  // namespace zintara::ui
