// Test programs run headless: no display, no sound card. Variables already
// set by the caller win, so a developer can still point SDL elsewhere.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
#ifndef ZINTARA_TEST_KEEP_VIDEO
  setenv("SDL_VIDEODRIVER", "dummy", 0);
#endif
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
