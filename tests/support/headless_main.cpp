// Test programs run headless: no display, no sound card. Variables already
// set by the caller win, so a developer can still point SDL elsewhere.
#include <gtest/gtest.h>

#include <cstdlib>

#ifdef ZINTARA_TEST_KEEP_VIDEO
// Real windows load GL drivers that leak when they are unloaded, under an
// unknown module name no suppression can match. Our own code's leaks are
// checked by the headless programs.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif

int main(int argc, char** argv) {
#ifndef ZINTARA_TEST_KEEP_VIDEO
  setenv("SDL_VIDEODRIVER", "dummy", 0);
#endif
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
