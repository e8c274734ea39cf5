#include "platform/webkit/webkit_web_view.h"

#include <gtk/gtk.h>
#include <spdlog/spdlog.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace zintara::platform {

namespace {

// Enough for a page load's burst of work in one frame; a busy page cannot
// hold the frame longer than this many dispatches.
constexpr int kMaxDispatchesPerPump = 64;

// Scroll bars of WebKitGTK are drawn by the page, so they go by style.
constexpr const char* kNoScrollBars =
    "html, body { scrollbar-width: none; }"
    " ::-webkit-scrollbar { display: none; width: 0; height: 0; }";

enum class GtkState { untried, ready, no_display };

// GTK is process-wide and starts at most once, whatever factory asks first.
GtkState StartGtk() {
  static GtkState state = GtkState::untried;
  if (state == GtkState::untried) {
    // The game's number formatting must not follow the desktop's locale.
    gtk_disable_setlocale();
    // Window placement needs X11 (XWayland under Wayland); anything else
    // still shows the pages.
    gdk_set_allowed_backends("x11,*");
    state = gtk_init_check(nullptr, nullptr) ? GtkState::ready : GtkState::no_display;
  }
  return state;
}

bool IsAllowedPage(std::string_view uri) {
  auto scheme_is = [&](std::string_view scheme) {
    if (uri.size() <= scheme.size() || uri[scheme.size()] != ':') return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
      if (g_ascii_tolower(uri[i]) != scheme[i]) return false;
    return true;
  };
  // "about:" covers the blank documents WebKit makes for frames.
  return scheme_is("http") || scheme_is("https") || scheme_is("about");
}

template <typename T>
T* As(void* p) {
  return static_cast<T*>(p);
}

class WebKitView;

// What the factory and its views share: the game window and the live views.
struct Shared {
  std::function<GameWindow()> source;
  GameWindow placed_in{};
  std::vector<WebKitView*> views;
  bool back_key = false;

  GameWindow Current() const;
};

GameWindow PrimaryMonitor() {
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* monitor = display ? gdk_display_get_primary_monitor(display) : nullptr;
  if (!monitor && display) monitor = gdk_display_get_monitor(display, 0);
  GameWindow w{.x = 0, .y = 0, .width = 800, .height = 600};
  if (monitor) {
    GdkRectangle r;
    gdk_monitor_get_geometry(monitor, &r);
    w = {.x = r.x, .y = r.y, .width = r.width, .height = r.height};
  }
  return w;
}

GameWindow Shared::Current() const {
  if (source) {
    GameWindow w = source();
    if (w.width > 0 && w.height > 0) return w;
  }
  return PrimaryMonitor();
}

class WebKitView final : public WebView {
 public:
  WebKitView(std::shared_ptr<Shared> shared, const std::string& name, MessageCallback on_message)
      : shared_(std::move(shared)), name_(name), on_message_(std::move(on_message)) {
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWindow* window = As<GtkWindow>(window_);
    gtk_window_set_title(window, name.c_str());
    gtk_window_set_decorated(window, FALSE);
    gtk_window_set_resizable(window, FALSE);
    gtk_window_set_skip_taskbar_hint(window, TRUE);
    gtk_window_set_skip_pager_hint(window, TRUE);
    gtk_window_set_keep_above(window, TRUE);
    gtk_window_set_gravity(window, GDK_GRAVITY_NORTH_WEST);

    manager_ = webkit_user_content_manager_new();
    g_signal_connect(manager_,
                     (std::string("script-message-received::") + kWebMessageHandler).c_str(),
                     reinterpret_cast<GCallback>(&WebKitView::OnMessage), this);
    webkit_user_content_manager_register_script_message_handler(manager_, kWebMessageHandler);

    view_ = As<WebKitWebView>(webkit_web_view_new_with_user_content_manager(manager_));
    const GdkRGBA opaque_white{1.0, 1.0, 1.0, 1.0};
    webkit_web_view_set_background_color(view_, &opaque_white);
    // The default user agent and WebKit's own zoom (pinch, zoom level) stay.
    g_signal_connect(view_, "decide-policy", reinterpret_cast<GCallback>(&WebKitView::OnPolicy),
                     this);
    g_signal_connect(window_, "key-press-event", reinterpret_cast<GCallback>(&WebKitView::OnKey),
                     this);
    // The game owns the view: a window manager's close goes through the page
    // messages, never by destroying the window under the game.
    g_signal_connect(window_, "delete-event", reinterpret_cast<GCallback>(&WebKitView::OnDelete),
                     this);
    gtk_container_add(As<GtkContainer>(window_), As<GtkWidget>(view_));
    gtk_widget_show(As<GtkWidget>(view_));

    shared_->views.push_back(this);
    Place(shared_->Current());
  }

  ~WebKitView() override {
    std::erase(shared_->views, this);
    g_signal_handlers_disconnect_by_data(manager_, this);
    g_signal_handlers_disconnect_by_data(view_, this);
    g_signal_handlers_disconnect_by_data(window_, this);
    webkit_user_content_manager_unregister_script_message_handler(manager_, kWebMessageHandler);
    gtk_widget_destroy(window_);
    g_object_unref(manager_);
  }

