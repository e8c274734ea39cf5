/*
 * Feeds hand-built input snapshots to the touch recogniser and checks which announcements come
 * out, in what order and with which swipe record. The recogniser is static, so its state and its
 * four handler slots are shared by the whole process; the fixture clears it around each case and
 * installs handlers that append to one list. One call to Touches or Mouse stands for one frame of
 * input. Cases then compare the list of kinds first and look at single entries afterwards.
 */
#include "game/input/touch_input_recognizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input.h"

namespace zintara {
namespace {

using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;

// The swipe pointer leads to a record that keeps changing during the gesture, so state and
// position are copied at the moment of the announcement. Reading them through the pointer later
// would show the final values.
struct Heard {
  std::string kind;
  SwipePtr swipe;
  Swipe::State state;
  Vec3 position;  // the one this announcement set
};

// Listens on all four slots; every case starts from a clear recogniser.
class Recognizer : public ::testing::Test {
 protected:
  void SetUp() override {
    TouchInputRecognizer::Clear();
    // Listening comes after Clear, so the handlers are in place whatever Clear resets.
    Listen();
  }
  void TearDown() override { TouchInputRecognizer::Clear(); }

  void Listen() {
    TouchInputRecognizer::AnnounceTouch_Start = [this](const SwipePtr& s) {
      heard.push_back({"start", s, s->SwipeState, s->StartPosition});
    };
    TouchInputRecognizer::AnnounceTouch_Stay = [this](const SwipePtr& s) {
      heard.push_back({"stay", s, s->SwipeState, s->CurrentPosition});
    };
    TouchInputRecognizer::AnnounceTouch_End = [this](const SwipePtr& s) {
      heard.push_back({"end", s, s->SwipeState, s->EndPosition});
    };
    TouchInputRecognizer::AnnounceTouch_Cancel = [this](const SwipePtr& s) {
      // A cancel sets no position, so the entry holds a default one that no case should compare.
      heard.push_back({"cancel", s, s->SwipeState, {}});
    };
  }

  struct T {
    long long id;
    TouchPhase phase;
    Vec2 at;
  };
  // The mouse part of the snapshot keeps its defaults, so only the touches can cause an
  // announcement.
  static void Touches(std::initializer_list<T> touches) {
    engine::InputSnapshot in;
    for (const T& t : touches) in.touches.push_back({t.id, t.phase, t.at, {}});
    TouchInputRecognizer::Recognize(in);
  }
  // On the frame of a press both down and held are true; on the release frame only up is.
  static void Mouse(bool down, bool held, bool up, Vec2 at) {
    engine::InputSnapshot in;
    in.mouse = {down, held, up, at};
    TouchInputRecognizer::Recognize(in);
  }

  // Joins the kinds with spaces, as in "start stay end", so one comparison checks order and count
  // together. It is empty when nothing was announced.
  std::string Kinds() const {
    std::string s;
    for (const auto& h : heard) s += (s.empty() ? "" : " ") + h.kind;
    return s;
  }

