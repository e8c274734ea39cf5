/*
 * Checks where font files are looked up: in the build's own asset folder by default, or in the
 * folder that ZINTARA_FONT_DIR names when it is set.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/asset_paths.h"
#include "engine/font.h"
#include "engine/font_paths.h"

namespace zintara::engine {
namespace {

// A file that cannot be opened gives an empty string, so a missing licence fails the search below.
std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A program run from the build tree reads the fonts the build copied, not
// the system's, and their licences travel with them.
TEST(AssetPaths, EveryFaceLoadsFromTheBuildsAssetFolderBesideItsLicence) {
  // An inherited setting would redirect font_path, so the test stops here instead of blaming each
  // face.
  ASSERT_EQ(std::getenv("ZINTARA_FONT_DIR"), nullptr);
  const std::filesystem::path fonts = std::filesystem::path(build_asset_folder()) / "fonts";
  for (FontFace face : {FontFace::KoreanBold, FontFace::KoreanRegular, FontFace::EnglishBlack,
                        FontFace::EnglishBold, FontFace::EnglishRegular}) {
    const std::string path = font_path(face);
    SCOPED_TRACE(path);
    EXPECT_EQ(std::filesystem::path(path), fonts / font_file_name(face));
    EXPECT_NE(Font::load(path), nullptr);
    const std::string licence = FileText(fonts / (std::string(font_package(face)) + ".copyright"));
    EXPECT_NE(licence.find("OFL-1.1"), std::string::npos);
  }
}

TEST(AssetPaths, TheFontFolderSettingWinsAndAMissingFileLoadsNothing) {
  setenv("ZINTARA_FONT_DIR", "/nonexistent/fonts", 1);
  const std::string path = font_path(FontFace::EnglishBold);
  // Removed before the checks, so that a failure cannot leave the setting behind for other tests.
  unsetenv("ZINTARA_FONT_DIR");
  EXPECT_EQ(path, "/nonexistent/fonts/Lato-Bold.ttf");
  EXPECT_EQ(Font::load(path), nullptr);
}

}  // namespace
}  // namespace zintara::engine
