#pragma once
// Where the game's font files are: the asset folder's fonts/ (copied by the
// build from the Debian packages fonts-nanum and fonts-lato, see
// asset_paths.h); ZINTARA_FONT_DIR names a folder holding the same file
// names instead.

#include <string>

namespace zintara::engine {

enum class FontFace {
  KoreanBold,      // NanumSquareRoundB.ttf
  KoreanRegular,   // NanumSquareRoundR.ttf
  EnglishBlack,    // Lato-Black.ttf
  EnglishBold,     // Lato-Bold.ttf
  EnglishRegular,  // Lato-Regular.ttf
};

// File name of a face, without folder.
const char* font_file_name(FontFace face);
// Debian package that ships the face.
const char* font_package(FontFace face);
// Full path: $ZINTARA_FONT_DIR/<file> when set, else the asset folder's
// fonts/<file>.
std::string font_path(FontFace face);

}  // namespace zintara::engine
