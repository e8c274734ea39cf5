#pragma once
// Banner pictures of a few made-up games of the maker, drawn by the server
// itself so the more-games catalogue has something to show in development:
// GET /more-games/<game>_<ko|en>.png (tools/devserver/remote-config.example.json
// lists them).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zintara::devserver {

inline constexpr int kBannerWidth = 600;
inline constexpr int kBannerHeight = 200;

// The games there are banners of.
std::vector<std::string> banner_games();

// The PNG of `game`'s banner in `language` ("ko" or "en"); none for a game
// or language there is no banner of.
std::optional<std::string> banner_png(std::string_view game, std::string_view language);

}  // namespace zintara::devserver
