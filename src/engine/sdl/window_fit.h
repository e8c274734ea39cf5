#pragma once
// The window's first size on a desktop: the size wanted (the portrait
// default or the one remembered from the last launch) when it fits the
// display's usable area with room for the title bar, else the largest
// portrait 9:16 size that does.

namespace zintara::engine {

struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

inline constexpr WindowSize kDefaultWindowSize{540, 960};
inline constexpr WindowSize kMinimumWindowSize{180, 320};
// Left for the title bar and the panels' edges, in screen points.
inline constexpr int kWindowFrameMargin = 48;

// `usable` is the display's usable area in screen points (empty: unknown,
// the wanted size stands).
WindowSize FitWindow(WindowSize wanted, WindowSize usable);

}  // namespace zintara::engine
