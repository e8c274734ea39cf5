#pragma once
// A web view that only records what it was asked, and a factory that keeps
// the record of every view it made (also after the view is gone). A test
// plays the page by sending a message through the view's callback.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/web_view.h"

namespace zintara::testing {

struct FakeViewRecord {
  std::string name;
  platform::WebView::MessageCallback send;
  std::vector<std::string> loaded;
  std::vector<int> margins;  // left, top, right, bottom; empty: never set
  bool visible = false;
  bool scrollBarsHidden = false;
  bool cacheCleared = false;
  bool destroyed = false;
  bool clearedBeforeDestroyed = false;
  int history = 0;  // pages one can go back to
  int wentBack = 0;
};

class FakeWebView : public platform::WebView {
 public:
  explicit FakeWebView(std::shared_ptr<FakeViewRecord> record) : r_(std::move(record)) {}
  ~FakeWebView() override {
    r_->clearedBeforeDestroyed = r_->cacheCleared;
    r_->destroyed = true;
  }
  void load(const std::string& url) override { r_->loaded.push_back(url); }
  void set_margins(int left, int top, int right, int bottom) override {
    r_->margins = {left, top, right, bottom};
  }
  void set_visible(bool visible) override { r_->visible = visible; }
  bool can_go_back() const override { return r_->history > 0; }
  void go_back() override {
    --r_->history;
    ++r_->wentBack;
  }
  void clear_cache() override { r_->cacheCleared = true; }
  void hide_scroll_bars() override { r_->scrollBarsHidden = true; }

 private:
  std::shared_ptr<FakeViewRecord> r_;
};

class FakeWebViewFactory : public platform::WebViewFactory {
 public:
  std::unique_ptr<platform::WebView> create(
      const std::string& name, platform::WebView::MessageCallback on_message) override {
    if (!available) return nullptr;
    auto record = std::make_shared<FakeViewRecord>();
    record->name = name;
    record->send = std::move(on_message);
    views.push_back(record);
    return std::make_unique<FakeWebView>(record);
  }
  void pump() override { ++pumps; }
  bool take_back_key() override { return std::exchange(backKeyInView, false); }
  void set_game_window(std::function<platform::GameWindow()>) override {}

  // The newest view named `name`, or null.
  std::shared_ptr<FakeViewRecord> last(const std::string& name) const {
    for (auto it = views.rbegin(); it != views.rend(); ++it)
      if ((*it)->name == name) return *it;
    return nullptr;
  }
  int live() const {
    int n = 0;
    for (const auto& v : views) n += v->destroyed ? 0 : 1;
    return n;
  }

  bool available = true;
  bool backKeyInView = false;
  int pumps = 0;
  std::vector<std::shared_ptr<FakeViewRecord>> views;
};

}  // namespace zintara::testing
