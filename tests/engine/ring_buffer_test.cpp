#include "engine/ring_buffer.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace zintara::engine {
namespace {

// Pushes and pops in runs that wrap the buffer and make it grow while its
// oldest item sits in the middle; the contents match a deque's throughout,
// read by index or by runs.
TEST(RingBuffer, KeepsFirstInFirstOutAcrossWrapsAndGrowth) {
  struct Run {
    int pushes, pops;
  };
  RingBuffer<int> ring;
  std::deque<int> want;
  int next = 0;
  for (Run r : {Run{10, 6}, Run{12, 3}, Run{20, 30}, Run{40, 39}, Run{17, 0}, Run{3, 21}}) {
    for (int i = 0; i < r.pushes; ++i) {
      ring.push_back(next);
      want.push_back(next++);
    }
    for (int i = 0; i < r.pops && !want.empty(); ++i) {
      EXPECT_EQ(ring.front(), want.front());
      ring.pop_front();
      want.pop_front();
    }
    ASSERT_EQ(ring.size(), want.size());
    std::vector<int> got;
    for (int v : ring) got.push_back(v);
    EXPECT_EQ(got, std::vector<int>(want.begin(), want.end()));
    std::vector<int> visited;
    ring.for_each([&](int& v) { visited.push_back(v); });
    EXPECT_EQ(visited, got);
    if (!want.empty()) {
      EXPECT_EQ(ring.back(), want.back());
    }
  }
}

}  // namespace
}  // namespace zintara::engine
