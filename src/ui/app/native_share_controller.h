#pragma once
// Hands content to the system's share sheet: the invitation text with the
// store link (the title page's share button) and a screenshot of the screen
// (the game-over screen's share button). Each share waits for the end of the
// current frame, so the screenshot holds the fully drawn frame; every call
// shares on its own, two in one frame share twice.
//
//   NativeShareController::Configure(platform::CacheDirectory(dataDirOverride),
//                                    std::make_unique<platform::DesktopShareSheet>());
//   NativeShareController::Instance(engine).ShareImage();
//
// The screenshot is written to "shared img.png" in the cache folder,
// replacing the one before (through a temporary file and a rename, so the
// sheet never reads half a picture), and its path is logged. A screenshot
// that cannot be read, encoded or written is logged and nothing is shared.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/node.h"
#include "platform/share_sheet.h"

namespace zintara::engine {
class Engine;
struct Image;
}  // namespace zintara::engine

namespace zintara {

class NativeShareController : public engine::Component {
 public:
  static constexpr const char* kObjectName = "NativeShareController";
  static constexpr const char* kScreenshotFileName = "shared img.png";

  explicit NativeShareController(engine::Engine& engine);
  ~NativeShareController() override;

  // The engine's controller: the scene object "NativeShareController"
  // carrying it, made on first use.
  static NativeShareController& Instance(engine::Engine& engine);
  // The cache folder for screenshots and the sheet that shows every later
  // share. Until it is called (and for an empty folder or a null sheet):
  // the desktop cache folder and the desktop sheet.
  static void Configure(std::filesystem::path cacheDir,
                        std::unique_ptr<platform::ShareSheet> sheet);
  // Where the screenshot goes with the current configuration.
  static std::filesystem::path ScreenshotPath();

  // The invitation: subject Share_Subject, text Share_Text, link Market_URL.
  void ShareText();
  // A screenshot of this frame as drawn, the file only.
  void ShareImage();

 private:
  static void TextShare();
  static void TakeScreenshotAndShare(const engine::Image& screen);
  static void Callback_Share(platform::ShareResult result, const std::string& target);

  engine::Engine& engine_;
  // Pending shares end with the controller.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zintara
