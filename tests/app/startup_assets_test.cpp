// The fonts made while the window opens are the language's faces, handed
// over once; a second ask loads them again rather than answering nothing.

#include "app/startup_assets.h"

#include <gtest/gtest.h>

#include <string>

namespace zintara {
namespace {

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(StartupAssets, HandsOverTheFacesOfItsLanguage) {
  struct Case {
    Language language;
    const char* bold;
    const char* regular;
  } cases[] = {
      {Language::Korean, "NanumSquareRoundB.ttf", "NanumSquareRoundR.ttf"},
      {Language::English, "Lato-Bold.ttf", "Lato-Regular.ttf"},
  };
  for (const auto& c : cases) {
    StartupAssets assets(c.language);
    EXPECT_EQ(assets.language(), c.language);
    const FontHolder::LoadedFaces fonts = assets.Fonts();
    for (int ask = 1; ask <= 2; ++ask) {
      SCOPED_TRACE("ask " + std::to_string(ask));
      const FontHolder::Faces faces = fonts();
      ASSERT_NE(faces.bold, nullptr) << "install fonts-nanum and fonts-lato";
      ASSERT_NE(faces.regular, nullptr);
      ASSERT_NE(faces.logo, nullptr);
      EXPECT_TRUE(EndsWith(faces.bold->path(), c.bold)) << faces.bold->path();
      EXPECT_TRUE(EndsWith(faces.regular->path(), c.regular)) << faces.regular->path();
      EXPECT_TRUE(EndsWith(faces.logo->path(), "Lato-Black.ttf")) << faces.logo->path();
    }
  }
}

}  // namespace
}  // namespace zintara
