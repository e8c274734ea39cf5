/*
 * Draws a 600 x 200 banner in memory for one game of a fixed table and returns it as PNG bytes.
 * Shapes are signed distance functions that the canvas samples at pixel centres and blends over
 * what is already there, so the order of the drawing calls is the stacking order. Text goes
 * another way, from a bitmap face straight to blended squares. Coordinates are pixels with y
 * growing downwards, and colours are floats from 0 to 1 until they are blended into the canvas's
 * bytes.
 */
#include "devserver/banner_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "devserver/png_writer.h"

namespace zintara::devserver {

namespace {

struct Rgb {
  float r, g, b;
};

// Linear from `a` at t = 0 to `b` at t = 1. `t` is not clamped, so the caller keeps it in range;
// the banner's last row passes 199 / 200 = 0.995.
Rgb mix(Rgb a, Rgb b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

enum class Motif { Orbits, Blocks, Tiles, Waves };

// `id` is the lookup key and `title` may use only characters glyph() knows, since others are drawn
// as gaps. `bottom` is also the ink of the motif and of the "PLAY" text, so it has to stand out on
// white as well as end the gradient.
struct Game {
  const char* id;
  const char* title;
  Rgb top, bottom, accent;
  Motif motif;
};

constexpr std::array kGames{
    Game{"orbit",
         "ORBIT HOP",
         {0.29f, 0.36f, 0.93f},
         {0.45f, 0.20f, 0.78f},
         {1.0f, 0.80f, 0.25f},
         Motif::Orbits},
    Game{"stack",
         "STACK TOWER",
         {1.0f, 0.62f, 0.20f},
         {0.90f, 0.30f, 0.22f},
         {0.20f, 0.22f, 0.30f},
         Motif::Blocks},
    Game{"tiles",
         "TILE MATCH",
         {0.20f, 0.75f, 0.52f},
         {0.07f, 0.50f, 0.45f},
         {1.0f, 0.95f, 0.55f},
         Motif::Tiles},
    Game{"drift",
         "NEON DRIFT",
         {0.16f, 0.12f, 0.28f},
         {0.45f, 0.10f, 0.42f},
         {0.30f, 0.95f, 0.95f},
         Motif::Waves},
    Game{"retired",
         "OLD CLASSIC",
         {0.55f, 0.57f, 0.60f},
         {0.38f, 0.40f, 0.44f},
         {0.90f, 0.90f, 0.90f},
         Motif::Blocks},
};

// A 5 x 7 pixel face for capitals, digits and the space; each row is five
// bits, the left pixel in the high bit.
const std::array<std::uint8_t, 7>* glyph(char c) {
  // The position in the table is the lookup key: entries must stay in order from A to Z, and the
  // digits below from 0 to 9.
  static const std::array<std::array<std::uint8_t, 7>, 26> letters{{
      {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}, {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E},
      {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}, {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E},
      {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}, {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10},
      {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}, {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},
      {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}, {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C},
      {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}, {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F},
      {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}, {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11},
      {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10},
      {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}, {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11},
      {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}, {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04},
      {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04},
      {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}, {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11},
      {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F},
  }};
  static const std::array<std::array<std::uint8_t, 7>, 10> digits{{
      {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E},
      {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
      {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F},
      {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
      {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02},
      {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
      {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E},
      {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
      {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E},
      {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},
  }};
  // The range checks keep the index inside the tables. Anything else, the space and lower case
  // included, gives null, which Canvas::text() shows as a gap. The tables are static, so the
  // pointer stays valid.
  if (c >= 'A' && c <= 'Z') return &letters[static_cast<std::size_t>(c - 'A')];
  if (c >= '0' && c <= '9') return &digits[static_cast<std::size_t>(c - '0')];
  return nullptr;
}

class Canvas {
 public:
  // Four bytes per pixel, row by row, all zero and so fully transparent. The cast comes first so
  // that the whole product is computed as size_t.
  Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w) * h * 4, 0) {}

  // Blends `c` at `alpha` (0..1) over the pixel.
  void blend(int x, int y, Rgb c, float alpha) {
    // Clipping here lets shapes and text hang over the border. Refusing an alpha of 0 also keeps
    // `out` above 0, which channel() divides by.
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || alpha <= 0) return;
    alpha = std::min(alpha, 1.0f);
    std::uint8_t* p = &px_[(static_cast<std::size_t>(y) * w_ + x) * 4];
    // Source-over blending with colours not premultiplied by alpha. Half-opaque paint over an
    // empty pixel gives out = 0.5 and a colour of v * 0.5 / 0.5 = v, so the paint keeps its full
    // colour; over an opaque pixel out stays 1 and the two colours are averaged.
    const float under = p[3] / 255.0f;
    const float out = alpha + under * (1 - alpha);
    auto channel = [&](std::uint8_t old, float v) {
      const float o = (v * alpha + old / 255.0f * under * (1 - alpha)) / out;
      return static_cast<std::uint8_t>(std::lround(std::clamp(o, 0.0f, 1.0f) * 255));
    };
    p[0] = channel(p[0], c.r);
    p[1] = channel(p[1], c.g);
    p[2] = channel(p[2], c.b);
    p[3] = static_cast<std::uint8_t>(std::lround(out * 255));
  }

  // Fills where `coverage(x, y)` (a signed distance: inside below 0) says,
  // smoothing the edge over one pixel.
  template <class Distance, class Colour>
  void fill(Distance distance, Colour colour, float alpha = 1) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        // Sampled at the pixel's centre, while `colour` gets the whole pixel coordinates.
        const float d = distance(x + 0.5f, y + 0.5f);
        // Coverage falls from 1 at d = -0.5 through 0.5 on the outline to 0 at d = 0.5, which
        // makes the edge one pixel wide.
        if (d < 0.5f) blend(x, y, colour(x, y), alpha * std::clamp(0.5f - d, 0.0f, 1.0f));
      }
  }

  void text(std::string_view s, int x, int y, int scale, Rgb c, float alpha = 1) {
    for (const char ch : s) {
      if (const auto* g = glyph(ch)) {
        // The mask 0x10 >> col tests the columns from left to right. Each set bit becomes a square
        // of scale x scale pixels; the squares do not overlap, so translucent text is even.
        for (int row = 0; row < 7; ++row)
          for (int col = 0; col < 5; ++col)
            if ((*g)[static_cast<std::size_t>(row)] & (0x10 >> col))
              for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx)
                  blend(x + col * scale + dx, y + row * scale + dy, c, alpha);
      }
      // Five columns and a blank one, also for characters without a glyph: at scale 3 each
      // character takes 18 pixels.
      x += 6 * scale;
    }
  }

