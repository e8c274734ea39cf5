/*
 * Drives the engine with a fake backend whose frame time is fixed, so the number of steps and
 * calls in each frame can be stated exactly. One group of tests covers the order of phases and how
 * scaled time turns into fixed steps, including the cap after a stall. The rest covers who is
 * called and for how long: tasks, end-of-frame waits and listeners, which stay hooked while their
 * handle lives. Handles are also dropped during a pass, during engine teardown and after the
 * engine is gone.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "fake_backend.h"

namespace zintara::engine {
namespace {

using testing::FakeBackend;

struct Loop {
  // Declared before the engine because the backend inside it keeps a pointer to this vector; in
  // this order the log is built first and destroyed last.
  std::vector<std::string> log;
  Engine engine;
  explicit Loop(float dt = 1.0f / 60.0f) : engine(make(dt, &log), 1) {}
  static std::unique_ptr<Backend> make(float dt, std::vector<std::string>* log) {
    auto b = std::make_unique<FakeBackend>();
    b->dt = dt;
    b->log = log;
    return b;
  }
};

TEST(EngineLoop, RunsThePhasesInFrameOrder) {
  Loop loop;
  Engine& e = loop.engine;
  auto& log = loop.log;
  e.time().set_time_scale(2.0f);  // two fixed steps a frame
  auto fixed = e.add_fixed_listener([&] { log.push_back("fixed"); });
  e.set_physics_step([&](float dt) {
    EXPECT_FLOAT_EQ(dt, Time::kFixedDelta);
    log.push_back("physics");
  });
  auto frame = e.add_frame_listener([&] { log.push_back("frame"); });
  // The log is passed as a parameter, not captured: the closure is a temporary that dies at the
  // end of this statement, while the coroutine goes on running and keeps its own copy of the
  // parameter reference.
  e.frame_tasks().add([](std::vector<std::string>& l) -> Task {
    for (;;) {
      l.push_back("task");
      co_await next_step();
    }
  }(log));
  auto late = e.add_late_listener([&] {
    log.push_back("late");
    // Queued during the late phase, yet expected after "render" and before the backend's "end".
    e.at_end_of_frame([&] { log.push_back("wait"); });
  });
  e.run_frame();
  std::vector<std::string> want{"poll", "fixed", "physics", "fixed", "physics", "frame",
                                "task", "late",  "render",  "wait",  "end"};
  EXPECT_EQ(log, want);
}

TEST(EngineLoop, FixedStepsPerFrameFollowTheTimeScale) {
  struct Case {
    float scale;
    int frames;
    std::uint64_t steps;
  };
  // Steps are frames × scale when a frame lasts one fixed step: 60 × 1.25 = 75, and 4 × 1.25 = 5,
  // the shortest run at that scale that leaves no remainder.
  for (Case c : {Case{0.0f, 60, 0}, Case{1.0f, 60, 60}, Case{1.25f, 60, 75}, Case{1.25f, 4, 5}}) {
    Loop loop;
    loop.engine.time().set_time_scale(c.scale);
    int fixed = 0;
    auto listener = loop.engine.add_fixed_listener([&] { ++fixed; });
    loop.engine.run(c.frames);
    EXPECT_EQ(static_cast<std::uint64_t>(fixed), c.steps) << "scale " << c.scale;
    EXPECT_EQ(loop.engine.time().fixed_step_count(), c.steps);
  }
}

TEST(EngineLoop, AtOnePointTwoFiveTheStepsComeOneOneOneTwo) {
  Loop loop;
  loop.engine.time().set_time_scale(1.25f);
  int fixed = 0;
  auto listener = loop.engine.add_fixed_listener([&] { ++fixed; });
  std::vector<int> per_frame;
  for (int i = 0; i < 8; ++i) {
    int before = fixed;
    loop.engine.run_frame();
    per_frame.push_back(fixed - before);
  }
  // Each frame brings 1.25 steps of time and the unused part carries over: 0.25, 0.5, 0.75, then
  // 0.75 + 1.25 = 2 whole steps, and the pattern starts again.
  EXPECT_EQ(per_frame, (std::vector<int>{1, 1, 1, 2, 1, 1, 1, 2}));
}

TEST(EngineLoop, AStallIsCappedAndDoesNotSpiral) {
  Loop loop(5.0f);  // one five-second frame
  int fixed = 0;
  auto listener = loop.engine.add_fixed_listener([&] { ++fixed; });
  loop.engine.run_frame();
  EXPECT_EQ(fixed, Time::kMaxFixedStepsPerFrame);
  loop.engine.run_frame();  // the dropped time does not come back
  // The second frame also lasts five seconds, so it may use up to a full cap of its own; more than
  // that would mean time from the first had been kept.
  EXPECT_LE(fixed, 2 * Time::kMaxFixedStepsPerFrame);
}

TEST(EngineLoop, GameTasksFreezeAtScaleZeroRealTasksDoNot) {
  Loop loop;
  loop.engine.time().set_time_scale(0);
  float game = 0, real = 0;
  auto count = [](float& total) -> Task {
    for (;;) total += co_await next_step();
  };
  loop.engine.frame_tasks().add(count(game));
  loop.engine.real_time_tasks().add(count(real));
  // One frame more than a second's worth: the first only starts the task and takes it to its first
  // co_await, so 60 deltas of 1/60 are added.
  loop.engine.run(61);
  EXPECT_FLOAT_EQ(game, 0.0f);
  EXPECT_NEAR(real, 1.0f, 1e-4);
}

TEST(EngineLoop, ListenersAddedOrRemovedDuringAPassTakeEffectNextPass) {
  Loop loop;
  Engine& e = loop.engine;
  int a = 0, b = 0;
  // Kept outside the callback because a listener lasts only as long as its handle; a local one
  // would unhook b as soon as the callback returned.
  ListenerHandle handle_b;
  auto handle_a = e.add_frame_listener([&] {
    ++a;
    if (a == 1) handle_b = e.add_frame_listener([&] { ++b; });
    if (a == 3) handle_b.reset();
  });
  e.run(4);
  EXPECT_EQ(a, 4);
  EXPECT_EQ(b, 1);  // added in frame 1 (runs from 2), removed in frame 3 before it ran
}

TEST(EngineLoop, EndOfFrameWaitsRunOnce) {
  Loop loop;
  int n = 0;
  loop.engine.at_end_of_frame([&] { ++n; });
  loop.engine.run(3);
  EXPECT_EQ(n, 1);
}

}  // namespace
}  // namespace zintara::engine

namespace zintara::engine {
namespace {

// A component that holds its listener, as per-frame helpers do.
struct Hooked : Component {
  // Unhooks when the component is destroyed, which here happens while the engine is being torn
  // down.
  ListenerHandle listener;
};

TEST(EngineLoop, SceneComponentsMayUnhookWhileTheEngineGoes) {
  auto engine = std::make_unique<Engine>(std::make_unique<testing::FakeBackend>(), 1);
  auto& c = engine->scene().create_child("helper").add_component<Hooked>();
  c.listener = engine->add_frame_listener([] {});
  engine->run_frame();
  engine.reset();  // must not touch freed lists (the sanitizer build checks it)
  SUCCEED();
}

TEST(EngineLoop, AHandleOutlivingItsEngineIsEmpty) {
  auto engine = std::make_unique<Engine>(std::make_unique<testing::FakeBackend>(), 1);
  int calls = 0;
  ListenerHandle handle = engine->add_late_listener([&] { ++calls; });
  engine->run_frame();
  engine.reset();
  EXPECT_FALSE(handle.attached());
  handle.reset();  // nothing left to touch
  EXPECT_EQ(calls, 1);
}

// Each phase: a handle moved keeps its listener, one reset from inside its
// own call stops at once, and dropping the handle stops it.
TEST(EngineLoop, HandlesOwnTheirListenersInEveryPhase) {
  using Add = ListenerHandle (Engine::*)(Engine::Callback);
  // At the default scale each phase runs once a frame, fixed steps included, so the same call
  // counts hold for all three.
  for (Add add :
       {&Engine::add_fixed_listener, &Engine::add_frame_listener, &Engine::add_late_listener}) {
    Loop loop;
    Engine& e = loop.engine;
    int calls = 0;
    ListenerHandle moved;
    {
      ListenerHandle first = (e.*add)([&] { ++calls; });
      e.run_frame();
      // first goes out of scope right after this. Its destructor must not unhook the listener that
      // moved now owns, or calls would stay at 1.
      moved = std::move(first);
      EXPECT_FALSE(first.attached());
    }
    e.run_frame();
    EXPECT_EQ(calls, 2);
    ListenerHandle self;
    int self_calls = 0;
    self = (e.*add)([&] {
      ++self_calls;
      // The callback drops its own handle while it is running, so the engine must cope with a
      // listener that vanishes in the middle of its call.
      self.reset();
    });
    e.run(3);
    EXPECT_EQ(self_calls, 1);
    // Two calls from the single frames before, plus three from run(3): the neighbour's removal
    // must not make this listener miss a turn.
    EXPECT_EQ(calls, 5);
    // Assigning an empty handle releases the old listener, just as reset() does.
    moved = {};
    e.run_frame();
    EXPECT_EQ(calls, 5);
  }
}

}  // namespace
}  // namespace zintara::engine
