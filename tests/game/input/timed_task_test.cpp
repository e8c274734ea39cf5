/*
 * Checks the frame-driven timers, the number formatting helpers and the slotted integer. For the
 * timers, a TimerRun holds a clock and records what the callbacks report, while its run loop
 * advances the clock and then steps the task. The first step of a timer happens at elapsed zero
 * and reports nothing; each later step reports elapsed time over duration, and the end callback
 * comes once after the final report. The formatting and integer tests are tables of inputs, with
 * rounding, sign and INT_MIN among the edge cases.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>
#include <vector>

#include "engine/task.h"
#include "engine/time.h"
#include "game/input/string_util.h"
#include "game/input/time_thread.h"
#include "game/input/wrapped_int.h"

namespace zintara {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Drives a timer the way the engine does: start a frame on the clock, then
// step the task (with a dt the timer must ignore).
struct TimerRun {
  // The task reads this clock at each step, so the TimerRun has to outlive the task.
  engine::Time time;
  std::vector<float> fractions;
  int ends = 0;
  // Stays at -1 until the end callback runs, which tells "never ended" apart from "ended with no
  // reports".
  int reports_at_end = -1;

  // The returned callback captures this object by pointer, so a TimerRun must not be moved or
  // copied while its task is alive.
  TimerProgress progress() {
    return [this](float f) { fractions.push_back(f); };
  }
  TimerEnd end() {
    return [this] {
      ++ends;
      // The number of reports so far is frozen here; if it equals the final size, no progress came
      // after the end.
      reports_at_end = static_cast<int>(fractions.size());
    };
  }
  // Frames until the task ends (or `limit` frames).
  int run(engine::Task& task, int limit, bool started = false) {
    // Counts only steps that follow a clock advance, so the initial step at elapsed zero is not
    // included.
    int frames = 0;
    bool running = started || task.step(123.0f);  // first step: elapsed 0
    while (running && frames < limit) {
      time.begin_frame(kFrame);
      ++frames;
      // A timer that counted this dt would finish a one-second run on the first pass.
      running = task.step(7.0f);
    }
    return frames;
  }
};

TEST(TimeThread, OneSecondAtSixtyFramesReportsEachFrameThenEndsOnce) {
  TimerRun r;
  engine::Task task = TimeThread(r.time, 1.0f, r.progress(), r.end());
  EXPECT_TRUE(task.step(0));
  EXPECT_TRUE(r.fractions.empty());  // no report on the first step

  // The first step was taken above, so run must not take it again before the clock moves.
  r.run(task, 1000, /*started=*/true);
  EXPECT_TRUE(task.done());
  ASSERT_GE(r.fractions.size(), 60u);
  ASSERT_LE(r.fractions.size(), 61u);  // 60 float frame times may sum just below 1
  for (std::size_t i = 0; i < r.fractions.size(); ++i)
    EXPECT_NEAR(r.fractions[i], static_cast<float>(i + 1) / 60.0f, 1e-4f) << i;
  EXPECT_GE(r.fractions.back(), 1.0f);
  // Only the last report may reach 1; an earlier one would mean the timer ran on past its
  // duration.
  for (std::size_t i = 0; i + 1 < r.fractions.size(); ++i) EXPECT_LT(r.fractions[i], 1.0f);
  EXPECT_EQ(r.ends, 1);
  EXPECT_EQ(r.reports_at_end, static_cast<int>(r.fractions.size()));  // after the last report

  // Stepping a finished task stays false and must not call the end callback again.
  EXPECT_FALSE(task.step(kFrame));
  EXPECT_EQ(r.ends, 1);
}

// Two frames give 0.0333 s against 0.025 s, so the second fraction is 1.333; a receiver that needs
// at most 1 has to clamp it itself.
TEST(TimeThread, FractionIsNotClampedWhenTheLastFrameOvershoots) {
  TimerRun r;
  engine::Task task = TimeThread(r.time, 0.025f, r.progress(), r.end());
  r.run(task, 10);
  ASSERT_EQ(r.fractions.size(), 2u);
  EXPECT_NEAR(r.fractions[1], 2 * kFrame / 0.025f, 1e-5f);  // 1.333…
  EXPECT_EQ(r.ends, 1);
}

// After 30 frames the real timer is at 0.5 for either scale. The game timer is at 0.625 with scale
// 1.25, and with scale 0 it keeps reporting 0 without ending.
TEST(TimeThread, CountsScaledGameTimeAndRealTimeThreadDoesNot) {
  for (float scale : {0.0f, 1.25f}) {
    TimerRun game, real;
    game.time.set_time_scale(scale);
    real.time.set_time_scale(scale);
    engine::Task g = TimeThread(game.time, 1.0f, game.progress(), game.end());
    engine::Task rt = RealTimeThread(real.time, 1.0f, real.progress(), real.end());
    game.run(g, 30);
    real.run(rt, 30);

    ASSERT_EQ(real.fractions.size(), 30u);
    EXPECT_NEAR(real.fractions.back(), 0.5f, 1e-4f) << scale;
    if (scale == 0.0f) {
      ASSERT_EQ(game.fractions.size(), 30u);
      for (float f : game.fractions) EXPECT_EQ(f, 0.0f);  // paused: no growth
      EXPECT_EQ(game.ends, 0);
      EXPECT_FALSE(g.done());
    } else {
      EXPECT_NEAR(game.fractions.back(), 0.5f * scale, 1e-4f);
    }
  }
}

