#include "platform/webkit_loader/loaded_web_view_factory.h"

#include <dlfcn.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/desktop_web_views.h"
#include "platform/webkit_module/webkit_module.h"

namespace zintara::platform {

namespace {

class LoadedWebViewFactory : public WebViewFactory {
 public:
  explicit LoadedWebViewFactory(std::vector<std::string> files) : files_(std::move(files)) {}

  std::unique_ptr<WebView> create(const std::string& name,
                                  WebView::MessageCallback on_message) override {
    if (!tried_) Load();
    if (!inner_) return nullptr;
    return inner_->create(name, std::move(on_message));
  }

  void pump() override {
    if (inner_) inner_->pump();
  }

  bool take_back_key() override { return inner_ && inner_->take_back_key(); }

  void set_game_window(std::function<GameWindow()> source) override {
    if (inner_)
      inner_->set_game_window(std::move(source));
    else
      source_ = std::move(source);
  }

 private:
  void Load() {
    tried_ = true;
    std::string reasons;
    for (const std::string& file : files_) {
      // Never closed: see the header.
      void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (!handle) {
        const char* error = dlerror();
        reasons += fmt::format("; {}", error ? error : file);
        continue;
      }
      auto entry = reinterpret_cast<WebKitModuleEntry>(dlsym(handle, kWebKitModuleEntry));
      if (!entry) {
        reasons += fmt::format("; {}: no {}", file, kWebKitModuleEntry);
        continue;
      }
      inner_.reset(entry());
      if (!inner_) {
        reasons += fmt::format("; {}: made no factory", file);
        continue;
      }
      spdlog::info("===== web views: loaded {}", file);
      if (source_) inner_->set_game_window(std::move(source_));
      return;
    }
    spdlog::warn("===== web views unavailable: the web view module could not be loaded{}",
                 reasons.empty() ? std::string("; no module file to try") : reasons);
  }

  std::vector<std::string> files_;
  bool tried_ = false;
  std::unique_ptr<WebViewFactory> inner_;
  std::function<GameWindow()> source_;
};

}  // namespace

std::unique_ptr<WebViewFactory> MakeLoadedWebViewFactory(std::vector<std::string> module_files) {
  return std::make_unique<LoadedWebViewFactory>(std::move(module_files));
}

std::vector<std::string> WebKitModuleFiles() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    spdlog::warn("===== web views: the program's own path is unknown ({}); no module to load",
                 error.message());
    return {};
  }
  const std::filesystem::path dir = program.parent_path();
  return {(dir / kWebKitModuleFile).string(),
          (dir / ".." / "lib" / "zintara" / kWebKitModuleFile).lexically_normal().string()};
}

std::unique_ptr<WebViewFactory> MakeDesktopWebViewFactory() {
  return MakeLoadedWebViewFactory(WebKitModuleFiles());
}

}  // namespace zintara::platform
