// The WebKitGTK views against pages of a loopback server. They need a
// display: scripts/test.sh runs the window label under xvfb-run.
#include "platform/webkit/webkit_web_view.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "support/log_capture.h"

namespace zintara::platform {
namespace {

using namespace std::chrono_literals;

// Posts `m` of the query once the page has loaded. "/history" sends
// "first" on every showing (also when restored from the back-forward cache)
// and moves on to "/second" the first time, so the view has one step back.
class PageServer {
 public:
  PageServer() {
    server_.Get("/send", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(Page("post(" + Quote(req.get_param_value("m")) + ");"), "text/html");
    });
    server_.Get("/history", [](const httplib::Request&, httplib::Response& res) {
      // sessionStorage outlives the page, so 'moved' is still set when going back shows it again.
      // Without that check the page would leave for /second once more and the view would not stay
      // on the first page.
      res.set_content(Page("window.addEventListener('pageshow', () => {"
                           "  post('first');"
                           "  if (!sessionStorage.getItem('moved')) {"
                           "    sessionStorage.setItem('moved', '1');"
                           "    setTimeout(() => { location.href = '/second'; }, 50);"
                           "  }"
                           "});"),
                      "text/html");
    });
    server_.Get("/leave", [](const httplib::Request& req, httplib::Response& res) {
      // The timer belongs to this page, so 'stayed' arrives if the page is still there 300 ms
      // after the click on its own link.
      res.set_content(Page("const a = document.createElement('a');"
                           "a.href = " +
                           Quote(req.get_param_value("to")) +
                           ";"
                           "a.target = " +
                           Quote(req.get_param_value("target")) +
                           ";"
                           "document.body.appendChild(a); a.click();"
                           "setTimeout(() => post('stayed'), 300);"),
                      "text/html");
    });
    server_.Get("/second", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(Page("post('second');"), "text/html");
    });
    // One request per connection: the browser's idle keep-alive connections
    // would hold stop() for the server's keep-alive time.
    server_.set_keep_alive_max_count(1);
    // Binding happens before the thread starts, so port_ is already set when url() is first
    // called.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // Waits until the listen loop runs, at most 10 s. Running out of time reports nothing here;
    // SetUp asserts running() instead.
    while (!server_.is_running() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(1ms);
  }
  // The thread uses server_, so it must have ended before the members go; stop() makes
  // listen_after_bind() return, which lets join() finish.
  ~PageServer() {
    server_.stop();
    thread_.join();
  }

  bool running() const { return server_.is_running(); }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  // Makes a single-quoted script literal: it's becomes 'it\'s', so a quote in the text does not
  // end the literal early.
  static std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
      if (c == '\'' || c == '\\') out += '\\';
      out += c;
    }
    return out + "'";
  }
  // The script sits inside the body, after post() is defined, so it can call post() and append to
  // document.body at once. The charset tag lets non-ASCII text in the script be read as UTF-8.
  static std::string Page(const std::string& script) {
    return "<!doctype html><html><head><meta charset=\"utf-8\"></head><body><p>page</p><script>"
           "function post(m) { window.webkit.messageHandlers.zintara.postMessage(m); }" +
           script + "</script></body></html>";
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

bool HaveDisplay() {
  // A variable that is set is enough; whether a display answers there is not tried.
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

class WebKitViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip leaves SetUp here with factory_ and view_ still null. TearDown runs all the same,
    // hence its check of factory_.
    if (!HaveDisplay()) GTEST_SKIP() << "no display; scripts/test.sh runs this under xvfb-run";
    ASSERT_TRUE(server_.running());
    factory_ = MakeWebKitViewFactory();
    factory_->set_game_window(
        [] { return GameWindow{.x = 10, .y = 20, .width = 360, .height = 640}; });
    view_ =
        factory_->create("TestWebView", [this](const std::string& m) { messages_.push_back(m); });
    ASSERT_NE(view_, nullptr);
    view_->set_margins(0, 0, 0, 0);
    view_->set_visible(true);
  }
  void TearDown() override {
    // The view's callback writes to messages_, which is declared last and so destroyed first.
    // Dropping the view here keeps the callback from outliving the vector.
    view_.reset();
    if (factory_) factory_->pump();
  }

  // Pumps as the game does each frame until `count` messages are in.
  bool PumpUntilMessages(std::size_t count) {
    // `count` is the total since the test began, not the number of new messages, so callers pass
    // 1, 2, 3 and so on. After 20 s the result is false, and the callers' ASSERT_TRUE ends the
    // test before they read a missing message.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (messages_.size() < count) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      factory_->pump();
      std::this_thread::sleep_for(2ms);
    }
    return true;
  }

  PageServer server_;
  std::unique_ptr<WebViewFactory> factory_;
  std::unique_ptr<WebView> view_;
  std::vector<std::string> messages_;
};

TEST_F(WebKitViewTest, PagesMessagesReachTheCallbackAsTheirText) {
  const std::vector<std::string> sent = {"close", "today_close", "clicklogin", "공지 닫기"};
  for (std::size_t i = 0; i < sent.size(); ++i) {
    // The text is percent-encoded because it travels in the query; the last one has a space and
    // Korean letters, so it also covers UTF-8 on the whole way to the callback.
    view_->load(server_.url("/send?m=" + httplib::detail::encode_query_param(sent[i])));
    ASSERT_TRUE(PumpUntilMessages(i + 1)) << "no message for " << sent[i];
    EXPECT_EQ(messages_[i], sent[i]);
  }
  EXPECT_FALSE(factory_->take_back_key());
}