TEST(TimeThread, NonPositiveDurationEndsInTheFirstStepWithoutProgress) {
  // NaN is listed because every ordered comparison with it is false, so a plain "duration <= 0"
  // check would let it through.
  for (float duration : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    for (bool real : {false, true}) {
      TimerRun r;
      engine::Task task = real ? RealTimeThread(r.time, duration, r.progress(), r.end())
                               : TimeThread(r.time, duration, r.progress(), r.end());
      EXPECT_FALSE(task.step(0)) << duration;
      EXPECT_TRUE(r.fractions.empty()) << duration;
      EXPECT_EQ(r.ends, 1) << duration;
    }
  }
}

TEST(TimeThread, CallbacksAreOptional) {
  engine::Time time;
  // Two equal frames add up to exactly this duration, so the task ends on the second frame without
  // a rounding allowance.
  engine::Task task = TimeThread(time, 2 * kFrame, nullptr, nullptr);
  EXPECT_TRUE(task.step(0));
  time.begin_frame(kFrame);
  EXPECT_TRUE(task.step(kFrame));
  time.begin_frame(kFrame);
  EXPECT_FALSE(task.step(kFrame));
}

// Halves round away from zero (0.125 to 0.13, -2.5 to -3), a negative that rounds to zero loses
// its sign, and a negative cipher acts as 0.
TEST(StringUtil, SetCipher) {
  struct Case {
    float number;
    int cipher;
    const char* text;
  } cases[] = {
      {3.14159f, 2, "3.14"},  {3.14159f, 0, "3"},  {2.0f, 3, "2.000"},   {0.125f, 2, "0.13"},
      {2.5f, 0, "3"},         {-2.5f, 0, "-3"},    {9.999f, 2, "10.00"}, {-1.5f, 1, "-1.5"},
      {-0.001f, 2, "0.00"},   {1.005f, 2, "1.00"},  // stored just below 1.005
      {1234.5f, 1, "1234.5"}, {3.14159f, -2, "3"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StringUtil::SetCipher(c.number, c.cipher), c.text) << c.number << ", " << c.cipher;
  // Decimals are capped at 99: "1." is two characters and 99 digits follow.
  EXPECT_EQ(StringUtil::SetCipher(1.0f, 500).size(), 2u + 99u);
}

// The six-digit rows catch a comma put before a full leading group, as in "-,100,000". INT_MIN is
// there because its magnitude does not fit in an int.
TEST(StringUtil, SetThousandComma) {
  struct Case {
    int number;
    const char* text;
  } cases[] = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {1000, "1,000"},
      {100000, "100,000"},
      {1234567, "1,234,567"},
      {-1234, "-1,234"},
      {-999, "-999"},
      {-100000, "-100,000"},
      {INT_MAX, "2,147,483,647"},
      {INT_MIN, "-2,147,483,648"},
  };
  for (const auto& c : cases) EXPECT_EQ(StringUtil::SetThousandComma(c.number), c.text);
}

TEST(Wrapped_Int, RoundTripsEveryKindOfValue) {
  for (int slots : {1, 2, 10}) {
    Wrapped_Int w(slots);
    EXPECT_EQ(w.Value(), 0);
    for (int v : {0, 1, -1, 42, -42, 123456789, INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1}) {
      w.set_Value(v);
      EXPECT_EQ(w.Value(), v) << slots << " slots";
      EXPECT_EQ(w.Value(), v) << "reading does not change it";
    }
    w.Reset();
    EXPECT_EQ(w.Value(), 0);
  }
}

TEST(Wrapped_Int, AddWrapsLikeATwosComplementInt) {
  Wrapped_Int w(10);
  w.Add(5);
  w.Add(7);
  EXPECT_EQ(w.Value(), 12);
  w.Add(-20);
  EXPECT_EQ(w.Value(), -8);

  w.set_Value(INT_MAX);
  w.Add(1);
  EXPECT_EQ(w.Value(), INT_MIN);
  w.Add(-1);
  EXPECT_EQ(w.Value(), INT_MAX);
  // INT_MIN twice is -2^32, which is 0 modulo 2^32.
  w.set_Value(INT_MIN);
  w.Add(INT_MIN);
  EXPECT_EQ(w.Value(), 0);

  // A copy is independent of its original.
  Wrapped_Int copy = w;
  // The original is 0 here, so 3 in the copy and 0 in the original shows that they share no
  // storage.
  copy.Add(3);
  EXPECT_EQ(copy.Value(), 3);
  EXPECT_EQ(w.Value(), 0);
}

TEST(Wrapped_Int, BadSlotCountsFallBackToASafeCount) {
  EXPECT_EQ(Wrapped_Int(0).slot_count(), 1);
  EXPECT_EQ(Wrapped_Int(-5).slot_count(), 1);
  EXPECT_EQ(Wrapped_Int(1 << 30).slot_count(), Wrapped_Int::kMaxSlots);
  // A count of 0 becomes one slot, and one slot is enough to hold a value.
  Wrapped_Int w(0);
  w.set_Value(-77);
  EXPECT_EQ(w.Value(), -77);
}

}  // namespace
}  // namespace zintara
