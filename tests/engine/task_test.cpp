#include <gtest/gtest.h>

#include "engine/task.h"

namespace zintara::engine {
namespace {

TEST(Task, FirstStepRunsWithZeroThenAddsEachStep) {
  std::vector<float> seen;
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
