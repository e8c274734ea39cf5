// The fonts made while the window opens are the language's faces, handed
// over once; a second ask loads them again rather than answering nothing.

#include "app/startup_assets.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "ui/text/text_tables.h"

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

// The labels and popups made before the first frame measure the language's
// texts; the faces come with every line of them measured already.
TEST(StartupAssets, FacesComeWithTheLanguagesTextsMeasured) {
  for (Language language : {Language::English, Language::Korean}) {
    const bool korean = language == Language::Korean;
    std::set<std::string_view> lines;
    for (auto table : {korean ? CommonTexts_Korean() : CommonTexts_English(),
                       korean ? GameTexts_Korean() : GameTexts_English()})
      for (const TextEntry& entry : table)
        for (std::size_t start = 0; start <= entry.text.size();) {
          std::size_t end = std::min(entry.text.find('\n', start), entry.text.size());
          if (end > start) lines.insert(entry.text.substr(start, end - start));
          start = end + 1;
        }
    ASSERT_GT(lines.size(), 100u);
    StartupAssets assets(language);
    const FontHolder::Faces faces = assets.Fonts()();
    ASSERT_NE(faces.bold, nullptr);
    ASSERT_NE(faces.regular, nullptr);
    EXPECT_EQ(faces.bold->measured_lines(), lines.size()) << Language_Code(language);
    EXPECT_EQ(faces.regular->measured_lines(), lines.size()) << Language_Code(language);
    // Loaded on the asking thread, nothing is measured ahead.
    StartupAssets later(language, /*start=*/false);
    EXPECT_EQ(later.Fonts()().bold->measured_lines(), 0u);
  }
}

}  // namespace
}  // namespace zintara
