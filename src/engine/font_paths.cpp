#include "engine/font_paths.h"

#include <cstdlib>

namespace zintara::engine {

const char* font_file_name(FontFace face) {
  switch (face) {
    case FontFace::KoreanBold:
      return "NanumSquareRoundB.ttf";
    case FontFace::KoreanRegular:
      return "NanumSquareRoundR.ttf";
    case FontFace::EnglishBlack:
      return "Lato-Black.ttf";
    case FontFace::EnglishBold:
      return "Lato-Bold.ttf";
    case FontFace::EnglishRegular:
      return "Lato-Regular.ttf";
  }
  return "";
}

const char* font_package(FontFace face) {
  switch (face) {
    case FontFace::KoreanBold:
    case FontFace::KoreanRegular:
      return "fonts-nanum";
    default:
      return "fonts-lato";
  }
}

std::string font_path(FontFace face) {
  if (const char* dir = std::getenv("ZINTARA_FONT_DIR"); dir && *dir)
    return std::string(dir) + "/" + font_file_name(face);
  const char* folder = font_package(face) == std::string("fonts-nanum")
                           ? "/usr/share/fonts/truetype/nanum/"
                           : "/usr/share/fonts/truetype/lato/";
  return std::string(folder) + font_file_name(face);
}

}  // namespace zintara::engine
