/*
 * Maps a FontFace to its file name and Debian package, and joins the file name to a folder,
 * reading the environment on every call.
 */
#include "engine/font_paths.h"

#include <cstdlib>
#include <string>

#include "engine/asset_paths.h"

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
  // Reached just by a value outside the enum.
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
  // A variable that is set but empty counts as unset; otherwise the path would start at the
  // filesystem root.
  if (const char* dir = std::getenv("ZINTARA_FONT_DIR"); dir && *dir)
    return std::string(dir) + "/" + font_file_name(face);
  return asset_path(std::string("fonts/") + font_file_name(face));
}

}  // namespace zintara::engine