  const std::vector<std::uint8_t>& pixels() const { return px_; }

 private:
  int w_, h_;
  std::vector<std::uint8_t> px_;
};

// Distance to the rectangle shrunk by `r` on each side, less `r`. For a 152 x 152 tile with r = 30
// the centre gives -46 - 30 = -76, and the middle of the right edge gives 30 - 30 = 0. `r` must
// not exceed half the shorter side; at exactly half, the ends are semicircles.
float rounded_rect(float x, float y, float left, float top, float w, float h, float r) {
  const float cx = left + w / 2, cy = top + h / 2;
  const float qx = std::abs(x - cx) - (w / 2 - r), qy = std::abs(y - cy) - (h / 2 - r);
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

float circle(float x, float y, float cx, float cy, float r) {
  return std::hypot(x - cx, y - cy) - r;
}

// `r` is the middle of the band: r = 50 with a thickness of 6 covers radii 47 to 53.
float ring(float x, float y, float cx, float cy, float r, float thickness) {
  return std::abs(std::hypot(x - cx, y - cy) - r) - thickness / 2;
}

// The game's picture on the white tile at the left.
void draw_motif(Canvas& canvas, const Game& game, float left, float top, float size) {
  const Rgb ink = game.bottom, accent = game.accent;
  const float cx = left + size / 2, cy = top + size / 2;
  // The inner lambda holds the colour by value, because it is used after the parameter `c` is
  // gone.
  auto solid = [](Rgb c) { return [c](int, int) { return c; }; };
  switch (game.motif) {
    case Motif::Orbits:
      canvas.fill([&](float x, float y) { return ring(x, y, cx, cy, size * 0.34f, 6); }, solid(ink),
                  0.35f);
      canvas.fill([&](float x, float y) { return circle(x, y, cx, cy, size * 0.16f); }, solid(ink));
      // Offsets of 0.24 both ways put the dot about 0.34 of the size from the centre, on the
      // ring's line. It is drawn last to lie over the ring.
      canvas.fill(
          [&](float x, float y) { return circle(x, y, cx + size * 0.24f, cy - size * 0.24f, 11); },
          solid(accent));
      break;
    case Motif::Blocks:
      for (int i = 0; i < 4; ++i) {
        // Blocks are stacked from the bottom up, their widths shrinking from 0.70 to 0.34 of the
        // size. A step of 1.1 heights leaves a gap of a tenth of a block, and the 6 pixel shift
        // alternates left and right.
        const float w = size * (0.70f - 0.12f * i), h = size * 0.15f;
        const float l = cx - w / 2 + (i % 2 ? 6.0f : -6.0f),
                    t = top + size * 0.78f - (i + 1) * h * 1.1f;
        canvas.fill([&](float x, float y) { return rounded_rect(x, y, l, t, w, h, 5); },
                    solid(i == 3 ? accent : ink));
      }
      break;
    case Motif::Tiles:
      for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
          // Cells repeat every 0.30 of the size, starting at 0.12, 0.42 and 0.72.
          const float cell = size * 0.24f, gap = size * 0.06f;
          const float l = left + size * 0.12f + col * (cell + gap);
          const float t = top + size * 0.12f + row * (cell + gap);
          const bool lit = (row + col) % 2 == 0;
          canvas.fill([&](float x, float y) { return rounded_rect(x, y, l, t, cell, cell, 6); },
                      solid(lit ? ink : accent));
        }
      break;
    case Motif::Waves:
      for (int i = 0; i < 3; ++i) {
        const float base = top + size * (0.32f + 0.18f * i);
        canvas.fill(
            [&](float x, float y) {
              // The sine has no ends of its own, so a huge distance cuts the wave 14 pixels inside
              // the tile; without it the line would cross the whole banner.
              if (x < left + 14 || x > left + size - 14) return 1e9f;
              // Measured straight up and down, so the band is 8 pixels high at every x. One full
              // period spans the tile, and `i` shifts each wave's phase by one radian.
              return std::abs(y - (base + 12 * std::sin((x - left) / size * 6.283f + i))) - 4;
            },
            solid(i == 1 ? accent : ink));
      }
      break;
  }
}

const Game* find_game(std::string_view id) {
  for (const Game& g : kGames)
    if (id == g.id) return &g;
  return nullptr;
}

}  // namespace

