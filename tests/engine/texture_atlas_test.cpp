// Packing pictures onto shared pages: where entries land, the ring of edge
// texels that keeps filtering from reading a neighbour, space coming back,
// the fallback when there is no room, the in-place writes a backend
// uploads, and draw lists batching placed pictures by their page.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/draw_list.h"
#include "engine/texture_atlas.h"

namespace zintara::engine {
namespace {

// A picture whose every texel is distinct, so a misplaced copy shows.
Image Pattern(int w, int h, std::uint8_t seed) {
  Image img;
  img.width = w;
  img.height = h;
  img.rgba.resize(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      p[0] = static_cast<std::uint8_t>(x * 7 + seed);
      p[1] = static_cast<std::uint8_t>(y * 11 + seed);
      p[2] = seed;
      p[3] = static_cast<std::uint8_t>(x + y * w);
    }
  return img;
}

std::uint32_t Texel(const Image& img, int x, int y) {
  const std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
         std::uint32_t{p[3]} << 24;
}

// The placement's rectangle in page texels.
PixelRect RectOf(const TexturePlacement& p) {
  const int w = p.page->width(), h = p.page->height();
  return {static_cast<int>(p.u0 * w), static_cast<int>(p.v0 * h),
          static_cast<int>((p.u1 - p.u0) * w), static_cast<int>((p.v1 - p.v0) * h)};
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TextureAtlas::Config Small() {
  TextureAtlas::Config c;
  c.page_width = 64;
  c.page_height = 32;
  c.max_pages = 1;
  c.max_entry_width = 40;
  c.max_entry_height = 20;
  return c;
}

TEST(TextureAtlas, EntriesAreCopiedApartEachInsideARingOfItsOwnEdge) {
  TextureAtlas atlas(Small());
  std::vector<TexturePtr> made;
  for (auto [w, h] : {std::pair{10, 6}, {5, 6}, {12, 9}, {1, 1}, {20, 4}, {7, 6}})
    made.push_back(atlas.make(Pattern(w, h, static_cast<std::uint8_t>(made.size() * 40)), "t"));
  std::vector<PixelRect> rects;
  for (const TexturePtr& t : made) {
    ASSERT_NE(t->placement(), nullptr) << t->width() << "x" << t->height();
    const Image& page = t->placement()->page->image();
    const PixelRect r = RectOf(*t->placement());
    ASSERT_EQ(r.width, t->width());
    ASSERT_EQ(r.height, t->height());
    // The picture, then its ring (clamped reads of its edge) where it is on the page.
    for (int y = -1; y <= r.height; ++y)
      for (int x = -1; x <= r.width; ++x) {
        const int px = r.x + x, py = r.y + y;
        if (px < 0 || py < 0 || px >= page.width || py >= page.height) continue;
        ASSERT_EQ(Texel(page, px, py),
                  Texel(t->image(), std::clamp(x, 0, r.width - 1), std::clamp(y, 0, r.height - 1)))
            << "entry " << rects.size() << " at " << x << ", " << y;
      }
    // Rings included, no two entries share a texel.
    const PixelRect ringed{r.x - 1, r.y - 1, r.width + 2, r.height + 2};
    for (const PixelRect& other : rects) EXPECT_FALSE(Overlap(ringed, other));
    rects.push_back(ringed);
  }
  EXPECT_EQ(atlas.entry_count(), static_cast<int>(made.size()));
}

TEST(TextureAtlas, AFullAtlasLeavesPicturesAloneAndTakesFreedSpaceAgain) {
  TextureAtlas atlas(Small());
  std::vector<TexturePtr> made;
  for (int i = 0; i < 100; ++i) {
    TexturePtr t = atlas.make(Pattern(14, 8, static_cast<std::uint8_t>(i)), "t");
    if (!t->placement()) {
      // Still a whole texture, drawn on its own.
      EXPECT_EQ(t->width(), 14);
      EXPECT_EQ(Texel(t->image(), 3, 2), Texel(Pattern(14, 8, static_cast<std::uint8_t>(i)), 3, 2));
      break;
    }
    made.push_back(t);
  }
  ASSERT_GT(made.size(), 4u);
  ASSERT_LT(made.size(), 100u);
  EXPECT_EQ(atlas.page_count(), 1);

  const PixelRect freed = RectOf(*made[1]->placement());
  made.erase(made.begin() + 1);
  TexturePtr again = atlas.make(Pattern(14, 8, 200), "t");
  ASSERT_NE(again->placement(), nullptr);
  EXPECT_EQ(RectOf(*again->placement()), freed);
  EXPECT_EQ(Texel(again->placement()->page->image(), freed.x, freed.y),
            Texel(Pattern(14, 8, 200), 0, 0));

  // Everything gone: the whole page is free for a picture of another height.
  made.clear();
  again.reset();
  EXPECT_EQ(atlas.entry_count(), 0);
  TexturePtr tall = atlas.make(Pattern(40, 20, 9), "t");
  EXPECT_NE(tall->placement(), nullptr);
}

TEST(TextureAtlas, MorePagesAreOpenedUpToTheLimit) {
  TextureAtlas::Config c = Small();
  c.max_pages = 2;
  TextureAtlas atlas(c);
  std::vector<TexturePtr> made;
  for (int i = 0; i < 100; ++i) {
    made.push_back(atlas.make(Pattern(30, 14, 1), "t"));
    if (!made.back()->placement()) break;
  }
  EXPECT_EQ(atlas.page_count(), 2);
  EXPECT_EQ(made.back()->placement(), nullptr);
  EXPECT_NE(made[0]->placement()->page, made[made.size() - 2]->placement()->page);
}

TEST(TextureAtlas, LargeSharpRepeatedOrChangedPicturesStayAlone) {
  TextureAtlas atlas(Small());
  EXPECT_EQ(atlas.make(Pattern(41, 4, 1))->placement(), nullptr);
  EXPECT_EQ(atlas.make(Pattern(4, 21, 1))->placement(), nullptr);
  EXPECT_EQ(atlas.make(Image{})->placement(), nullptr);
  auto sharp = std::make_shared<Texture>(Pattern(4, 4, 1));
  sharp->smooth = false;
  EXPECT_FALSE(atlas.place(sharp));
  auto tiled = std::make_shared<Texture>(Pattern(4, 4, 1));
  tiled->repeat = true;
  EXPECT_FALSE(atlas.place(tiled));
  // New pixels: the page's copy is stale, so the placement goes.
  TexturePtr t = atlas.make(Pattern(4, 4, 1));
  ASSERT_NE(t->placement(), nullptr);
  t->replace(Pattern(4, 4, 2));
  EXPECT_EQ(t->placement(), nullptr);
  EXPECT_EQ(atlas.entry_count(), 0);
}

TEST(TextureAtlas, TheReservedBlockAndTheColumnBesideItStayFree) {
  TextureAtlas::Config c = Small();
  c.reserved_width = 20;
  c.reserved_height = 32;
  TextureAtlas atlas(c);
  std::vector<TexturePtr> made;
  for (int i = 0; i < 100; ++i) {
    TexturePtr t = atlas.make(Pattern(6, 5, 3), "t");
    if (!t->placement()) break;
    made.push_back(t);
    // The ring starts past the column next to the block.
    EXPECT_GE(RectOf(*t->placement()).x - 1, 21);
  }
  EXPECT_FALSE(made.empty());
}

TEST(TextureWrites, ABackendBehindGetsTheRectanglesOrAWholeUpload) {
  Texture page(Pattern(16, 16, 0));
  std::vector<PixelRect> changed;
  EXPECT_TRUE(page.changes_since(0, changed));
  EXPECT_TRUE(changed.empty());
  const Image part = Pattern(4, 3, 77);
  page.write({2, 5, 4, 3}, part.rgba.data(), 4 * 4);
  page.write({14, 14, 4, 3}, part.rgba.data(), 4 * 4);  // held inside the picture
  EXPECT_EQ(page.revision(), 2u);
  EXPECT_EQ(Texel(page.image(), 2, 5), Texel(part, 0, 0));
  EXPECT_EQ(Texel(page.image(), 15, 15), Texel(part, 1, 1));
  ASSERT_TRUE(page.changes_since(0, changed));
  EXPECT_EQ(changed, (std::vector<PixelRect>{{2, 5, 4, 3}, {14, 14, 2, 2}}));
  ASSERT_TRUE(page.changes_since(1, changed));
  EXPECT_EQ(changed, (std::vector<PixelRect>{{14, 14, 2, 2}}));
  // Far behind: the oldest writes are forgotten.
  for (int i = 0; i < 300; ++i) page.write({0, 0, 1, 1}, part.rgba.data(), 16);
  EXPECT_FALSE(page.changes_since(1, changed));
  EXPECT_TRUE(page.changes_since(page.revision() - 3, changed));
  EXPECT_EQ(changed.size(), 3u);
}

TEST(DrawListAtlas, PlacedPicturesShareTheirPagesBatchWithUvsInTheirRectangles) {
  TextureAtlas atlas(Small());
  TexturePtr a = atlas.make(Pattern(8, 4, 1)), b = atlas.make(Pattern(6, 4, 2));
  TexturePtr alone = std::make_shared<Texture>(Pattern(8, 4, 3));
  ASSERT_NE(a->placement(), nullptr);
  ASSERT_NE(b->placement(), nullptr);
  DrawList list;
  list.begin(nullptr, 1);
  list.add_rect(a, Affine2{}, {0, 0}, {1, 1}, {0, 0}, {1, 1}, Color::white());
  list.add_rect(b, Affine2{}, {0, 0}, {1, 1}, {0.5f, 0}, {1, 1}, Color::white());
  list.use_texture(a);
  int v = list.add_vertex({0, 0}, Color::white(), {0.25f, 0.5f});
  list.add_rect(alone, Affine2{}, {0, 0}, {1, 1}, {0, 0}, {1, 1}, Color::white());
  ASSERT_EQ(list.batches().size(), 2u);
  EXPECT_EQ(list.batches()[0].texture, a->placement()->page);
  EXPECT_EQ(list.batches()[0].vertex_count, 9u);
  EXPECT_EQ(list.batches()[1].texture, alone);
  const auto& pa = *a->placement();
  const auto& pb = *b->placement();
  const auto& vs = list.vertices();
  EXPECT_FLOAT_EQ(vs[0].uv.x, pa.u0);  // top-left
  EXPECT_FLOAT_EQ(vs[0].uv.y, pa.v0);
  EXPECT_FLOAT_EQ(vs[2].uv.x, pa.u1);  // bottom-right
  EXPECT_FLOAT_EQ(vs[2].uv.y, pa.v1);
  EXPECT_FLOAT_EQ(vs[4].uv.x, (pb.u0 + pb.u1) / 2);
  EXPECT_FLOAT_EQ(vs[static_cast<std::size_t>(v)].uv.x, pa.u0 + (pa.u1 - pa.u0) * 0.25f);
  EXPECT_FLOAT_EQ(vs[static_cast<std::size_t>(v)].uv.y, pa.v0 + (pa.v1 - pa.v0) * 0.5f);
  EXPECT_FLOAT_EQ(vs[9].uv.x, 0);  // alone: as given
  EXPECT_FLOAT_EQ(vs[11].uv.x, 1);

  // A picture the list still draws keeps its page space until the list is cleared.
  const PixelRect held = RectOf(pa);
  a.reset();
  TexturePtr c = atlas.make(Pattern(8, 4, 4));
  ASSERT_NE(c->placement(), nullptr);
  EXPECT_FALSE(Overlap(RectOf(*c->placement()), held));
  list.clear();
  EXPECT_EQ(atlas.entry_count(), 2);
}

// A full atlas makes room from the entries no frame drew lately; they keep
// their own pixels, come back when drawn again, and a draw list still
// holding one keeps its place until the list is cleared.
TEST(DrawListAtlas, AFullAtlasMovesOutWhatNoFrameDrewLatelyAndTakesItBackWhenDrawn) {
  TextureAtlas atlas(Small());
  std::vector<TexturePtr> made;
  for (int i = 0; i < 100; ++i) {
    TexturePtr t = atlas.make(Pattern(14, 8, static_cast<std::uint8_t>(i)), "t");
    if (!t->placement()) break;
    made.push_back(t);
  }
  ASSERT_GE(made.size(), 6u);
  auto draw = [](DrawList& list, std::uint64_t frame, const std::vector<TexturePtr>& pictures) {
    list.begin(nullptr, 1, frame);
    for (const TexturePtr& t : pictures)
      list.add_rect(t, Affine2{}, {0, 0}, {1, 1}, {0, 0}, {1, 1}, Color::white());
  };
  DrawList list, holding;
  draw(list, 1, made);
  draw(holding, 1, {made[2]});  // not cleared: its pass is still being drawn
  const PixelRect held = RectOf(*made[2]->placement());
  // Frames 2 and 3 draw only the first two.
  const std::vector<TexturePtr> shown{made[0], made[1]};
  draw(list, 2, shown);
  draw(list, 3, shown);
  TexturePtr fresh = atlas.make(Pattern(14, 8, 250), "t");
  ASSERT_NE(fresh->placement(), nullptr);
  EXPECT_NE(made[0]->placement(), nullptr);
  EXPECT_NE(made[1]->placement(), nullptr);
  for (std::size_t i = 2; i < made.size(); ++i)
    EXPECT_EQ(made[i]->placement(), nullptr) << "entry " << i;
  EXPECT_FALSE(Overlap(RectOf(*fresh->placement()), held));

  // Drawn again, a moved-out picture is placed again with its own pixels,
  // and its draw list batches it with the others of the page.
  draw(list, 4, {made[0], made[5], fresh});
  ASSERT_NE(made[5]->placement(), nullptr);
  const PixelRect back = RectOf(*made[5]->placement());
  EXPECT_EQ(Texel(made[5]->placement()->page->image(), back.x + 3, back.y + 2),
            Texel(Pattern(14, 8, 5), 3, 2));
  ASSERT_EQ(list.batches().size(), 1u);
  EXPECT_EQ(list.batches()[0].texture, atlas.page(0));
  holding.clear();
  list.clear();
}

}  // namespace
}  // namespace zintara::engine
