// The code-drawn icons: each is a real, anti-aliased shape inside its square,
// different from the others, and made once per size.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "ui/toolkit/icons.h"

namespace zintara::ui {
namespace {

struct Coverage {
  double filled = 0;  // fraction of full alpha
  int partial = 0;    // edge pixels
  int border = 0;     // non-transparent pixels in the outermost ring
};

Coverage measure(const engine::Image& img) {
  Coverage c;
  int n = img.width;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      int a = img.rgba[(static_cast<std::size_t>(y) * n + x) * 4 + 3];
      c.filled += a / 255.0;
      if (a > 20 && a < 235) ++c.partial;
      if ((x == 0 || y == 0 || x == n - 1 || y == n - 1) && a > 0) ++c.border;
    }
  c.filled /= static_cast<double>(n) * n;
  return c;
}

TEST(Icons, EachIsAnAntiAliasedShapeWithAMargin) {
  for (int size : {48, 128}) {
    for (Icon icon : all_icons()) {
      SCOPED_TRACE(std::string(icon_name(icon)) + " at " + std::to_string(size));
      engine::Image img = rasterise_icon(icon, size);
      ASSERT_EQ(img.width, size);
      ASSERT_EQ(img.height, size);
      Coverage c = measure(img);
      // Thin enough to read as a glyph, heavy enough to read at all.
      EXPECT_GT(c.filled, 0.08);
      EXPECT_LT(c.filled, 0.65);
      EXPECT_GT(c.partial, size / 2) << "edges are ramps, not steps";
      EXPECT_EQ(c.border, 0) << "nothing touches the square's edge";
      // White everywhere: the sprite's colour tints it.
      EXPECT_EQ(img.rgba[0], 255);
      EXPECT_EQ(img.rgba[1], 255);
    }
  }
}

TEST(Icons, AreDistinctAndTheSameEveryTime) {
  const int n = 48;
  std::vector<engine::Image> pictures;
  for (Icon icon : all_icons()) pictures.push_back(rasterise_icon(icon, n));
  EXPECT_EQ(pictures[3].rgba, rasterise_icon(all_icons()[3], n).rgba);
  for (std::size_t i = 0; i < pictures.size(); ++i)
    for (std::size_t j = i + 1; j < pictures.size(); ++j) {
      long diff = 0;
      for (std::size_t k = 3; k < pictures[i].rgba.size(); k += 4)
        diff += std::abs(pictures[i].rgba[k] - pictures[j].rgba[k]);
      // At least a few dozen pixels' worth apart (sound on and off share the speaker).
      EXPECT_GT(diff, 255 * 40) << icon_name(all_icons()[i]) << " vs " << icon_name(all_icons()[j]);
    }
  std::set<std::string> names;
  for (Icon icon : all_icons()) names.insert(icon_name(icon));
  EXPECT_EQ(names.size(), kIconCount);
}

TEST(Icons, TexturesAreCachedPerIconAndSize) {
  auto a = icon_texture(Icon::Gear, 64);
  EXPECT_EQ(a, icon_texture(Icon::Gear, 64));
  EXPECT_NE(a, icon_texture(Icon::Gear, 96));
  EXPECT_NE(a, icon_texture(Icon::Star, 64));
  EXPECT_EQ(a->width(), 64);
  // Sizes out of range are clamped, not refused.
  EXPECT_EQ(icon_texture(Icon::Star, 0)->width(), kMinIconPixels);
  EXPECT_EQ(rasterise_icon(Icon::Star, 100000).width, kMaxIconPixels);
}

TEST(Icons, ShapesSitWhereTheirNamesSay) {
  // A few spot checks of the geometry (negative is inside).
  EXPECT_LT(icon_distance(Icon::Pause, {-0.3f, 0}), 0);
  EXPECT_GT(icon_distance(Icon::Pause, {0, 0}), 0) << "the gap between the bars";
  EXPECT_GT(icon_distance(Icon::Gear, {0, 0}), 0) << "the gear's hole";
  EXPECT_LT(icon_distance(Icon::Gear, {0.45f, 0}), 0);
  EXPECT_LT(icon_distance(Icon::Close, {0, 0}), 0) << "the cross's centre";
  EXPECT_LT(icon_distance(Icon::Leaderboard, {0, 0.6f}), 0) << "the middle bar is the tallest";
  EXPECT_GT(icon_distance(Icon::Leaderboard, {0.49f, 0.6f}), 0);
  EXPECT_GT(icon_distance(Icon::CloudUpload, {0, 0.1f}), 0) << "the arrow is cut out";
  EXPECT_LT(icon_distance(Icon::CloudUpload, {0.3f, 0.3f}), 0);
  EXPECT_GT(icon_distance(Icon::SoundOn, {0.6f, 0.6f}), 0);
}

}  // namespace
}  // namespace zintara::ui