  std::vector<Heard> heard;
};

TEST_F(Recognizer, OneFingerGestureIsAnnouncedOnOneSwipeRecord) {
  Touches({{4, TouchPhase::Began, {100, 200}}});
  Touches({{4, TouchPhase::Moved, {120, 260}}});
  Touches({{4, TouchPhase::Stationary, {120, 260}}});  // resting still reports
  Touches({{4, TouchPhase::Ended, {130, 300}}});

  // An assertion rather than an expectation, because the lines below index into the list.
  ASSERT_EQ(Kinds(), "start stay stay end");
  EXPECT_EQ(heard[0].state, Swipe::State::START);
  EXPECT_EQ(heard[0].position, (Vec3{100, 200, 0}));
  EXPECT_EQ(heard[1].state, Swipe::State::STAY);
  EXPECT_EQ(heard[1].position, (Vec3{120, 260, 0}));
  EXPECT_EQ(heard[3].state, Swipe::State::END);
  EXPECT_EQ(heard[3].position, (Vec3{130, 300, 0}));
  // One record for the whole gesture, keeping every phase.
  for (const auto& h : heard) EXPECT_EQ(h.swipe, heard[0].swipe);
  EXPECT_EQ(heard[0].swipe->StartPosition, (Vec3{100, 200, 0}));
  EXPECT_EQ(heard[0].swipe->EndPosition, (Vec3{130, 300, 0}));
  // An ended gesture leaves no current swipe and a touch index of -1, though handlers can still
  // hold the record.
  EXPECT_EQ(TouchInputRecognizer::currentSwipe(), nullptr);
  EXPECT_EQ(TouchInputRecognizer::touchIndex(), -1);
}

TEST_F(Recognizer, TwoFingerGestureFollowsTheFirstFinger) {
  Touches({{1, TouchPhase::Began, {100, 100}}});
  // The second finger lands (listed first here) and lifts: no new gesture.
  Touches({{2, TouchPhase::Began, {800, 900}}, {1, TouchPhase::Moved, {110, 150}}});
  // The lifted second finger is listed first again; taking the first entry instead of matching the
  // finger would end the gesture at (800, 900).
  Touches({{2, TouchPhase::Ended, {800, 900}}, {1, TouchPhase::Moved, {120, 200}}});
  Touches({{1, TouchPhase::Ended, {125, 210}}});

  ASSERT_EQ(Kinds(), "start stay stay end");
  EXPECT_EQ(heard[1].position, (Vec3{110, 150, 0}));
  EXPECT_EQ(heard[2].position, (Vec3{120, 200, 0}));
  EXPECT_EQ(heard[3].position, (Vec3{125, 210, 0}));
}

// With a single touch in the snapshot its id is not compared, so finger 2 can end the gesture that
// finger 1 began. This keeps a gesture from hanging when its finger disappears.
TEST_F(Recognizer, LoneTouchIsTakenWhateverItsFinger) {
  Touches({{1, TouchPhase::Began, {100, 100}}});
  Touches({{1, TouchPhase::Moved, {100, 140}}, {2, TouchPhase::Began, {500, 500}}});
  // The followed finger vanished without an end; the other one alone is read.
  Touches({{2, TouchPhase::Ended, {520, 540}}});
  ASSERT_EQ(Kinds(), "start stay end");
  EXPECT_EQ(heard[2].position, (Vec3{520, 540, 0}));
}

TEST_F(Recognizer, PausedGestureIsDroppedAndTheNextTouchStartsAnew) {
  Touches({{1, TouchPhase::Began, {100, 100}}});
  Touches({{1, TouchPhase::Moved, {150, 150}}});
  // Pausing drops the gesture silently: the list checked below gains neither an end nor a cancel.
  TouchInputRecognizer::SetPause(true);
  EXPECT_TRUE(TouchInputRecognizer::IsPaused());
  EXPECT_EQ(TouchInputRecognizer::currentSwipe(), nullptr);

  Touches({{1, TouchPhase::Ended, {160, 160}}});  // while paused: nothing
  Touches({{3, TouchPhase::Began, {300, 300}}});
  Mouse(true, true, false, {10, 10});
  EXPECT_EQ(Kinds(), "start stay");

  // Unpausing does not bring the old gesture back. Finger 3 began during the pause, so its later
  // move and end belong to no gesture, and only a new Began starts one.
  TouchInputRecognizer::SetPause(false);
  Touches({{3, TouchPhase::Moved, {310, 310}}});  // already down when unpaused: ignored
  Touches({{3, TouchPhase::Ended, {320, 320}}});
  EXPECT_EQ(Kinds(), "start stay");

  Touches({{5, TouchPhase::Began, {400, 400}}});
  Touches({{5, TouchPhase::Ended, {420, 480}}});
  ASSERT_EQ(Kinds(), "start stay start end");
  EXPECT_NE(heard[2].swipe, heard[0].swipe);
  EXPECT_EQ(heard[3].position, (Vec3{420, 480, 0}));
}

TEST_F(Recognizer, MouseIsReadOnlyWithoutTouches) {
  Mouse(true, true, false, {50, 60});
  Mouse(false, true, false, {70, 80});
  Mouse(false, false, true, {90, 100});
  ASSERT_EQ(Kinds(), "start stay end");
  EXPECT_EQ(heard[0].position, (Vec3{50, 60, 0}));
  EXPECT_EQ(heard[1].position, (Vec3{70, 80, 0}));
  EXPECT_EQ(heard[2].position, (Vec3{90, 100, 0}));

  heard.clear();
  engine::InputSnapshot both;
  // A stationary touch with no gesture announces nothing, so a "start" here could come only from
  // the mouse press below.
  both.touches.push_back({1, TouchPhase::Stationary, {5, 5}, {}});
  both.mouse = {true, true, false, {50, 60}};
  TouchInputRecognizer::Recognize(both);  // a touch is down: the button is not read
  EXPECT_EQ(Kinds(), "");
}

// A second Began makes a new record at once. The first record gets neither end nor cancel, so a
// handler that holds state per gesture must reset it on start.
TEST_F(Recognizer, StartReplacesAGestureInProgressWithoutEndingIt) {
  Touches({{1, TouchPhase::Began, {100, 100}}});
  Touches({{1, TouchPhase::Began, {200, 200}}});
  Touches({{1, TouchPhase::Ended, {210, 210}}});
  ASSERT_EQ(Kinds(), "start start end");
  EXPECT_NE(heard[1].swipe, heard[0].swipe);
  EXPECT_EQ(heard[2].swipe, heard[1].swipe);
}

// Cancel goes out on the same record as the start and clears the gesture, so the Ended that
// follows finds nothing to finish.
TEST_F(Recognizer, CancelledFingerDropsTheGestureWithACancel) {
  Touches({{1, TouchPhase::Began, {100, 100}}});
  Touches({{1, TouchPhase::Canceled, {100, 100}}});
  EXPECT_EQ(TouchInputRecognizer::currentSwipe(), nullptr);
  EXPECT_EQ(TouchInputRecognizer::touchIndex(), -1);
  Touches({{1, TouchPhase::Ended, {100, 100}}});  // no gesture left to end
  EXPECT_EQ(Kinds(), "start cancel");
  EXPECT_EQ(heard[1].swipe, heard[0].swipe);
}

TEST_F(Recognizer, HandlersMayReplaceSlotsFromTheNextAnnouncement) {
  int replaced = 0;
  TouchInputRecognizer::AnnounceTouch_Start = [&](const SwipePtr&) {
    heard.push_back({"start", nullptr, Swipe::State::START, {}});
    // Replace this very slot while it runs, and the stay slot.
    TouchInputRecognizer::AnnounceTouch_Start = nullptr;
    // This handler still uses its captures after emptying its own slot, so the recogniser has to
    // keep the running handler alive until it returns. The new stay handler gets the next move,
    // which is why "stay" is missing from the list and the counter is 1.
    TouchInputRecognizer::AnnounceTouch_Stay = [&](const SwipePtr&) { ++replaced; };
  };
  Touches({{1, TouchPhase::Began, {0, 0}}});
  Touches({{1, TouchPhase::Moved, {0, 10}}});
  Touches({{1, TouchPhase::Ended, {0, 20}}});
  Touches({{2, TouchPhase::Began, {0, 0}}});  // the start slot is empty now
  EXPECT_EQ(Kinds(), "start end");
  EXPECT_EQ(replaced, 1);
}

}  // namespace
}  // namespace zintara
