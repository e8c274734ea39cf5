// Sharing through a recording sheet on a small headless screen: what each
// request carries, that it is made after the frame is drawn, the screenshot
// file and its pixels, one share per press, and a failed write.

#include "ui/app/native_share_controller.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "data/app_config.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "engine/image_io.h"
#include "engine/renderers.h"
#include "platform/settings.h"
#include "support/log_capture.h"
#include "support/pixel_probe.h"
#include "support/temp_dir.h"
#include "ui/text/text_set.h"

namespace zintara {
namespace {

// The width is 216 / 48 = 4.5 units, so the 2-unit quad covers 96 px and the centre pixel (108,
// 192) lies well inside it.
constexpr int kW = 216, kH = 384;  // 48 px a unit under a half-height of 4
const engine::Color kRed{1, 0, 0};
const engine::Color kGreen{0, 1, 0};
const engine::Color kBlue{0, 0, 1};

// Keeps every request it is shown and answers at once.
class RecordingSheet : public platform::ShareSheet {
 public:
  // The list is shared with the fixture because the sheet itself is handed over to the controller;
  // the test can read the requests without reaching the sheet.
  explicit RecordingSheet(std::shared_ptr<std::vector<platform::ShareRequest>> shown)
      : shown_(std::move(shown)) {}
  void show(platform::ShareRequest request) override {
    // The copy is kept before the answer is given, so the request is already on record when the
    // result gets logged.
    shown_->push_back(request);
    request.finish(platform::ShareResult::Shared, "recorder");
  }

 private:
  std::shared_ptr<std::vector<platform::ShareRequest>> shown_;
};

testing::Rgba centre(const engine::Image& img) {
  return testing::PixelAt(img, img.width / 2, img.height / 2);
}
// The test colours differ by a whole channel, so the small tolerance absorbs rounding without
// mistaking one for another.
bool is(testing::Rgba p, engine::Color c) {
  return testing::Near(p, c, 2);
}

// A scene with one camera and one red quad, rebuilt for each test. The controller's configuration
// and AppConfig are static, so they outlive a test and have to be put back in TearDown.
class Sharing : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::HeadlessConfig config;
    config.width = kW;
    config.height = kH;
    engine = std::make_unique<engine::Engine>(
        std::make_unique<engine::HeadlessBackend>(std::move(config)), 1);
    engine::Node& root = engine->scene().create_child("field");
    engine::Node& cam_node = root.create_child("camera");
    cam_node.set_local_position(engine::Vec3{0, 0, -10});
    auto& cam = cam_node.add_component<engine::Camera>();
    cam.orthographic_size = 4;
    cam.root = &root;
    engine->add_camera(&cam);
    auto& quad = root.create_child("quad").add_component<engine::QuadRenderer>();
    quad.size = {2, 2};
    quad.material = engine::Material::make(kRed);
    // Borrowed from the quad's renderer so that a test can repaint the quad between frames; it
    // must not be used once the engine is gone.
    colour = quad.material.get();
    NativeShareController::Configure(cache, std::make_unique<RecordingSheet>(shown));
  }
  void TearDown() override {
    NativeShareController::Configure({}, nullptr);
    // Drops the market link that the invitation test sets, so that no later test inherits it.
    AppConfig::Initialize(AppPlatform::Other, dir.path(), platform::Settings{});
  }

  NativeShareController& controller() { return NativeShareController::Instance(*engine); }
  // Empty when the file is missing or unreadable, so callers check it before they look at pixels.
  std::optional<engine::Image> screenshot() const {
    return engine::load_png((cache / "shared img.png").string());
  }

  zintara::testing::TempDir dir;
  // Only a path: the folder is not made here, which lets the failed-write test put a plain file in
  // its place. It is built from dir, so dir has to be declared first.
  std::filesystem::path cache = dir / "cache";
  std::shared_ptr<std::vector<platform::ShareRequest>> shown =
      std::make_shared<std::vector<platform::ShareRequest>>();
  // Declared after dir, so it is destroyed while the temporary folder still exists.
  std::unique_ptr<engine::Engine> engine;
  engine::Material* colour = nullptr;
};

