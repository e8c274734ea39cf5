// The press rule of the GUI's input pass: which button a touch lands on and
// when a press becomes a click.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/toolkit/ui_panel.h"
#include "ui_scene.h"

namespace zintara::ui {
namespace {

using engine::Touch;
using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;
using testing::UiScene;

// Two buttons side by side, 200 units wide, 300 apart.
class PressRule : public ::testing::Test {
 protected:
  UiScene ui;
  int a_clicks = 0, b_clicks = 0;
  UIButton& a = ui.button({-150, 0, 0}, {200, 200}, &a_clicks);
  UIButton& b = ui.button({150, 0, 0}, {200, 200}, &b_clicks);
};

TEST_F(PressRule, PressAndReleaseOnTheSameButtonClicksOnlyThatButton) {
  struct Case {
    const char* name;
    Vec2 down, up;
    int want_a, want_b;
  };
  // Screen is 1080 × 1920: 1.5 px a unit, so 128 px is about 85 units.
  const Case cases[] = {
      {"tap in the middle", {-150, 0}, {-150, 0}, 1, 0},
      {"small slide inside", {-150, 0}, {-100, 30}, 1, 0},
      {"release on the other button", {-150, 0}, {150, 0}, 0, 0},
      {"release beside it, within the threshold", {-60, 0}, {-20, 0}, 0, 0},
      {"press beside both", {0, 0}, {-150, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    a_clicks = b_clicks = 0;
    ui.tap(c.down, c.up);
    EXPECT_EQ(a_clicks, c.want_a);
    EXPECT_EQ(b_clicks, c.want_b);
    EXPECT_FALSE(a.is_pressed());
    EXPECT_FALSE(b.is_pressed());
  }
}

TEST_F(PressRule, ADragBeyondTheThresholdIsNoClickEvenBackOnTheButton) {
  // Out and back: 100 units is 150 px, more than the 128 px threshold.
  ui.touch(TouchPhase::Began, {-150, 0});
  EXPECT_TRUE(a.is_pressed());
  ui.touch(TouchPhase::Moved, {-150, 100});
  EXPECT_FALSE(a.is_pressed());
  ui.touch(TouchPhase::Moved, {-150, 0});
  ui.touch(TouchPhase::Ended, {-150, 0});
  EXPECT_EQ(a_clicks, 0);

  // Just inside the threshold it still clicks.
  ui.touch(TouchPhase::Began, {-150, -80});
  ui.touch(TouchPhase::Moved, {-150, -80 + ui.units(127)});
  ui.touch(TouchPhase::Ended, {-150, -80});
  EXPECT_EQ(a_clicks, 1);
}

TEST_F(PressRule, SlidingOffReleasesThePressAndSlidingBackPressesAgain) {
  std::vector<bool> states;
  a.add_on_pressed([&states](bool p) { states.push_back(p); });
  ui.root.input().set_touch_click_threshold(1920);
  ui.touch(TouchPhase::Began, {-150, 0});
  ui.touch(TouchPhase::Moved, {-150, 150});  // off the top
  ui.touch(TouchPhase::Moved, {-150, 50});   // back on
  ui.touch(TouchPhase::Ended, {-150, 50});
  EXPECT_EQ(states, (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(a_clicks, 1);
}

TEST_F(PressRule, ThresholdOf1920MakesAnyDragOnTheButtonAClick) {
  int clicks = 0;
  ui.button({0, 0, -1}, {720, 1280}, &clicks);  // a full-screen touch area in front
  ui.touch(TouchPhase::Began, {-300, -500});
  ui.touch(TouchPhase::Moved, {300, 500});
  ui.touch(TouchPhase::Ended, {300, 500});
  EXPECT_EQ(clicks, 0) << "the default threshold takes the drag for a swipe";

  ui.root.input().set_touch_click_threshold(1920);
  ui.touch(TouchPhase::Began, {-300, -500});
  ui.touch(TouchPhase::Moved, {300, 500});
  ui.touch(TouchPhase::Ended, {300, 500});
  EXPECT_EQ(clicks, 1);

  // The mouse has its own threshold, still 128.
  ui.mouse({-300, -500}, true, true, false);
  ui.mouse({300, 500}, false, true, false);
  ui.mouse({300, 500}, false, false, true);
  EXPECT_EQ(clicks, 1);
  ui.root.input().set_mouse_click_threshold(1920);
  ui.mouse({-300, -500}, true, true, false);
  ui.mouse({300, 500}, false, true, false);
  ui.mouse({300, 500}, false, false, true);
  EXPECT_EQ(clicks, 2);
}

TEST_F(PressRule, MouseClicksWhenThereAreNoTouches) {
  ui.mouse({150, 0}, true, true, false);
  EXPECT_TRUE(b.is_pressed());
  ui.mouse({150, 0}, false, false, true);
  EXPECT_EQ(b_clicks, 1);
  // Hovering without a button held.
  ui.mouse({-150, 0}, false, false, false);
  EXPECT_TRUE(a.is_hovered());
  ui.mouse({0, 400}, false, false, false);
  EXPECT_FALSE(a.is_hovered());
}

TEST_F(PressRule, DisabledOrInactiveButtonsTakeNoTouches) {
  int under = 0;
  ui.button({-150, 0, 5}, {200, 200}, &under);  // farther, behind `a`

  a.set_is_enabled(false);
  ui.tap({-150, 0}, {-150, 0});
  EXPECT_EQ(a_clicks, 0);
  EXPECT_EQ(under, 1) << "the touch goes to the button behind";

  a.set_is_enabled(true);
  a.node().set_active(false);
  ui.tap({-150, 0}, {-150, 0});
  EXPECT_EQ(a_clicks, 0);
  EXPECT_EQ(under, 2);

  // Switched off between press and release: let go, no click.
  a.node().set_active(true);
  ui.touch(TouchPhase::Began, {-150, 0});
  EXPECT_TRUE(a.is_pressed());
  a.set_is_enabled(false);
  EXPECT_FALSE(a.is_pressed());
  a.set_is_enabled(true);
  ui.touch(TouchPhase::Ended, {-150, 0});
  EXPECT_EQ(a_clicks, 0);
  EXPECT_EQ(under, 2);
}

TEST_F(PressRule, TheNearerOfTwoOverlappingButtonsWins) {
  int far = 0, near = 0, later = 0;
  ui.button({0, 400, 2}, {200, 200}, &far);
  ui.button({0, 400, 1}, {200, 200}, &near);
  ui.tap({0, 400}, {0, 400});
  EXPECT_EQ(near, 1);
  EXPECT_EQ(far, 0);

  // At equal depth the later one is drawn on top and takes it.
  ui.button({0, 400, 1}, {200, 200}, &later);
  ui.tap({0, 400}, {0, 400});
  EXPECT_EQ(later, 1);
  EXPECT_EQ(near, 1);

  // Depth adds up through the parents.
  engine::Node& front = ui.node({0, 0, -3});
  int child = 0;
  ui.button({0, 400, 0.5f}, {200, 200}, &child, &front);
  ui.tap({0, 400}, {0, 400});
  EXPECT_EQ(child, 1);
}

TEST_F(PressRule, AButtonClippedAwayByItsPanelIsNotHit) {
  engine::Node& list = ui.node({0, -300, 0});
  auto& panel = list.add_component<UIPanel>();
  panel.set_clipping(Clipping::SoftClip);
  panel.set_clip_region({0, 0, 400, 200});
  int inside = 0, half_out = 0, behind = 0;
  ui.button({0, -300, 10}, {720, 1280}, &behind);  // backdrop
  ui.button({0, 0, 0}, {100, 100}, &inside, &list);
  ui.button({0, 120, 0}, {100, 100}, &half_out, &list);  // y 70..170, clip ends at 100

  ui.tap({0, -300}, {0, -300});
  EXPECT_EQ(inside, 1);
  ui.tap({0, -300 + 85}, {0, -300 + 85});  // the visible part
  EXPECT_EQ(half_out, 1);
  ui.tap({0, -300 + 140}, {0, -300 + 140});  // the clipped part
  EXPECT_EQ(half_out, 1);
  EXPECT_EQ(behind, 1);

  // A clip offset moves the window, not the buttons.
  panel.set_clip_offset({0, 120});
  ui.tap({0, -300 + 140}, {0, -300 + 140});
  EXPECT_EQ(half_out, 2);
  ui.tap({0, -300}, {0, -300});
  EXPECT_EQ(inside, 1);
  EXPECT_EQ(behind, 2);
}

TEST_F(PressRule, ReportsTouchesThatBeganOnTheGui) {
  UIInput& in = ui.root.input();
  ui.touch(TouchPhase::Began, {0, 500});  // empty space
  EXPECT_FALSE(in.touch_began_on_ui());
  ui.touch(TouchPhase::Moved, {-150, 0});  // onto a button: began elsewhere
  EXPECT_FALSE(in.touch_began_on_ui());
  ui.touch(TouchPhase::Ended, {-150, 0});
  EXPECT_EQ(a_clicks, 0);

  ui.touch(TouchPhase::Began, {-150, 0});
  EXPECT_TRUE(in.touch_began_on_ui());
  EXPECT_TRUE(in.took_touch_this_frame());
  ui.touch(TouchPhase::Moved, {0, 500});
  EXPECT_TRUE(in.touch_began_on_ui()) << "still the same touch";
  EXPECT_FALSE(in.took_touch_this_frame());
  ui.touch(TouchPhase::Ended, {0, 500});
  EXPECT_TRUE(in.touch_began_on_ui()) << "the release frame still belongs to the GUI";
  ui.idle();
  EXPECT_FALSE(in.touch_began_on_ui());

  // Two fingers: only the one on the button is the GUI's.
  ui.touches(
      {Touch{1, TouchPhase::Began, {150, 0}, {}}, Touch{2, TouchPhase::Began, {0, 500}, {}}});
  EXPECT_TRUE(in.pointer_began_on_ui(1));
  EXPECT_FALSE(in.pointer_began_on_ui(2));
  ui.touches(
      {Touch{1, TouchPhase::Ended, {150, 0}, {}}, Touch{2, TouchPhase::Ended, {0, 500}, {}}});
  EXPECT_EQ(b_clicks, 1);
}

TEST_F(PressRule, AFingerThatVanishesOrIsCancelledDoesNotClick) {
  ui.touch(TouchPhase::Began, {-150, 0});
  ui.idle();  // no longer reported
  EXPECT_FALSE(a.is_pressed());
  ui.touch(TouchPhase::Ended, {-150, 0});
  ui.touch(TouchPhase::Began, {-150, 0});
  ui.touch(TouchPhase::Canceled, {-150, 0});
  EXPECT_EQ(a_clicks, 0);
  ui.touch(TouchPhase::Began, {-150, 0});
  ui.root.input().cancel_all();
  EXPECT_FALSE(a.is_pressed());
  ui.touch(TouchPhase::Ended, {-150, 0});
  EXPECT_EQ(a_clicks, 0);
}

TEST_F(PressRule, HandlersMayReplaceHandlersAndDestroyButtons) {
  // Both lifted in one frame; the first handler destroys the second button.
  std::vector<std::string> log;
  a.set_on_click([&] {
    log.push_back("a");
    b.node().destroy();
  });
  b.set_on_click([&] { log.push_back("b"); });
  ui.touches(
      {Touch{1, TouchPhase::Began, {-150, 0}, {}}, Touch{2, TouchPhase::Began, {150, 0}, {}}});
  ui.touches(
      {Touch{1, TouchPhase::Ended, {-150, 0}, {}}, Touch{2, TouchPhase::Ended, {150, 0}, {}}});
  EXPECT_EQ(log, std::vector<std::string>{"a"});

  // A handler that replaces the list runs once; the new one runs next time.
  a.set_on_click([&] {
    log.push_back("old");
    a.set_on_click([&] { log.push_back("new"); });
  });
  ui.tap({-150, 0}, {-150, 0});
  ui.tap({-150, 0}, {-150, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"a", "old", "new"}));

  // A button destroyed while held is simply gone.
  ui.touch(TouchPhase::Began, {-150, 0});
  a.node().destroy();
  ui.touch(TouchPhase::Moved, {-140, 0});
  ui.touch(TouchPhase::Ended, {-140, 0});
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(PressRule, ThePressedFloorSinksAndComesBack) {
  engine::Node& floor = ui.node({0, 12, 0}, &a.node());
  a.set_press_offset(&floor, {0, -8});
  ui.touch(TouchPhase::Began, {-150, 0});
  EXPECT_EQ(floor.local_position(), (Vec3{0, 4, 0}));
  ui.touch(TouchPhase::Moved, {-150, 150});  // slid off
  EXPECT_EQ(floor.local_position(), (Vec3{0, 12, 0}));
  ui.touch(TouchPhase::Ended, {-150, 150});
  EXPECT_EQ(floor.local_position(), (Vec3{0, 12, 0}));
}

}  // namespace
}  // namespace zintara::ui

namespace zintara::ui {
namespace {

// A tap finds the live buttons of its own root only, and a button counts
// exactly while it is there and enabled.
TEST(HitTest, ATapTouchesOnlyTheLiveEnabledButtonsOfItsRoot) {
  UiScene ui, other;
  int clicks = 0, other_clicks = 0;
  other.button({0, 0, 0}, {200, 200}, &other_clicks);
  struct Step {
    const char* what;
    void (*change)(UiScene&, int*);
    int want;
  };
  const Step steps[] = {
      {"nothing here yet", [](UiScene&, int*) {}, 0},
      {"added",
       [](UiScene& s, int* c) {
         s.button({0, 0, 0}, {200, 200}, c);
       },
       1},
      {"disabled", [](UiScene& s, int*) { s.root.node().child(1)->set_active(false); }, 0},
      {"enabled again", [](UiScene& s, int*) { s.root.node().child(1)->set_active(true); }, 1},
      {"destroyed", [](UiScene& s, int*) { s.root.node().child(1)->destroy(); }, 0},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.what);
    clicks = 0;
    st.change(ui, &clicks);
    ui.tap({0, 0}, {0, 0});
    EXPECT_EQ(clicks, st.want);
  }
  EXPECT_EQ(other_clicks, 0);
}

}  // namespace
}  // namespace zintara::ui