  WebKitView(const WebKitView&) = delete;
  WebKitView& operator=(const WebKitView&) = delete;

  void load(const std::string& url) override { webkit_web_view_load_uri(view_, url.c_str()); }

  void set_margins(int left, int top, int right, int bottom) override {
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
    Place(shared_->Current());
  }

  void set_visible(bool visible) override {
    if (visible) {
      gtk_widget_show(window_);
      // A window manager may have moved it while it was hidden.
      gtk_window_move(As<GtkWindow>(window_), rect_.x, rect_.y);
    } else {
      gtk_widget_hide(window_);
    }
  }

  bool can_go_back() const override { return webkit_web_view_can_go_back(view_); }
  void go_back() override { webkit_web_view_go_back(view_); }

  void clear_cache() override {
    webkit_web_context_clear_cache(webkit_web_view_get_context(view_));
  }

  void hide_scroll_bars() override {
    if (scroll_bars_hidden_) return;
    scroll_bars_hidden_ = true;
    WebKitUserStyleSheet* sheet =
        webkit_user_style_sheet_new(kNoScrollBars, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                    WEBKIT_USER_STYLE_LEVEL_USER, nullptr, nullptr);
    webkit_user_content_manager_add_style_sheet(manager_, sheet);
    webkit_user_style_sheet_unref(sheet);
  }

  void Place(const GameWindow& window) {
    rect_ = PlaceInWindow(window, left_, top_, right_, bottom_);
    GtkWindow* w = As<GtkWindow>(window_);
    gtk_widget_set_size_request(As<GtkWidget>(view_), rect_.width, rect_.height);
    gtk_window_resize(w, rect_.width, rect_.height);
    gtk_window_move(w, rect_.x, rect_.y);
  }

 private:
  static void OnMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, void* data) {
    auto* self = static_cast<WebKitView*>(data);
    char* text = jsc_value_to_string(webkit_javascript_result_get_js_value(result));
    std::string message = text ? text : "";
    g_free(text);
    if (self->on_message_) self->on_message_(message);
  }

  static gboolean OnPolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                           WebKitPolicyDecisionType type, void* data) {
    auto* self = static_cast<WebKitView*>(data);
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
        type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
      return FALSE;
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        As<WebKitNavigationPolicyDecision>(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    const std::string_view page = uri ? uri : "";
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
      spdlog::warn("===== {}: a new window was refused: {}", self->name_, page);
      webkit_policy_decision_ignore(decision);
    } else if (!IsAllowedPage(page)) {
      spdlog::warn("===== {}: not an http(s) page, not loaded: {}", self->name_, page);
      webkit_policy_decision_ignore(decision);
    } else {
      webkit_policy_decision_use(decision);
    }
    return TRUE;
  }

  static gboolean OnKey(GtkWidget*, GdkEventKey* event, void* data) {
    if (event->keyval != GDK_KEY_Escape) return FALSE;
    static_cast<WebKitView*>(data)->shared_->back_key = true;
    return TRUE;
  }

  static gboolean OnDelete(GtkWidget*, GdkEvent*, void* data) {
    spdlog::info("===== {}: the window manager's close is ignored",
                 static_cast<WebKitView*>(data)->name_);
    return TRUE;
  }

  std::shared_ptr<Shared> shared_;
  std::string name_;
  MessageCallback on_message_;
  GtkWidget* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  WebKitUserContentManager* manager_ = nullptr;
  int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
  ViewRect rect_{};
  bool scroll_bars_hidden_ = false;
};

class WebKitViewFactory final : public WebViewFactory {
 public:
  std::unique_ptr<WebView> create(const std::string& name,
                                  WebView::MessageCallback on_message) override {
    if (StartGtk() != GtkState::ready) {
      if (!reported_)
        spdlog::warn("===== web views unavailable: GTK found no display (DISPLAY unset?)");
      reported_ = true;
      return nullptr;
    }
    return std::make_unique<WebKitView>(shared_, name, std::move(on_message));
  }

  void pump() override {
    if (shared_->views.empty() && !pumped_once_) return;
    pumped_once_ = true;
    const GameWindow now = shared_->Current();
    if (now != shared_->placed_in) {
      shared_->placed_in = now;
      for (WebKitView* view : shared_->views) view->Place(now);
    }
    for (int i = 0; i < kMaxDispatchesPerPump && g_main_context_iteration(nullptr, FALSE); ++i) {
    }
  }

  bool take_back_key() override { return std::exchange(shared_->back_key, false); }

  void set_game_window(std::function<GameWindow()> source) override {
    shared_->source = std::move(source);
  }

 private:
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
  bool reported_ = false;
  // GTK has started for this factory: its main context runs every frame
  // from then on (web processes finish their work after a view is gone).
  bool pumped_once_ = false;
};

}  // namespace

std::unique_ptr<WebViewFactory> MakeWebKitViewFactory() {
  return std::make_unique<WebKitViewFactory>();
}

}  // namespace zintara::platform