TEST_F(Sharing, TheInvitationCarriesTheTextsAndTheMarketLinkInEitherLanguage) {
  AppConfig::Initialize(
      AppPlatform::Android, dir.path(),
      platform::Settings::from_text(R"({"market_url_android": "https://play.example/zintara"})"));
  struct Case {
    Language language;
    std::string subject, text;
  };
  for (const Case& c : {Case{Language::English, "Zintara", "Try it right now!"},
                        Case{Language::Korean, "진타라", "지금 바로 도전하세요!"}}) {
    SCOPED_TRACE(Language_Code(c.language));
    TextSet::Initialize(c.language);
    // Both languages run on the same engine and list; without this the second pass would count the
    // first one's request as well.
    shown->clear();
    zintara::testing::LogCapture log;
    controller().ShareText();
    EXPECT_TRUE(shown->empty());  // not inside the press
    engine->run_frame();
    ASSERT_EQ(shown->size(), 1u);
    const auto& r = shown->front();
    EXPECT_EQ(r.subject(), c.subject);
    EXPECT_EQ(r.text(), c.text);
    EXPECT_EQ(r.link(), "https://play.example/zintara");
    EXPECT_TRUE(r.files().empty());
    EXPECT_TRUE(log.contains("Share result: Shared / shareTarget: recorder")) << log.text();
  }
}

TEST_F(Sharing, TheScreenshotIsTheFinishedFrameAtTheScreenSizeAndTheOnlyContent) {
  zintara::testing::LogCapture log;
  // Pressed in the frame step; the frame is changed after the press, before it is drawn.
  auto press = engine->add_frame_listener([&] {
    // The count is 1 in the first run_frame and 2 in the second, so the check between them must
    // find nothing shared.
    if (engine->time().frame_count() == 2) controller().ShareImage();
  });
  auto repaint = engine->add_late_listener([&] { colour->color = kGreen; });
  engine->run_frame();
  EXPECT_TRUE(shown->empty());
  engine->run_frame();
  ASSERT_EQ(shown->size(), 1u);
  const auto& r = shown->front();
  EXPECT_EQ(r.files(), std::vector<std::filesystem::path>{cache / "shared img.png"});
  EXPECT_EQ(r.subject(), "");
  EXPECT_EQ(r.text(), "");
  EXPECT_EQ(r.link(), "");
  auto png = screenshot();
  ASSERT_TRUE(png.has_value());
  EXPECT_EQ(png->width, engine->screen_width());
  EXPECT_EQ(png->height, engine->screen_height());
  EXPECT_TRUE(is(centre(*png), kGreen));
  EXPECT_TRUE(log.contains("Screenshot saved: " + (cache / "shared img.png").string()));
  EXPECT_TRUE(log.contains("Share result: Shared / shareTarget: recorder"));
}

TEST_F(Sharing, ASecondScreenshotReplacesTheFirstUnderTheSameName) {
  controller().ShareImage();
  engine->run_frame();
  // Read into memory now, since the next share writes over the same file.
  auto first = screenshot();
  ASSERT_TRUE(first.has_value());
  EXPECT_TRUE(is(centre(*first), kRed));
  colour->color = kBlue;
  controller().ShareImage();
  engine->run_frame();
  auto second = screenshot();
  ASSERT_TRUE(second.has_value());
  EXPECT_TRUE(is(centre(*second), kBlue));
  ASSERT_EQ(shown->size(), 2u);
  // Both requests name one path, so after the second share the first request's file shows the blue
  // picture too.
  EXPECT_EQ((*shown)[0].files(), (*shown)[1].files());
  // No temporary file is left beside it.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(cache)) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST_F(Sharing, EveryPressSharesOnItsOwnInPressOrder) {
  TextSet::Initialize(Language::English);
  controller().ShareImage();
  controller().ShareText();
  controller().ShareImage();
  controller().ShareText();
  engine->run_frame();
  ASSERT_EQ(shown->size(), 4u);
  // Images were pressed at 0 and 2, texts at 1 and 3: an even index carries one file and no
  // subject, an odd one the subject and no file.
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ((*shown)[i].files().size(), i % 2 == 0 ? 1u : 0u);
    EXPECT_EQ((*shown)[i].subject(), i % 2 == 0 ? "" : "Zintara");
  }
  // A further frame with no press adds nothing, which shows that the waiting shares were used up.
  engine->run_frame();
  EXPECT_EQ(shown->size(), 4u);
}

TEST_F(Sharing, AScreenshotThatCannotBeWrittenIsLoggedAndNotShared) {
  // The stream is a temporary, closed at the end of this statement, so the file is in place before
  // the press. With a plain file under that name, the folder cannot be made.
  std::ofstream(cache) << "a file where the folder should be";
  zintara::testing::LogCapture log;
  controller().ShareImage();
  engine->run_frame();
  EXPECT_TRUE(shown->empty());
  EXPECT_TRUE(log.contains("could not be written")) << log.text();
  EXPECT_FALSE(log.contains("Screenshot saved"));
}

TEST_F(Sharing, OneControllerPerEngineOnASceneObjectAndItsPendingSharesEndWithIt) {
  NativeShareController& a = controller();
  EXPECT_EQ(&a, &controller());
  engine::Node* node = engine->scene().find("NativeShareController");
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->get_component<NativeShareController>(), &a);

  engine::Engine other(std::make_unique<engine::HeadlessBackend>(engine::HeadlessConfig{}), 1);
  EXPECT_NE(&NativeShareController::Instance(other), &a);

  a.ShareText();
  a.ShareImage();
  // Destroyed with a text and an image still waiting for the end of the frame. The reference a
  // must not be used from here on.
  node->destroy();
  engine->run_frame();
  EXPECT_TRUE(shown->empty());
  // Made again on the next use.
  controller().ShareText();
  engine->run_frame();
  // One and not three: the new controller starts with no shares from the destroyed one.
  EXPECT_EQ(shown->size(), 1u);
}

}  // namespace
}  // namespace zintara
