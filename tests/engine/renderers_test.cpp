// What renderers put into a draw list: batching, colours, tiling, trails
// and particles. No display needed.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/camera.h"
#include "engine/draw_list.h"
#include "engine/font.h"
#include "engine/font_paths.h"
#include "engine/node.h"
#include "engine/renderers.h"
#include "engine/texture_tiling.h"

namespace zintara::engine {
namespace {

// Builds small node trees in memory, lets renderers emit into a DrawList and checks the batches,
// indices and vertices that come out. A renderer is attached to a child node with its own
// material, then emitted with that node's world matrix. Calling begin on the list comes first and
// starts it from empty; further emits without it add to the same frame. The trail and burst tests
// use no clock: they pass time steps to advance by hand, then read the counts or the emitted
// geometry.
constexpr float kPpu = 60;

// Emits the given renderers, in order, with their nodes' world matrices.
void emit_all(DrawList& list, std::initializer_list<const Renderer*> renderers) {
  // The order of the list is the order of emission, which decides what can share a batch.
  for (const Renderer* r : renderers) r->emit(list, r->node().world_matrix());
}

// The returned reference points into a child of root, so root has to outlive it.
template <class R>
R& make(Node& root, Vec2 at, Color c = Color::white()) {
  Node& n = root.create_child();
  n.set_local_position(at);
  R& r = n.add_component<R>();
  r.material = Material::make(c);
  return r;
}

TEST(DrawList, ShapesAndRingsShareOneBatchUntilAPictureOfItsOwn) {
  Node root;
  auto& quad = make<QuadRenderer>(root, {0, 0});
  auto& disc = make<DiscRenderer>(root, {1, 0});
  auto& box = make<RoundedBoxRenderer>(root, {2, 0});
  auto& ring = make<RingRenderer>(root, {3, 0});
  auto& sprite = make<SpriteRenderer>(root, {4, 0});
  Image picture;
  picture.width = picture.height = 2;
  // Two by two pixels at four bytes each make 16 bytes, all 255 for opaque white.
  picture.rgba.assign(16, 255);
  sprite.material->texture = std::make_shared<Texture>(picture);  // not on the atlas
  auto& disc2 = make<DiscRenderer>(root, {5, 0});
  DrawList list;
  list.begin(nullptr, kPpu);
  emit_all(list, {&quad, &disc, &box, &ring});
  ASSERT_EQ(list.batches().size(), 1u);
  // The rounded box takes nine quads and the others one each: 12 quads of 6 indices, 72 in all.
  EXPECT_EQ(list.batches()[0].index_count, (1 + 1 + 9 + 1) * 6u);
  // There is no new begin here, so the first batch stays and these two add to it.
  emit_all(list, {&sprite, &disc2});
  ASSERT_EQ(list.batches().size(), 3u);
  EXPECT_EQ(list.batches()[1].texture, sprite.material->texture);
  // The last disc uses the first batch's texture again but still gets a batch of its own, because
  // the sprite was emitted in between and merging would change the drawing order.
  EXPECT_EQ(list.batches()[2].texture, list.batches()[0].texture);
  // Indices stay inside their batch's vertices.
  for (const DrawBatch& b : list.batches())
    for (std::uint32_t i = 0; i < b.index_count; ++i)
      EXPECT_LT(static_cast<std::uint32_t>(list.indices()[b.first_index + i]), b.vertex_count);
}

TEST(DrawList, ColoursPassThroughTheCameraFilter) {
  Node root;
  auto& quad = make<QuadRenderer>(root, {0, 0}, {1, 0, 0, 0.5f});
  Node cam_node;
  auto& cam = cam_node.add_component<Camera>();
  cam.luminosity_amount = 1;
  DrawList list;
  list.begin(&cam, kPpu);
  emit_all(list, {&quad});
  ASSERT_FALSE(list.vertices().empty());
  for (const DrawVertex& v : list.vertices()) {
    // Pure red goes in, and equal red and green come out: the filter at full amount leaves grey.
    // Alpha is not filtered.
    EXPECT_NEAR(v.color.r, 0.299f, 1e-5f);
    EXPECT_NEAR(v.color.g, 0.299f, 1e-5f);
    EXPECT_EQ(v.color.a, 0.5f);
  }
}

TEST(DrawList, TextColourIsMultipliedByTheMaterial) {
  FontPtr font = Font::load(font_path(FontFace::EnglishBold));
  ASSERT_NE(font, nullptr);
  Node root;
  auto& label = make<TextLabel>(root, {0, 0}, {1, 0.5f, 1, 0.5f});
  label.font = font;
  label.text = "Best\n12";
  label.color = {0.5f, 1, 1, 1};
  label.align = TextAlign::Left;
  DrawList list;
  list.begin(nullptr, kPpu);
  emit_all(list, {&label});
  ASSERT_EQ(list.vertices().size(), 8u);  // two lines
  // Channel by channel, label times material: 0.5 × 1, 1 × 0.5, 1 × 1 and 1 × 0.5.
  EXPECT_EQ(list.vertices()[0].color, (Color{0.5f, 0.5f, 1, 0.5f}));
  // Left aligned: every line starts at the origin; the block is centred vertically.
  float top = -1e9f, bottom = 1e9f;
  for (const DrawVertex& v : list.vertices()) {
    top = std::max(top, v.position.y);
    bottom = std::min(bottom, v.position.y);
    EXPECT_GE(v.position.x, -1e-5f);
  }
  // With the block centred on the origin, the highest and lowest y differ only in sign.
  EXPECT_NEAR(top, -bottom, 1e-4f);
  EXPECT_NEAR(top - bottom, label.rendered_height(), 1e-4f);
}

TEST(TextureTiling, SpansStayInsideOneRepeat) {
  // The texture coordinate is start + slope × t for t from 0 to 1, and a span ends where it
  // crosses a whole number. Start 0.5 with slope 1 runs from 0.5 to 1.5, crosses 1 at t = 0.5 and
  // gives 0.5 to 1, then 0 to 0.5. Without repeat, the parts outside 0 to 1 become spans that hold
  // the edge value: -0.5 + 2t reaches 0 at t = 0.25 and 1 at t = 0.75.
  struct Case {
    float start, slope;
    bool repeat;
    std::vector<TileSpan> want;
  };
  for (const Case& c : {
           Case{0, 1, true, {{0, 1, 0, 1}}},
           Case{0, 2, true, {{0, 0.5f, 0, 1}, {0.5f, 1, 0, 1}}},
           Case{0.5f, 1, true, {{0, 0.5f, 0.5f, 1}, {0.5f, 1, 0, 0.5f}}},
           Case{1, -1, true, {{0, 1, 1, 0}}},  // mirrored
           Case{-0.5f, 2, false, {{0, 0.25f, 0, 0}, {0.25f, 0.75f, 0, 1}, {0.75f, 1, 1, 1}}},
       }) {
    TileSpan got[64];
    int n = tile_spans(c.start, c.slope, c.repeat, got, 64);
    // Fatal on a mismatch, since the loop below indexes both arrays up to n.
    ASSERT_EQ(n, static_cast<int>(c.want.size())) << c.start << " " << c.slope;
    for (int i = 0; i < n; ++i) {
      EXPECT_NEAR(got[i].t0, c.want[i].t0, 1e-6f);
      EXPECT_NEAR(got[i].t1, c.want[i].t1, 1e-6f);
      EXPECT_NEAR(got[i].u0, c.want[i].u0, 1e-6f);
      EXPECT_NEAR(got[i].u1, c.want[i].u1, 1e-6f);
    }
  }
  TileSpan many[64];
  // One span per repeat would need a million here; the last argument caps the count at the array's
  // size.
  EXPECT_LE(tile_spans(0, 1e6f, true, many, 64), 64);  // absurd tiling is bounded
}

TEST(TextureTiling, RepeatedSpriteIsOneQuadPerTile) {
  Image img;
  img.width = img.height = 2;
  img.rgba.assign(16, 255);
  auto tex = std::make_shared<Texture>(img);
  tex->repeat = true;
  Node root;
  auto& sprite = make<SpriteRenderer>(root, {0, 0});
  sprite.material->texture = tex;
  sprite.material->texture_scale = {2, 3};
  sprite.size = {4, 6};
  DrawList list;
  list.begin(nullptr, kPpu);
  emit_all(list, {&sprite});
  ASSERT_EQ(list.batches().size(), 1u);
  // A scale of 2 by 3 gives six tiles, each a quad of 6 indices. The repetition is in the
  // geometry, so the coordinates below never leave 0 to 1.
  EXPECT_EQ(list.batches()[0].index_count, 6u * 6u);
  for (const DrawVertex& v : list.vertices()) {
    EXPECT_GE(v.uv.x, 0);
    EXPECT_LE(v.uv.x, 1);
    EXPECT_GE(v.uv.y, 0);
    EXPECT_LE(v.uv.y, 1);
  }
  sprite.material->texture = nullptr;  // a sprite without a picture draws nothing
  // Starting the list again drops the six quads above, which would otherwise keep it from being
  // empty.
  list.begin(nullptr, kPpu);
  emit_all(list, {&sprite});
  EXPECT_TRUE(list.empty());
}

struct TrailRig {
  Node node;
  // Initialised from node, so node has to be declared before it.
  TrailRenderer& trail = node.add_component<TrailRenderer>();
  TrailRig() { trail.material = Material::make({0, 0, 1, 0.8f}); }
  // The node moves before the trail advances, so a point added in this step lies at the new
  // position.
  void move_to(Vec2 p, float dt) {
    node.set_local_position(p);
    trail.advance(dt);
  }
};

TEST(TrailRenderer, KeepsRecentPointsOnly) {
  TrailRig rig;
  rig.trail.time = 0.35f;
  rig.trail.min_vertex_distance = 0.05f;
  // After the last step the ages are 0, 0.1, 0.2 and 0.3; the next older point, at 0.4, is past
  // the limit.
  for (int i = 0; i <= 10; ++i) rig.move_to({i * 1.0f, 0}, 0.1f);
  // Points live 0.35 s and one is added per 0.1 s step.
  EXPECT_EQ(rig.trail.point_count(), 4u);
  rig.move_to({10.01f, 0}, 0.0f);  // closer than min_vertex_distance
  EXPECT_EQ(rig.trail.point_count(), 4u);
  // With emitting off no points are added, but the old ones keep ageing: after five steps even the
  // newest is 0.5 old, beyond 0.35.
  rig.trail.emitting = false;
  for (int i = 0; i < 5; ++i) rig.move_to({20, 0}, 0.1f);
  EXPECT_EQ(rig.trail.point_count(), 0u);
}

// A point lives while its age is at most the trail's time: kept on the
// frame its age reaches the time exactly, gone on the next. The steps are
// binary fractions, so the ages are exact and the edge is the edge.
TEST(TrailRenderer, PointsExpireOnTheFirstFrameTheyAreOlderThanTheTime) {
  struct Case {
    const char* what;
    float time;
    std::vector<float> steps;  // one frame each, the node moved a unit every frame
    std::size_t points;        // after the last
  };
  // The first step only gives birth to the first point, so its dt ages nothing. In the first row
  // the ages end at 0.5, 0.375, 0.25, 0.125 and 0, all kept. In the paused row the frame with dt 0
  // still adds a point because the node moved, which makes six. In the long-frame row the older
  // points end at 0.875, 0.75 and 0.625, leaving only the new one.
  const Case cases[] = {
      {"born on the first frame, aged exactly the time", 0.5f, {0, .125f, .125f, .125f, .125f}, 5},
      {"one step later the oldest is gone", 0.5f, {0, .125f, .125f, .125f, .125f, .125f}, 5},
      {"a paused frame ages nothing", 0.5f, {0, .125f, 0, .125f, .125f, .125f}, 6},
      {"a long frame takes every older point", 0.5f, {0, .125f, .125f, .625f}, 1},
      {"a step of exactly the time keeps the previous point", 0.25f, {0, .25f}, 2},
      {"a step past the time takes it", 0.25f, {0, .25f, .25f, .25f}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TrailRig rig;
    rig.trail.time = c.time;
    float x = 0;
    for (float dt : c.steps) rig.move_to({x++, 0}, dt);
    EXPECT_EQ(rig.trail.point_count(), c.points);
  }
}

// Shortening the time takes the points already older than the new one; an
// erased trail starts its ages again from its next point.
TEST(TrailRenderer, ExpiryFollowsTheCurrentTimeAndStartsAfreshAfterClear) {
  TrailRig rig;
  rig.trail.time = 1;
  for (int i = 0; i < 8; ++i) rig.move_to({i * 1.0f, 0}, 0.125f);
  ASSERT_EQ(rig.trail.point_count(), 8u);
  rig.trail.time = 0.25f;
  rig.move_to({8, 0}, 0);  // ages 0.875 down to 0: the last three stay, and the new one
  EXPECT_EQ(rig.trail.point_count(), 4u);
  rig.trail.clear();
  rig.trail.time = 0.25f;
  for (int i = 0; i < 3; ++i) rig.move_to({20.0f + i, 0}, 0.125f);
  EXPECT_EQ(rig.trail.point_count(), 3u);  // ages 0.25, 0.125 and 0
  // The first point after the clear is now 0.375 old and goes, while this move adds one, so the
  // count holds at three.
  rig.move_to({30, 0}, 0.125f);
  EXPECT_EQ(rig.trail.point_count(), 3u);
}

TEST(TrailRenderer, TimeZeroErasesTheRibbon) {
  TrailRig rig;
  for (int i = 0; i < 5; ++i) rig.move_to({i * 1.0f, 0}, 0.05f);
  ASSERT_GT(rig.trail.point_count(), 0u);
  // Zero is a special case: a point of age 0 would pass the "at most the time" rule, yet here even
  // the one just reached is not kept.
  rig.trail.time = 0;
  rig.move_to({6, 0}, 0.05f);
  EXPECT_EQ(rig.trail.point_count(), 0u);
  DrawList list;
  list.begin(nullptr, kPpu);
  rig.trail.emit(list, rig.node.world_matrix());
  EXPECT_TRUE(list.empty());
}

TEST(TrailRenderer, RibbonNarrowsAndFadesToTheTail) {
  TrailRig rig;
  // The oldest point is only 0.4 old out of 1, yet it has zero alpha and the full end width. The
  // taper therefore runs over the ribbon's present points, not over age against time.
  rig.trail.time = 1;
  rig.trail.width = 0.6f;
  rig.trail.end_width = 0.2f;
  for (int i = 0; i <= 4; ++i) rig.move_to({i * 1.0f, 0}, 0.1f);
  DrawList list;
  list.begin(nullptr, kPpu);
  rig.trail.emit(list, rig.node.world_matrix());
  const auto& v = list.vertices();
  ASSERT_EQ(v.size(), 10u);  // a left and a right vertex per point, tail first
  EXPECT_NEAR(v.front().color.a, 0, 1e-6f);
  EXPECT_NEAR(v.back().color.a, 0.8f, 1e-6f);
  float tail = Vec2::distance(v[0].position, v[1].position);
  float head = Vec2::distance(v[8].position, v[9].position);
  // Width 0.6 at the head over 0.2 at the tail.
  EXPECT_NEAR(head / tail, 3.0f, 1e-3f);
  EXPECT_NEAR(v[9].position.x, 4, 1e-5f);  // reaches the node
  // Five points make four segments, each two triangles.
  EXPECT_EQ(list.indices().size(), 4u * 6u);
}

TEST(ParticleBurst, ParticlesFlyFallShrinkAndDie) {
  Node node;
  auto& burst = node.add_component<ParticleBurst>();
  ParticleBurst::Settings s;
  s.count = 8;
  s.speed_min = s.speed_max = 2;
  s.lifetime_min = s.lifetime_max = 1;
  // Equal minimum and maximum fix speed, lifetime and size, whatever the number source returns.
  s.size_min = s.size_max = 0.4f;
  s.gravity = 10;
  // Four fixed values used in rotation stand in for random numbers, so each run is the same.
  float values[] = {0.0f, 0.5f, 0.25f, 0.75f};
  int k = 0;
  burst.burst(s, {0, 0}, [&] { return values[k++ % 4]; });
  ASSERT_EQ(burst.alive(), 8u);

  // Emits into a fresh list and returns the centre height and alpha of the first quad. It reads
  // four vertices unconditionally, so at least one particle must be alive.
  auto spread = [&] {
    DrawList list;
    list.begin(nullptr, kPpu);
    burst.emit(list, {});
    float lo = 1e9f, hi = -1e9f, alpha = 0;
    for (int i = 0; i < 4; ++i) {
      lo = std::min(lo, list.vertices()[i].position.y);
      hi = std::max(hi, list.vertices()[i].position.y);
      alpha = list.vertices()[i].color.a;
    }
    return std::pair{(lo + hi) / 2, alpha};
  };
  // Half of the one-second life passes, hence alpha 0.5. Over that time gravity takes 10 × 0.5² /
  // 2 = 1.25 units, more than the 1 unit a speed of 2 can climb, so y is negative for any
  // direction.
  for (int i = 0; i < 5; ++i) burst.advance(0.1f);
  auto [y, alpha] = spread();
  EXPECT_LT(y, 0) << "gravity pulls the particles down";
  EXPECT_NEAR(alpha, 0.5f, 1e-4f);
  // Six steps rather than five bring the total to 1.1 seconds, clearly past the lifetime, so
  // rounding in the sum of 0.1 steps cannot matter.
  for (int i = 0; i < 6; ++i) burst.advance(0.1f);
  EXPECT_EQ(burst.alive(), 0u);
  EXPECT_FALSE(burst.wants_advance());
}

}  // namespace
}  // namespace zintara::engine