std::vector<std::string> banner_games() {
  std::vector<std::string> ids;
  for (const Game& g : kGames) ids.emplace_back(g.id);
  return ids;
}

std::optional<std::string> banner_png(std::string_view game_id, std::string_view language) {
  const Game* game = find_game(game_id);
  // Both checks come before any drawing; `game` is not null from here on.
  if (!game || (language != "ko" && language != "en")) return std::nullopt;
  // As floats these make y / h below a fractional division; with two ints each row would get 0 and
  // the gradient would vanish.
  const float w = kBannerWidth, h = kBannerHeight;
  Canvas canvas(kBannerWidth, kBannerHeight);
  const Rgb white{1, 1, 1};

  canvas.fill([&](float x, float y) { return rounded_rect(x, y, 0, 0, w, h, 28); },
              [&](int, int y) { return mix(game->top, game->bottom, y / h); });
  // Soft light circles in the background.
  canvas.fill([&](float x, float y) { return circle(x, y, w - 70, 30, 120); },
              [&](int, int) { return white; }, 0.10f);
  canvas.fill([&](float x, float y) { return circle(x, y, w - 190, h + 40, 90); },
              [&](int, int) { return white; }, 0.07f);

  const float tile = 152, tile_left = 24, tile_top = (h - tile) / 2;
  canvas.fill(
      [&](float x, float y) { return rounded_rect(x, y, tile_left, tile_top, tile, tile, 30); },
      [&](int, int) { return white; });
  draw_motif(canvas, *game, tile_left, tile_top, tile);

  const std::string title = game->title;
  const int text_left = static_cast<int>(tile_left + tile + 28);
  const int room = kBannerWidth - text_left - 24;
  // The largest whole scale at which the title fits. The text starts at 204, leaving 372 pixels: 9
  // characters give 372 / 54 = 6, and 11 give 372 / 66 = 5. A title must not be empty, as its
  // length is a divisor, and one of more than 31 characters is held at 2 and outgrows the room.
  const int scale = std::clamp(room / (static_cast<int>(title.size()) * 6), 2, 6);
  canvas.text(title, text_left + 2, 46 + 3, scale, {0, 0, 0}, 0.25f);  // shadow
  canvas.text(title, text_left, 46, scale, white);

  // "PLAY" pill and the language of the banner.
  const std::string tag = language == "ko" ? "KO" : "EN";
  // The radius of 22 is half the height, so the pill's ends are round. Text at scale 3 is 21
  // pixels high, and 11 pixels down centres it to within a pixel.
  const float pill_left = text_left, pill_top = 122, pill_w = 150, pill_h = 44;
  canvas.fill(
      [&](float x, float y) { return rounded_rect(x, y, pill_left, pill_top, pill_w, pill_h, 22); },
      [&](int, int) { return white; });
  canvas.text("PLAY", static_cast<int>(pill_left + 28), static_cast<int>(pill_top + 11), 3,
              game->bottom);
  canvas.fill(
      [&](float x, float y) { return circle(x, y, pill_left + pill_w - 24, pill_top + 22, 6); },
      [&](int, int) { return game->accent; });
  canvas.text(tag, static_cast<int>(pill_left + pill_w + 20), static_cast<int>(pill_top + 11), 3,
              white, 0.8f);
  return encode_png(kBannerWidth, kBannerHeight, canvas.pixels());
}

}  // namespace zintara::devserver
