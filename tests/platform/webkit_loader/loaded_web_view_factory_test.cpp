#include "platform/webkit_loader/loaded_web_view_factory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace zintara::platform {
namespace {

// Whether a shared object whose file name holds `part` is mapped into this
// process.
bool Mapped(const std::string& part) {
  std::ifstream maps("/proc/self/maps");
  const std::string text{std::istreambuf_iterator<char>(maps), {}};
  return text.find(part) != std::string::npos;
}

bool HaveDisplay() {
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

// One process, one module: the first page is the moment it loads, so the
// whole story is one test.
TEST(LoadedWebViewFactory, LoadsWebKitOnlyWithTheFirstPage) {
  ASSERT_FALSE(Mapped("libwebkit2gtk")) << "this test program must not link WebKitGTK";
  // A missing file first: the next one is tried.
  auto factory = MakeLoadedWebViewFactory(
      {"/nonexistent/zintara_webkit_module.so", ZINTARA_TEST_WEBKIT_MODULE});
  factory->set_game_window([] { return GameWindow{.x = 5, .y = 6, .width = 360, .height = 640}; });
  for (int frame = 0; frame < 3; ++frame) factory->pump();
  EXPECT_FALSE(factory->take_back_key());
  EXPECT_FALSE(Mapped("libwebkit2gtk"));
  EXPECT_FALSE(Mapped("libgtk-3"));
  EXPECT_FALSE(Mapped("zintara_webkit_module"));

  std::string message;
  auto view = factory->create("LoaderTestView", [&](const std::string& m) { message = m; });
  EXPECT_TRUE(Mapped("zintara_webkit_module"));
  EXPECT_TRUE(Mapped("libwebkit2gtk"));
  if (HaveDisplay()) {
    ASSERT_NE(view, nullptr);
    view->set_margins(0, 0, 0, 0);
    view->load("about:blank");
    view->set_visible(true);
    for (int frame = 0; frame < 10; ++frame) factory->pump();
    EXPECT_FALSE(factory->take_back_key());
    // A second page uses the module already loaded.
    auto second = factory->create("LoaderTestView2", [](const std::string&) {});
    EXPECT_NE(second, nullptr);
  } else {
    EXPECT_EQ(view, nullptr) << "no display: the page is not available";
  }
  view.reset();
  factory->pump();
}

// Modules that cannot be used: every page is not available, nothing throws,
// and the frame's calls stay harmless.
TEST(LoadedWebViewFactory, ModuleThatCannotLoadMakesNoViews) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("zintara_loader_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto garbage = dir / "zintara_webkit_module.so";
  std::ofstream(garbage) << "not a shared object";
  struct Case {
    const char* what;
    std::vector<std::string> files;
  };
  const Case cases[] = {
      {"no file to try", {}},
      {"missing file", {(dir / "absent.so").string()}},
      {"not a shared object", {garbage.string()}},
      // A real shared object without the module's entry.
      {"no entry", {"libm.so.6"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto factory = MakeLoadedWebViewFactory(c.files);
    factory->set_game_window([] { return GameWindow{}; });
    EXPECT_EQ(factory->create("A", [](const std::string&) {}), nullptr);
    EXPECT_EQ(factory->create("B", [](const std::string&) {}), nullptr);
    factory->pump();
    EXPECT_FALSE(factory->take_back_key());
  }
  std::filesystem::remove_all(dir);
}

TEST(LoadedWebViewFactory, ProgramLooksBesideItselfThenInItsLibFolder) {
  const auto files = WebKitModuleFiles();
  ASSERT_EQ(files.size(), 2u);
  const auto dir = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  EXPECT_EQ(files[0], (dir / "zintara_webkit_module.so").string());
  EXPECT_EQ(files[1], (dir.parent_path() / "lib/zintara/zintara_webkit_module.so").string());
}

}  // namespace
}  // namespace zintara::platform
