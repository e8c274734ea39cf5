// Every text must be drawable in the font of its language: a glyph missing
// from the face would show as an empty box on screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/font.h"
#include "engine/font_paths.h"
#include "ui/text/text_set.h"

namespace zintara {
namespace {

using engine::FontFace;

struct LanguageFaces {
  Language language;
  FontFace faces[3];
  int count;
};

TEST(TextGlyphs, EveryTextIsDrawnByTheFontsOfItsLanguage) {
  const LanguageFaces cases[] = {
      {Language::Korean, {FontFace::KoreanBold, FontFace::KoreanRegular}, 2},
      {Language::English,
       {FontFace::EnglishBold, FontFace::EnglishRegular, FontFace::EnglishBlack},
       3},
  };
  for (const auto& c : cases) {
    TextSet::Initialize(c.language);
    for (int f = 0; f < c.count; ++f) {
      const auto font = engine::Font::load(engine::font_path(c.faces[f]));
      ASSERT_NE(font, nullptr) << "install " << engine::font_package(c.faces[f]);
      for (std::size_t i = 0; i < kTextKeyCount; ++i) {
        const auto key = static_cast<TextKey>(i);
        EXPECT_TRUE(font->has_glyphs(TextSet::Get(key)))
            << engine::font_file_name(c.faces[f]) << " lacks a glyph of " << TextKey_Name(key)
            << ": " << TextSet::Get(key);
      }
    }
  }
}

TEST(TextGlyphs, MissingGlyphsAndBadUtf8AreFound) {
  const auto lato = engine::Font::load(engine::font_path(FontFace::EnglishBold));
  ASSERT_NE(lato, nullptr) << "install fonts-lato";
  EXPECT_TRUE(lato->has_glyphs("RECORD : 12\n"));
  EXPECT_TRUE(lato->has_glyphs(""));
  EXPECT_FALSE(lato->has_glyphs("최고기록"));             // Lato has no Hangul
  EXPECT_FALSE(lato->has_glyphs("OK \xF0\x9F\x98\x80"));  // nor emoji (4-byte UTF-8)
  EXPECT_FALSE(lato->has_glyphs("\xC3"));                 // cut-off sequence
  EXPECT_FALSE(lato->has_glyphs("\xC3\x28"));             // bad continuation byte
  EXPECT_FALSE(lato->has_glyphs("\xFF"));                 // no sequence starts so
  const auto nanum = engine::Font::load(engine::font_path(FontFace::KoreanBold));
  ASSERT_NE(nanum, nullptr) << "install fonts-nanum";
  EXPECT_TRUE(nanum->has_glyphs("최고기록 : 12"));
}

}  // namespace
}  // namespace zintara
