#pragma once
// Where the files the game reads at run time (its fonts) are: the build
// copies them from the Debian packages into its asset folder, with their
// licence texts, and an install puts that folder under
// <prefix>/share/zintara/assets. They are read through SDL_RWops, so on
// Android the same relative name reads the APK's assets.

#include <string>
#include <string_view>

namespace zintara::engine {

// The file `relative` (e.g. "fonts/Lato-Bold.ttf") of the asset folder:
// the installed copy beside the program (<program dir>/../share/zintara/
// assets) when it holds the file, else the build's asset folder; on Android
// `relative` itself (an APK asset).
std::string asset_path(std::string_view relative);

// The build's own asset folder (where a program run from the build tree reads).
std::string build_asset_folder();

}  // namespace zintara::engine
