/*
 * Checks how raw input events become one snapshot per frame, and how a text script supplies such
 * events. InputBuilder collects events between calls to build(), and each build() closes a frame,
 * so the number of builds matters as much as the events. One-frame facts such as Began, went_down
 * or back_pressed must be gone from the next snapshot, while a finger or button still down carries
 * over. The InputScript tests parse JSON lines, feed them frame by frame into a real InputBuilder
 * and judge them by the snapshot it builds.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/headless/input_script.h"
#include "engine/input.h"
#include "support/log_capture.h"

namespace zintara::engine {
namespace {

TEST(InputBuilder, FingerGoesThroughItsPhases) {
  InputBuilder b;
  b.finger_down(7, {10, 20});
  auto s = b.build();
  ASSERT_EQ(s.touches.size(), 1u);
  EXPECT_EQ(s.touches[0].phase, TouchPhase::Began);
  EXPECT_EQ(s.touches[0].finger_id, 7);

  // No event came since the last build, yet the finger is still listed: being down is state, Began
  // is not.
  s = b.build();
  EXPECT_EQ(s.touches[0].phase, TouchPhase::Stationary);

  b.finger_move(7, {15, 20});
  s = b.build();
  EXPECT_EQ(s.touches[0].phase, TouchPhase::Moved);
  // The delta is measured from the last position: x went from 10 to 15 and y stayed at 20.
  EXPECT_EQ(s.touches[0].delta, (Vec2{5, 0}));

  b.finger_up(7, {16, 21});
  s = b.build();
  EXPECT_EQ(s.touches[0].phase, TouchPhase::Ended);
  EXPECT_EQ(s.touches[0].position, (Vec2{16, 21}));
  // An ended touch appears in one snapshot, with its final position, and is then dropped.
  EXPECT_TRUE(b.build().touches.empty());
}

// A press and release between two builds must not collapse into one phase. The end is held back
// for the next build, so code that polls once a frame still sees the tap begin.
TEST(InputBuilder, TapInsideOneFrameBeginsThenEnds) {
  InputBuilder b;
  b.finger_down(1, {5, 5});
  b.finger_up(1, {5, 5});
  EXPECT_EQ(b.build().touches.at(0).phase, TouchPhase::Began);
  EXPECT_EQ(b.build().touches.at(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(b.build().touches.empty());
}

TEST(InputBuilder, CancelAllCancelsFingersAndReleasesTheMouse) {
  InputBuilder b;
  b.finger_down(1, {1, 1});
  b.mouse_down({2, 2});
  // Puts the finger's Began and the mouse press into an earlier snapshot, so the next one shows
  // what the cancel did.
  b.build();
  b.cancel_all();
  auto s = b.build();
  EXPECT_EQ(s.touches.at(0).phase, TouchPhase::Canceled);
  EXPECT_TRUE(s.mouse.went_up);
  EXPECT_FALSE(s.mouse.held);
  // Cancelling alone does not count as losing focus, though both cancel the touches.
  EXPECT_FALSE(s.focus_lost);
  EXPECT_TRUE(b.build().touches.empty());
}

TEST(InputBuilder, FocusLostCancelsAndIsReportedOnce) {
  InputBuilder b;
  b.finger_down(1, {1, 1});
  b.build();
  b.focus_lost();
  auto s = b.build();
  EXPECT_TRUE(s.focus_lost);
  EXPECT_EQ(s.touches.at(0).phase, TouchPhase::Canceled);
  EXPECT_FALSE(b.build().focus_lost);
}

TEST(InputBuilder, MouseClickInsideOneFrameShowsDownThenUp) {
  InputBuilder b;
  b.mouse_down({3, 4});
  b.mouse_up({3, 4});
  auto s = b.build();
  EXPECT_TRUE(s.mouse.went_down);
  // The button is already up by now, but the release waits for the next snapshot, so held stays
  // true alongside went_down.
  EXPECT_TRUE(s.mouse.held);
  EXPECT_FALSE(s.mouse.went_up);
  s = b.build();
  EXPECT_TRUE(s.mouse.went_up);
  EXPECT_FALSE(s.mouse.held);
  s = b.build();
  EXPECT_FALSE(s.mouse.went_down || s.mouse.went_up || s.mouse.held);
}

TEST(InputBuilder, BackKeyLastsOneFrame) {
  InputBuilder b;
  b.back_key();
  EXPECT_TRUE(b.build().back_pressed);
  EXPECT_FALSE(b.build().back_pressed);
}

TEST(InputScript, FeedsEventsOnTheirFramesAndSkipsBadLines) {
  // Three of these lines survive: the touch on frame 2, the mouse press on frame 3 and the key on
  // frame 4. Frame 0 is refused, and a field of the wrong JSON type skips its line instead of
  // failing the parse.
  auto script = InputScript::parse(
      "{\"frame\": 2, \"type\": \"touch\", \"phase\": \"began\", \"id\": 3, \"x\": 100, \"y\": "
      "200}\n"
      "not json\n"
      "{\"frame\": 0, \"type\": \"key\", \"key\": \"back\"}\n"
      "{\"frame\": 3, \"type\": \"touch\", \"phase\": \"wiggle\", \"x\": 1, \"y\": 1}\n"
      "{\"frame\": 3, \"type\": 3}\n"
      "{\"frame\": 3, \"type\": \"key\", \"key\": [\"back\"]}\n"
      "{\"frame\": 3, \"type\": \"touch\", \"phase\": null, \"x\": 1, \"y\": 1}\n"
      "{\"frame\": 3, \"type\": \"mouse\", \"phase\": \"down\", \"nx\": 0.5, \"ny\": 0.25}\n"
      "\n"
      "{\"frame\": 4, \"type\": \"key\", \"key\": \"back\"}\n");
  EXPECT_EQ(script.event_count(), 3u);
  EXPECT_EQ(script.last_frame(), 4u);
  InputBuilder b;
  script.feed(1, 1000, 2000, b);
  EXPECT_TRUE(b.build().touches.empty());
  script.feed(2, 1000, 2000, b);
  auto s = b.build();
  ASSERT_EQ(s.touches.size(), 1u);
  EXPECT_EQ(s.touches[0].finger_id, 3);
  EXPECT_EQ(s.touches[0].position, (Vec2{100, 200}));
  script.feed(3, 1000, 2000, b);
  s = b.build();
  EXPECT_TRUE(s.mouse.went_down);
  // nx and ny are fractions of the size passed to feed: 0.5 * 1000 = 500 and 0.25 * 2000 = 500.
  EXPECT_EQ(s.mouse.position, (Vec2{500, 500}));
  script.feed(4, 1000, 2000, b);
  EXPECT_TRUE(b.build().back_pressed);
}

TEST(InputScript, WaitLinesHoldTheirFramesAndBadOnesAreSkipped) {
  testing::LogCapture log;
  auto script = InputScript::parse(
      "{\"frame\": 5, \"type\": \"wait\", \"until\": \"network\", \"frames\": 3}\n"
      "{\"frame\": 6, \"type\": \"wait\", \"until\": \"network\"}\n"
      "{\"frame\": 20, \"type\": \"wait\", \"until\": \"network\"}\n"
      "{\"frame\": 30, \"type\": \"wait\"}\n"
      "{\"frame\": 30, \"type\": \"wait\", \"until\": \"dns\"}\n"
      "{\"frame\": 30, \"type\": \"wait\", \"until\": \"network\", \"frames\": 0}\n"
      "{\"frame\": 30, \"type\": \"wait\", \"until\": \"network\", \"frames\": -2}\n"
      "{\"frame\": 30, \"type\": \"wait\", \"until\": \"network\", \"frames\": \"9\"}\n"
      "{\"frame\": 9999999, \"type\": \"wait\", \"until\": \"network\", \"frames\": 3}\n"
      "{\"frame\": 12, \"type\": \"key\", \"key\": \"back\"}\n");
  // Waits are not counted as events; only the key on frame 12 is.
  EXPECT_EQ(script.event_count(), 1u);
  EXPECT_TRUE(script.has_network_waits());
  std::vector<std::uint64_t> held;
  // The range runs past 30, so a wait wrongly kept from the refused lines would show up here.
  for (std::uint64_t f = 1; f <= 40; ++f)
    if (script.waits_for_network(f)) held.push_back(f);
  EXPECT_EQ(held, (std::vector<std::uint64_t>{5, 6, 7, 20}));
  EXPECT_EQ(script.last_frame(), 20u);  // a run without --frames lasts through its waits
  EXPECT_TRUE(log.contains("line 4: a wait needs")) << log.text();
  EXPECT_TRUE(log.contains("line 6: \"frames\" must be an integer from 1")) << log.text();
  EXPECT_TRUE(log.contains("line 9: the wait reaches past the last frame")) << log.text();
  EXPECT_FALSE(InputScript::parse("").has_network_waits());
}

// A run without a frame count lasts until the script's last frame, so a
// frame past the bound is refused (logged) rather than kept for days.
TEST(InputScript, FramesPastTheBoundAreSkippedWithALine) {
  testing::LogCapture log;
  auto script = InputScript::parse(
      "{\"frame\": 10000000, \"type\": \"key\", \"key\": \"back\"}\n"
      "{\"frame\": 10000001, \"type\": \"key\", \"key\": \"back\"}\n"
      "{\"frame\": 1000000000, \"type\": \"key\", \"key\": \"back\"}\n"
      "{\"frame\": 18446744073709551615, \"type\": \"key\", \"key\": \"back\"}\n");
  // The bound is inclusive: 10000000 is kept and 10000001 is not. The last line holds the largest
  // 64-bit value, which must be refused too and not wrap to a small frame.
  EXPECT_EQ(script.event_count(), 1u);
  EXPECT_EQ(script.last_frame(), kMaxScriptFrame);
  EXPECT_TRUE(log.contains("line 3: frame 1000000000 is past the last frame")) << log.text();
}

}  // namespace
}  // namespace zintara::engine