TEST_F(WebKitViewTest, GoesBackOnePageWhenItHasHistory) {
  view_->load(server_.url("/history"));
  ASSERT_TRUE(PumpUntilMessages(2));
  EXPECT_EQ(messages_, (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(view_->can_go_back());

  view_->go_back();
  // The third message comes from pageshow on the restored page. The view is then at the start of
  // its history, with /second ahead and nothing behind.
  ASSERT_TRUE(PumpUntilMessages(3));
  EXPECT_EQ(messages_.back(), "first");
  EXPECT_FALSE(view_->can_go_back());
}

TEST_F(WebKitViewTest, AFreshPageHasNoHistoryAndSurvivesCacheClearing) {
  view_->hide_scroll_bars();
  view_->load(server_.url("/send?m=one"));
  ASSERT_TRUE(PumpUntilMessages(1));
  EXPECT_FALSE(view_->can_go_back());
  // The cache is cleared and the margins change while the first page is showing; the second
  // message proves that the same view still loads and reports.
  view_->clear_cache();
  view_->set_margins(100, 200, 100, 200);
  view_->load(server_.url("/send?m=two"));
  ASSERT_TRUE(PumpUntilMessages(2));
  EXPECT_EQ(messages_[1], "two");
}

GtkWindow* FindWindow(const char* title) {
  GtkWindow* found = nullptr;
  GList* all = gtk_window_list_toplevels();
  for (GList* l = all; l; l = l->next) {
    auto* w = static_cast<GtkWindow*>(l->data);
    // An untitled window gives a null title, which must not reach std::string. If several windows
    // share the title, the last in the list is returned.
    if (std::string(gtk_window_get_title(w) ? gtk_window_get_title(w) : "") == title) found = w;
  }
  // Frees the list alone; the windows in it belong to GTK, so the returned pointer must not be
  // freed by the caller.
  g_list_free(all);
  return found;
}

TEST_F(WebKitViewTest, ItsWindowSitsInsideTheGameWindowAndHandsOverEscape) {
  // Expected place: x = 10 + 100, y = 20 + 200, width = 360 - 100 - 100 = 160 and height = 640 -
  // 200 - 200 = 240.
  view_->set_margins(100, 200, 100, 200);
  view_->load(server_.url("/send?m=placed"));
  ASSERT_TRUE(PumpUntilMessages(1));
  GtkWindow* window = FindWindow("TestWebView");
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(gtk_window_get_decorated(window));
  EXPECT_TRUE(gtk_window_get_skip_taskbar_hint(window));
  int x = 0, y = 0, w = 0, h = 0;
  gtk_window_get_position(window, &x, &y);
  gtk_window_get_size(window, &w, &h);
  // The game window is 360 x 640 at (10, 20).
  EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{110, 220, 160, 240}));

  GdkEvent* escape = gdk_event_new(GDK_KEY_PRESS);
  escape->key.keyval = GDK_KEY_Escape;
  gboolean handled = FALSE;
  // Emitting the signal directly needs neither a real key nor the keyboard focus. The handler's
  // answer comes back in `handled`, and the event has to live until the emission returns.
  g_signal_emit_by_name(window, "key-press-event", &escape->key, &handled);
  gdk_event_free(escape);
  EXPECT_TRUE(handled);
  EXPECT_TRUE(factory_->take_back_key());
  // Taking the key also clears it, so one press is reported once.
  EXPECT_FALSE(factory_->take_back_key());
}

// (Script-made new windows and file: pages from a web page are stopped by
// WebKit itself before they reach the view's own policy.)
TEST_F(WebKitViewTest, RefusesLinksThatAreNotWebPages) {
  const char* links[] = {"mailto:someone@example.com", "market://details?id=x"};
  // Counts over both links, since messages_ keeps growing through the test.
  std::size_t expected = 0;
  for (const char* link : links) {
    // A new capture for each link, so the line found below cannot come from the one before.
    testing::LogCapture log;
    view_->load(server_.url("/leave?target=_self&to=" + httplib::detail::encode_query_param(link)));
    ASSERT_TRUE(PumpUntilMessages(++expected)) << link;
    EXPECT_EQ(messages_.back(), "stayed") << link;
    EXPECT_TRUE(log.contains(std::string("not an http(s) page, not loaded: ") + link))
        << log.text();
  }
}

// GTK starts once per process, so the case without a display runs in a
// fresh child process with an unreachable display.
TEST(WebKitViewFactory, WithoutADisplayMakesNoViewAndSaysSoOnce) {
  // This style runs the test program anew for the child instead of just forking, so the child does
  // not inherit a GTK that earlier tests have started.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child answers through its exit code: 0 if both create() calls gave null and the log holds
  // the text exactly once, otherwise 1. The second find() starts one past the first match, so it
  // sees only a repeat.
  EXPECT_EXIT(
      {
        setenv("DISPLAY", ":987", 1);  // nothing listens there
        unsetenv("WAYLAND_DISPLAY");
        testing::LogCapture log;
        auto factory = MakeWebKitViewFactory();
        const bool none = !factory->create("A", {}) && !factory->create("B", {});
        factory->pump();
        const std::string text = log.text();
        const auto first = text.find("web views unavailable");
        const bool once = first != std::string::npos &&
                          text.find("web views unavailable", first + 1) == std::string::npos;
        std::exit(none && once ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace zintara::platform
