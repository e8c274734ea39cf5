#pragma once
// Counts the calls into SDL's renderer that draw, as the program makes them:
// linked into a test program, sdl_draw_calls.cpp defines SDL's drawing
// functions (clears, points, lines, rectangles, copies, geometry) itself,
// counts each call and passes it on to SDL's own. Nothing the game draws
// with can slip past it, whatever counters the canvas keeps.

namespace zintara::testing {

struct SdlDrawCalls {
  int total = 0;
  int geometry = 0;  // SDL_RenderGeometry, SDL_RenderGeometryRaw
  int copies = 0;    // SDL_RenderCopy and its F / Ex variants
  int fills = 0;     // SDL_RenderClear, SDL_RenderFillRect(s)(F)
  int outlines = 0;  // points, lines and rectangle outlines
};

// The calls since the last reset (or since the program started).
SdlDrawCalls sdl_draw_calls();
void reset_sdl_draw_calls();

}  // namespace zintara::testing
