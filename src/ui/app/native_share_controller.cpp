/*
 * Queues a text or screenshot share with the engine and, when the engine calls back, builds a
 * request and shows it on the share sheet. The instance holds only the engine and a lifetime
 * token; the cache folder and the sheet live in one static Sharing used by all controllers.
 * Configure replaces both, and whichever is unset is filled with a default on first use. The
 * sheet's answer is only logged.
 */
#include "ui/app/native_share_controller.h"

#include <spdlog/spdlog.h>

#include "data/app_config.h"
#include "engine/engine.h"
#include "engine/image_io.h"
#include "platform/atomic_file.h"
#include "platform/data_directory.h"
#include "ui/text/text_set.h"

namespace zintara {

namespace {

// The configuration every controller shares; the defaults are made on the
// first share that finds none.
struct Sharing {
  std::filesystem::path cacheDir;
  std::unique_ptr<platform::ShareSheet> sheet;
};

Sharing& sharing() {
  static Sharing s;
  return s;
}

const std::filesystem::path& cache_dir() {
  Sharing& s = sharing();
  // An empty path means "not set", so the default is looked up once and then kept; configuring an
  // empty folder brings the lookup back.
  if (s.cacheDir.empty()) s.cacheDir = platform::CacheDirectory();
  return s.cacheDir;
}

platform::ShareSheet& sheet() {
  Sharing& s = sharing();
  if (!s.sheet) s.sheet = std::make_unique<platform::DesktopShareSheet>();
  return *s.sheet;
}

}  // namespace

NativeShareController::NativeShareController(engine::Engine& engine) : engine_(engine) {}

NativeShareController::~NativeShareController() = default;

// A scene object that exists without the component gets one added instead of a second object of
// the same name.
NativeShareController& NativeShareController::Instance(engine::Engine& engine) {
  engine::Node* node = engine.scene().find(kObjectName);
  if (node) {
    if (auto* controller = node->get_component<NativeShareController>()) return *controller;
  } else {
    node = &engine.scene().create_child(kObjectName);
  }
  return node->add_component<NativeShareController>(engine);
}

void NativeShareController::Configure(std::filesystem::path cacheDir,
                                      std::unique_ptr<platform::ShareSheet> sheet) {
  sharing().cacheDir = std::move(cacheDir);
  // Assigning destroys the previous sheet, so a reference obtained earlier from sheet() must not
  // be kept across this call.
  sharing().sheet = std::move(sheet);
}

std::filesystem::path NativeShareController::ScreenshotPath() {
  return cache_dir() / kScreenshotFileName;
}

void NativeShareController::ShareText() {
  // The callback holds a weak token instead of this: once the controller is destroyed, lock()
  // fails and the share is dropped.
  engine_.at_end_of_frame([alive = std::weak_ptr<int>(alive_)] {
    if (alive.lock()) TextShare();
  });
}

void NativeShareController::ShareImage() {
  engine_.capture_frame([alive = std::weak_ptr<int>(alive_)](const engine::Image& screen) {
    if (alive.lock()) TakeScreenshotAndShare(screen);
  });
}

void NativeShareController::TextShare() {
  platform::ShareSheet& s = sheet();
  s.show(s.create_request()
             .set_subject(TextSet::Share_Subject())
             .set_text(TextSet::Share_Text())
             .set_link(AppConfig::Market_URL())
             .set_callback(&Callback_Share));
}

void NativeShareController::TakeScreenshotAndShare(const engine::Image& screen) {
  const std::filesystem::path path = ScreenshotPath();
  // A screen has no transparency: an RGB picture.
  auto png = engine::encode_png(screen, /*alpha=*/false);
  if (!png) {
    spdlog::error("===== NativeShareController: the screen could not be captured; nothing shared");
    return;
  }
  // The folder is made first, since the cache directory may not exist yet; if that fails, no write
  // is tried.
  if (!platform::ensure_directory(path.parent_path()) || !platform::write_file_atomic(path, *png)) {
    spdlog::error(
        "===== NativeShareController: the screenshot could not be written to \"{}\"; "
        "nothing shared",
        path.string());
    return;
  }
  spdlog::info("Screenshot saved: {}", path.string());
  platform::ShareSheet& s = sheet();
  s.show(s.create_request().add_file(path).set_callback(&Callback_Share));
}

void NativeShareController::Callback_Share(platform::ShareResult result,
                                           const std::string& target) {
  spdlog::info("Share result: {} / shareTarget: {}", platform::share_result_name(result), target);
}

}  // namespace zintara
