// The extra input source: its events join the backend's in the same frame's
// snapshot, after them, and reach the frame's listeners.

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "fake_backend.h"

namespace zintara::engine {
namespace {

TEST(InputSource, FeedsTheSnapshotOfTheSameFrameAfterTheBackend) {
  auto backend = std::make_unique<testing::FakeBackend>();
  backend->on_poll = [](InputBuilder& in) { in.finger_down(1, {10, 10}); };
  Engine engine(std::move(backend), 1);
  int frame = 0;
  engine.set_input_source([&](InputBuilder& in) {
    if (frame == 0) in.finger_down(2, {50, 60});
    // A move of the backend's finger lands after the backend's own events.
    if (frame == 1) in.finger_move(1, {20, 30});
  });
  std::vector<InputSnapshot> seen;
  auto listener = engine.add_frame_listener([&] {
    seen.push_back(engine.input());
    ++frame;
  });
  engine.run(2);
  ASSERT_EQ(seen.size(), 2u);
  ASSERT_EQ(seen[0].touches.size(), 2u);
  EXPECT_EQ(seen[0].touches[1].finger_id, 2);
  EXPECT_EQ(seen[0].touches[1].phase, TouchPhase::Began);
  EXPECT_FLOAT_EQ(seen[0].touches[1].position.y, 60);
  ASSERT_GE(seen[1].touches.size(), 1u);
  EXPECT_EQ(seen[1].touches[0].phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(seen[1].touches[0].position.x, 20);

  engine.set_input_source({});  // removed: only the backend's events remain
  engine.run(1);
  EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
}  // namespace zintara::engine
