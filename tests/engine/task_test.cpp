/*
 * Steps coroutine tasks by hand with chosen time steps and checks what has run after each one. A
 * step runs a task up to its next wait and returns whether it is still going; the value of
 * co_await next_step() is the time given to the step that resumes it. Awaiting another task runs
 * that one inside the outer task's steps. A TaskList steps many tasks in one pass and must cope
 * with adds, failures and a clear in the middle of it.
 */
#include <gtest/gtest.h>

#include "engine/task.h"

namespace zintara::engine {
namespace {

TEST(Task, FirstStepRunsWithZeroThenAddsEachStep) {
  std::vector<float> seen;
  // The lambda is kept in a variable because its coroutine reads the captures through the closure,
  // which must outlive the task.
  auto body = [&](float duration) -> Task {
    float elapsed = 0;
    for (;;) {
      seen.push_back(elapsed);
      if (elapsed >= duration) co_return;
      elapsed += co_await next_step();
    }
  };
  Task t = body(0.3f);
  EXPECT_TRUE(t.step(99.0f));  // first step ignores its dt
  EXPECT_TRUE(t.step(0.1f));
  EXPECT_TRUE(t.step(0.1f));
  EXPECT_FALSE(t.step(0.1f));
  EXPECT_TRUE(t.done());
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_FLOAT_EQ(seen[0], 0.0f);
  EXPECT_NEAR(seen[3], 0.3f, 1e-6);
}

}  // namespace
}  // namespace zintara::engine

namespace zintara::engine {
namespace {

TEST(Task, AwaitedSubTaskStepsWithTheOuterOneAndHandsBackInItsLastStep) {
  std::vector<std::string> log;
  auto inner = [&]() -> Task {
    log.push_back("inner 0");
    co_await next_step();
    log.push_back("inner 1");
  };
  auto outer = [&]() -> Task {
    log.push_back("outer start");
    co_await inner();
    log.push_back("outer after");
    co_await next_step();
    log.push_back("outer end");
  };
  Task t = outer();
  t.step(0);  // outer start, inner's first step runs at once
  EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner 0"}));
  // One step finishes inner and carries outer on to its own next wait, so "inner 1" and "outer
  // after" are both logged here.
  t.step(1.0f / 60);
  EXPECT_EQ(log.back(), "outer after");
  EXPECT_FALSE(t.step(1.0f / 60));
  EXPECT_EQ(log.back(), "outer end");
}

TEST(Task, SubTaskThatEndsAtOnceDoesNotCostAStep) {
  bool after = false;
  auto outer = [&]() -> Task {
    co_await wait_until([] { return true; });
    after = true;
  };
  Task t = outer();
  EXPECT_FALSE(t.step(0));
  EXPECT_TRUE(after);
}

TEST(Task, WaitHelpersCountStepsAndTime) {
  int flag = 0;
  Task until = wait_until([&] { return flag == 2; });
  EXPECT_TRUE(until.step(0));
  flag = 2;
  EXPECT_FALSE(until.step(0.1f));

  Task steps = wait_steps(2);
  EXPECT_TRUE(steps.step(0));
  EXPECT_TRUE(steps.step(0));
  EXPECT_FALSE(steps.step(0));

  Task secs = wait_seconds(0.1f);
  int n = 0;
  while (secs.step(1.0f / 60)) ++n;
  EXPECT_EQ(n, 6);  // 0, 1/60 … 5/60 still waiting; 6/60 reaches 0.1
}

TEST(Task, ExceptionReachesTheStepperAndEndsTheTask) {
  auto bad = []() -> Task {
    co_await next_step();
    throw std::runtime_error("boom");
  };
  Task t = bad();
  t.step(0);
  EXPECT_THROW(t.step(0.1f), std::runtime_error);
  EXPECT_TRUE(t.done());
}

TEST(TaskList, AddsDuringAPassStartNextPassAndFinishedOnesLeaveAfterIt) {
  TaskList list;
  std::vector<int> order;
  auto once = [&](int id) -> Task {
    order.push_back(id);
    co_return;
  };
  auto spawner = [&]() -> Task {
    order.push_back(1);
    list.add(once(2));
    co_await next_step();
    order.push_back(3);
  };
  list.add(spawner());
  list.step(0);
  EXPECT_EQ(order, (std::vector<int>{1}));
  EXPECT_EQ(list.size(), 2u);
  // The second pass resumes the spawner first, which logs 3, then starts the task added during the
  // first pass, which logs 2.
  list.step(0);
  EXPECT_EQ(order, (std::vector<int>{1, 3, 2}));
  EXPECT_TRUE(list.empty());
}

TEST(TaskList, AFailingTaskIsDroppedAndTheOthersGoOn) {
  TaskList list;
  int good = 0;
  list.add([]() -> Task {
    throw std::runtime_error("broken");
    // Never reached, but it makes the lambda a coroutine. Without it the throw would happen while
    // the argument of add is built, not in the list's step.
    co_return;
  }());
  // This closure is a temporary, so the counter comes in as a parameter; a capture would dangle
  // once the statement ends.
  list.add([](int& n) -> Task {
    for (;;) {
      ++n;
      co_await next_step();
    }
  }(good));
  list.step(0);
  list.step(0);
  EXPECT_EQ(good, 2);
  EXPECT_EQ(list.size(), 1u);
}

TEST(TaskList, ClearDuringAPassStopsTheRest) {
  TaskList list;
  int second = 0;
  list.add([](TaskList& l) -> Task {
    // Empties the list from inside the pass that is stepping this task, so the pass must not go on
    // to the second one.
    l.clear();
    co_return;
  }(list));
  list.add([](int& n) -> Task {
    ++n;
    co_return;
  }(second));
  list.step(0);
  EXPECT_EQ(second, 0);
  EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace zintara::engine
