#pragma once
// An in-app web view laid over the game screen, and the factory that makes
// them. A page's script sends short texts to the game through a message
// channel; the callback given at creation receives each text inside
// `WebViewFactory::pump()`, on the main thread.
//
// Margins are in the game screen's pixels: a view with margins 0 covers
// the whole game screen. Views follow the game window on the desktop
// (`set_game_window`).
//
//   auto view = factory.create("RankingWebView", [&](const std::string& m) { message = m; });
//   if (view) { view->set_margins(0, 0, 0, 0); view->load(url); view->set_visible(true); }
//   ...  // every frame:
//   factory.pump();

#include <functional>
#include <memory>
#include <string>

namespace zintara::platform {

// Where the game screen lies on the desktop.
struct GameWindow {
  int x = 0, y = 0;           // top-left corner, desktop pixels
  int width = 0, height = 0;  // size, desktop pixels
  // The game screen's own size in pixels (the unit of the margins); 0: the
  // same as the window's size.
  int pixel_width = 0, pixel_height = 0;

  bool operator==(const GameWindow&) const = default;
};

struct ViewRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// The desktop rectangle of a view with the given margins (game pixels)
// inside `window`. Margins are clamped to the window, and the view keeps at
// least one pixel each way, so bad margins never make an empty or inside-out
// window.
ViewRect PlaceInWindow(const GameWindow& window, int left, int top, int right, int bottom);

class WebView {
 public:
  using MessageCallback = std::function<void(const std::string& message)>;

  virtual ~WebView() = default;

  virtual void load(const std::string& url) = 0;
  virtual void set_margins(int left, int top, int right, int bottom) = 0;
  virtual void set_visible(bool visible) = 0;
  virtual bool can_go_back() const = 0;
  virtual void go_back() = 0;
  virtual void clear_cache() = 0;
  virtual void hide_scroll_bars() = 0;
};

class WebViewFactory {
 public:
  virtual ~WebViewFactory() = default;

  // A new hidden view, or null when no browser engine or display is
  // available (the reason is logged once). `name` names the view's window.
  virtual std::unique_ptr<WebView> create(const std::string& name,
                                          WebView::MessageCallback on_message) = 0;
  // Runs the browser engine's pending work; page messages arrive here.
  // Once per frame.
  virtual void pump() = 0;
  // Whether the back key (Escape) went down in a view since the last call.
  // A view with the keyboard focus keeps the key from the game window, so
  // the game asks here as well as in its own input.
  virtual bool take_back_key() = 0;
  // Where the game window is now, asked at every pump; views move with it.
  // Empty: the whole primary monitor.
  virtual void set_game_window(std::function<GameWindow()> source) = 0;
};

}  // namespace zintara::platform
