/*
 * Stands in front of SDL's renderer API inside a test program. A drawing call lands in a wrapper
 * defined here, which adds one to the counter of its group and then forwards the same arguments to
 * the function SDL itself defines, returning SDL's result unchanged. The four counters are shared
 * by the whole program, so a test resets them, runs the frame it wants to measure and then takes a
 * snapshot. Looking up SDL's functions happens lazily, on a wrapper's first call.
 */
#include "support/sdl_draw_calls.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace zintara::testing {
namespace {

// Atomic, so calls and reads from different threads lose no increments. The wrappers sit outside
// the namespace and reach these through the using declarations below.
std::atomic<int> g_geometry{0}, g_copies{0}, g_fills{0}, g_outlines{0};

// SDL's own definition of `name`, the next one after this program's.
template <typename F>
F next(const char* name) {
  // RTLD_NEXT starts the search after the object holding this code. A default lookup could find
  // the wrapper itself, which would then call itself without end.
  void* f = dlsym(RTLD_NEXT, name);
  // There is nothing to forward to, so the program stops with the name on stderr instead of
  // calling through a null pointer.
  if (!f) {
    std::fprintf(stderr, "sdl_draw_calls: %s not found in SDL (%s)\n", name, dlerror());
    std::abort();
  }
  // dlsym gives an untyped pointer, so F must match the real signature. The macro builds F from
  // the same parameter list as the wrapper.
  return reinterpret_cast<F>(f);
}

}  // namespace

SdlDrawCalls sdl_draw_calls() {
  // The four loads are separate, not one atomic snapshot.
  SdlDrawCalls c;
  c.geometry = g_geometry.load();
  c.copies = g_copies.load();
  c.fills = g_fills.load();
  c.outlines = g_outlines.load();
  // Summed from the copies just taken, so total equals the sum of its parts even if a counter
  // moves meanwhile.
  c.total = c.geometry + c.copies + c.fills + c.outlines;
  return c;
}

// Call it right before the frame to be measured, since earlier draws stay in the counters until
// then.
void reset_sdl_draw_calls() {
  g_geometry = g_copies = g_fills = g_outlines = 0;
}

}  // namespace zintara::testing

using zintara::testing::g_copies;
using zintara::testing::g_fills;
using zintara::testing::g_geometry;
using zintara::testing::g_outlines;
using zintara::testing::next;

// Each one counts, then calls SDL's function of the same name.
#define ZINTARA_COUNTED(counter, name, params, args)            \
  extern "C" int name params {                                  \
    static const auto real = next<int(SDLCALL*) params>(#name); \
    ++counter;                                                  \
    return real args;                                           \
  }

// The count is of calls, not shapes: one SDL_RenderFillRects with n = 30 adds 1. It goes up before
// SDL runs, so a call that SDL rejects is counted too.
ZINTARA_COUNTED(g_fills, SDL_RenderClear, (SDL_Renderer * r), (r))
ZINTARA_COUNTED(g_fills, SDL_RenderFillRect, (SDL_Renderer * r, const SDL_Rect* a), (r, a))
ZINTARA_COUNTED(g_fills, SDL_RenderFillRects, (SDL_Renderer * r, const SDL_Rect* a, int n),
                (r, a, n))
ZINTARA_COUNTED(g_fills, SDL_RenderFillRectF, (SDL_Renderer * r, const SDL_FRect* a), (r, a))
ZINTARA_COUNTED(g_fills, SDL_RenderFillRectsF, (SDL_Renderer * r, const SDL_FRect* a, int n),
                (r, a, n))
ZINTARA_COUNTED(g_outlines, SDL_RenderDrawPoint, (SDL_Renderer * r, int x, int y), (r, x, y))
ZINTARA_COUNTED(g_outlines, SDL_RenderDrawPoints, (SDL_Renderer * r, const SDL_Point* p, int n),
                (r, p, n))
ZINTARA_COUNTED(g_outlines, SDL_RenderDrawPointF, (SDL_Renderer * r, float x, float y), (r, x, y))
ZINTARA_COUNTED(g_outlines, SDL_RenderDrawPointsF, (SDL_Renderer * r, const SDL_FPoint* p, int n),
                (r, p, n))
ZINTARA_COUNTED(g_outlines, SDL_RenderDrawLine, (SDL_Renderer * r, int x1, int y1, int x2, int y2),
                (r, x1, y1, x2, y2))
ZINTARA_COUNTED(g_outlines, SDL_RenderDrawLines, (SDL_Renderer * r, const SDL_Point* p, int n),
                (r, p, n))
ZINTARA_COUNTED(g_outlines, SDL_RenderDrawLineF,
                (SDL_Renderer * r, float x1, float y1, float x2, float y2), (r, x1, y1, x2, y2))
ZINTARA_COUNTED(g_outlines, SDL_RenderDrawLinesF, (SDL_Renderer * r, const SDL_FPoint* p, int n),
                (r, p, n))
ZINTARA_COUNTED(g_outlines, SDL_RenderDrawRect, (SDL_Renderer * r, const SDL_Rect* a), (r, a))
ZINTARA_COUNTED(g_outlines, SDL_RenderDrawRects, (SDL_Renderer * r, const SDL_Rect* a, int n),
                (r, a, n))
ZINTARA_COUNTED(g_outlines, SDL_RenderDrawRectF, (SDL_Renderer * r, const SDL_FRect* a), (r, a))
ZINTARA_COUNTED(g_outlines, SDL_RenderDrawRectsF, (SDL_Renderer * r, const SDL_FRect* a, int n),
                (r, a, n))
ZINTARA_COUNTED(g_copies, SDL_RenderCopy,
                (SDL_Renderer * r, SDL_Texture* t, const SDL_Rect* s, const SDL_Rect* d),
                (r, t, s, d))
ZINTARA_COUNTED(g_copies, SDL_RenderCopyF,
                (SDL_Renderer * r, SDL_Texture* t, const SDL_Rect* s, const SDL_FRect* d),
                (r, t, s, d))
ZINTARA_COUNTED(g_copies, SDL_RenderCopyEx,
                (SDL_Renderer * r, SDL_Texture* t, const SDL_Rect* s, const SDL_Rect* d,
                 const double angle, const SDL_Point* c, const SDL_RendererFlip f),
                (r, t, s, d, angle, c, f))
ZINTARA_COUNTED(g_copies, SDL_RenderCopyExF,
                (SDL_Renderer * r, SDL_Texture* t, const SDL_Rect* s, const SDL_FRect* d,
                 const double angle, const SDL_FPoint* c, const SDL_RendererFlip f),
                (r, t, s, d, angle, c, f))
ZINTARA_COUNTED(g_geometry, SDL_RenderGeometry,
                (SDL_Renderer * r, SDL_Texture* t, const SDL_Vertex* v, int nv, const int* i,
                 int ni),
                (r, t, v, nv, i, ni))
ZINTARA_COUNTED(g_geometry, SDL_RenderGeometryRaw,
                (SDL_Renderer * r, SDL_Texture* t, const float* xy, int xy_stride,
                 const SDL_Color* color, int color_stride, const float* uv, int uv_stride, int nv,
                 const void* i, int ni, int size_i),
                (r, t, xy, xy_stride, color, color_stride, uv, uv_stride, nv, i, ni, size_i))
