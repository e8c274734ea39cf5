#pragma once
// The GUI's icons, drawn in code: white shapes on transparent pixels, tinted
// by the sprite that shows them (the frame colour on the floor colour).
// Every icon is a signed-distance shape on a square from −1 to 1 (y up), so
// it rasterises anti-aliased at any size; line icons share one stroke width.
//
//   engine::TexturePtr pause = ui::icon_texture(ui::Icon::Pause, 96);

#include <array>
#include <cstddef>

#include "engine/math.h"
#include "engine/texture.h"

namespace zintara::ui {

enum class Icon {
  QuestionMark,  // how to play
  Leaderboard,   // three bars
  Pause,
  Gear,       // settings
  MoreGames,  // 2 × 2 rounded squares
  Login,      // head and shoulders
  Speed,      // double chevron
  Power,      // lightning bolt
  Drawer,     // three lines
  Home,
  Restart,  // circular arrow
  Share,    // three connected dots
  Star,
  Trophy,
  CloudUpload,  // cloud with an up arrow
  Close,
  SoundOn,
  SoundOff,
  Check,
};

inline constexpr std::size_t kIconCount = 19;
const std::array<Icon, kIconCount>& all_icons();
const char* icon_name(Icon icon);

// Stroke width of the line icons, in icon units (the square is 2 across).
inline constexpr float kIconStroke = 0.2f;

// Signed distance of a point of the icon square to the icon's outline.
float icon_distance(Icon icon, engine::Vec2 p);

// Pixel sizes outside this range are clamped (with a log line).
inline constexpr int kMinIconPixels = 8;
inline constexpr int kMaxIconPixels = 1024;

// A square picture of `pixel_size` texels: white, alpha = coverage.
engine::Image rasterise_icon(Icon icon, int pixel_size);
// The same as a texture, made once per (icon, size) and shared after.
engine::TexturePtr icon_texture(Icon icon, int pixel_size);

}  // namespace zintara::ui
