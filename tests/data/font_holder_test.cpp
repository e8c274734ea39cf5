/*
 * Checks how a language code is turned into a Language and how a FontHolder gets the faces of that
 * language. Initialize loads the faces itself or takes them from a loader passed to it, and the
 * static getters then answer through the registered holder. They return null when there is no
 * holder or the font files are not found.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <string>

#include "data/font_holder.h"
#include "data/language.h"
#include "support/log_capture.h"

namespace zintara {
namespace {

// Case does not matter and a region may follow '-' or '_', but the part before it must be exactly
// "ko"; other codes, the empty one included, give English.
TEST(Language, FromCode) {
  struct Case {
    const char* code;
    Language language;
  } cases[] = {
      {"ko", Language::Korean},    {"KO", Language::Korean},  {"ko-KR", Language::Korean},
      {"ko_KR", Language::Korean}, {"en", Language::English}, {"ja", Language::English},
      {"kok", Language::English},  // Konkani is not Korean
      {"", Language::English},     {"k", Language::English},
  };
  for (const auto& c : cases) EXPECT_EQ(Language_FromCode(c.code), c.language) << c.code;
  EXPECT_STREQ(Language_Code(Language::Korean), "ko");
  EXPECT_STREQ(Language_Code(Language::English), "en");
}

TEST(FontHolder, PicksTheFacesOfTheLanguage) {
  struct Case {
    Language language;
    const char* bold;
    const char* regular;
  } cases[] = {
      {Language::Korean, "NanumSquareRoundB.ttf", "NanumSquareRoundR.ttf"},
      {Language::English, "Lato-Bold.ttf", "Lato-Regular.ttf"},
  };
  // Loaded by the holder, or ahead on another thread and handed over.
  for (const bool ahead : {false, true})
    for (const auto& c : cases) {
      SCOPED_TRACE(ahead ? "loaded ahead" : "loaded by the holder");
      FontHolder fonts;
      if (ahead) {
        auto loading =
            std::async(std::launch::async, [&c] { return FontHolder::Load(c.language); });
        // A future can be read only once and this one ends with the block, so the loader must be
        // called once, within Initialize, and not at a later GetFont.
        fonts.Initialize(c.language, [&loading] { return loading.get(); });
      } else {
        fonts.Initialize(c.language);
      }
      EXPECT_EQ(FontHolder::_instance, &fonts);
      EXPECT_EQ(fonts.language(), c.language);
      ASSERT_NE(FontHolder::GetFont(), nullptr) << "install fonts-nanum and fonts-lato";
      ASSERT_NE(FontHolder::GetFont_Regular(), nullptr);
      auto ends_with = [](const std::string& s, const std::string& tail) {
        // The size check comes first because the unsigned subtraction would wrap around for a path
        // shorter than the tail.
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
      };
      EXPECT_TRUE(ends_with(FontHolder::GetFont()->path(), c.bold))
          << FontHolder::GetFont()->path();
      EXPECT_TRUE(ends_with(FontHolder::GetFont_Regular()->path(), c.regular));
    }
  // Each holder was destroyed at the end of its loop pass and cleared the registration.
  EXPECT_EQ(FontHolder::_instance, nullptr);
  EXPECT_EQ(FontHolder::GetFont(), nullptr);  // no holder: null, not a crash
}

TEST(FontHolder, MissingFilesAreLoggedAndReadAsNull) {
  const char* previous = std::getenv("ZINTARA_FONT_DIR");
  // The text is copied because setenv may invalidate the pointer from getenv; afterwards previous
  // only tells whether the variable was set.
  const std::string saved = previous ? previous : "";
  ::setenv("ZINTARA_FONT_DIR", "/nonexistent/zintara-fonts", 1);
  {
    testing::LogCapture log;
    FontHolder fonts;
    fonts.Initialize(Language::Korean);
    EXPECT_EQ(FontHolder::GetFont(), nullptr);
    EXPECT_EQ(FontHolder::GetFont_Regular(), nullptr);
    EXPECT_TRUE(log.contains("NanumSquareRoundB.ttf"));
  }
  // A variable that was not set before is removed, since an empty value is not the same as none.
  if (previous)
    ::setenv("ZINTARA_FONT_DIR", saved.c_str(), 1);
  else
    ::unsetenv("ZINTARA_FONT_DIR");
}

}  // namespace
}  // namespace zintara
