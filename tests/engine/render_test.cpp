// Drawing through SDL's software renderer on an off-screen surface, checked
// by probing the pixels of the finished picture.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/camera.h"
#include "engine/font.h"
#include "engine/font_paths.h"
#include "engine/image_io.h"
#include "engine/node.h"
#include "engine/renderers.h"
#include "engine/sdl/sdl_canvas.h"
#include "engine/texture_atlas.h"
#include "support/pixel_probe.h"
#include "support/temp_dir.h"

namespace zintara::engine {
namespace {

constexpr int kW = 1080, kH = 1920;
const Color kBackground{230 / 255.0f, 230 / 255.0f, 230 / 255.0f, 1};

using Rgb = zintara::testing::Rgba;

// A 1080 × 1920 software target, a scene and a camera that sees it.
class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface_, nullptr) << SDL_GetError();
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    canvas_ = std::make_unique<SdlCanvas>(renderer_);
    camera_ = &add_camera(scene_, 16);
  }
  void TearDown() override {
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }

  Camera& add_camera(Node& root, float half_height) {
    Node& n = holder_.create_child("Camera");
    n.set_local_position(Vec3{0, 0, -10});
    auto& c = n.add_component<Camera>();
    c.orthographic_size = half_height;
    c.background = kBackground;
    c.root = &root;
    return c;
  }
  template <class R>
  R& add(Vec3 position, Color color, Node* parent = nullptr) {
    Node& n = (parent ? *parent : scene_).create_child();
    n.set_local_position(position);
    auto& r = n.add_component<R>();
    r.material = Material::make(color);
    return r;
  }
  void draw(std::vector<Camera*> cameras = {}) {
    if (cameras.empty()) cameras = {camera_};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    canvas_->draw(cameras, kW, kH);
    picture_ = canvas_->read_pixels();
    ASSERT_EQ(picture_.width, kW);
    ASSERT_EQ(picture_.height, kH);
  }
  // Pixel under a screen position (origin bottom-left, as the engine counts).
  Rgb pixel(Vec2 screen) const { return zintara::testing::PixelUnder(picture_, screen); }
  Rgb at(Vec2 world, const Camera* cam = nullptr) const {
    return pixel((cam ? cam : camera_)->world_to_screen(world, kW, kH));
  }

  Node holder_{"Holder"};  // cameras live outside the drawn scene
  Node scene_{"Scene"};
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlCanvas> canvas_;
  Camera* camera_ = nullptr;
  Image picture_;
};

::testing::AssertionResult Near(Rgb got, Color want, int tolerance = 3) {
  Rgb w{static_cast<int>(std::lround(want.r * 255)), static_cast<int>(std::lround(want.g * 255)),
        static_cast<int>(std::lround(want.b * 255))};
  if (std::abs(got.r - w.r) <= tolerance && std::abs(got.g - w.g) <= tolerance &&
      std::abs(got.b - w.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b
                                       << "), want (" << w.r << ", " << w.g << ", " << w.b << ")";
}

FontPtr korean_bold() {
  return Font::load(font_path(FontFace::KoreanBold));
}

TEST_F(RenderTest, ShapesAreDrawnWhereTheyAreWithSmoothEdges) {
  const Color blue{0.2f, 0.4f, 0.9f}, red{0.9f, 0.3f, 0.2f};
  auto& disc = add<DiscRenderer>({-4, 8, 0}, blue);
  disc.radius = 1;
  // Off the pixel grid, so the pieces of the box meet inside pixels.
  const Vec2 b{3.013f, 8.007f}, half{2.015f, 1.01f};
  auto& box = add<RoundedBoxRenderer>({b.x, b.y, 0}, red);
  box.size = half * 2;
  box.corner_radius = 0.5f;
  draw();

  EXPECT_TRUE(Near(at({-4, 8}), blue));
  EXPECT_TRUE(Near(at({-4 + 1.15f, 8}), kBackground));
  EXPECT_TRUE(Near(at({-4, 8 - 1.15f}), kBackground));
  // Every ray across the rim meets a partly covered pixel; a hard-edged
  // disc has only inside and outside pixels.
  Vec2 centre = camera_->world_to_screen({-4, 8}, kW, kH);
  for (int ray = 0; ray < 24; ++ray) {
    float angle = ray * 2 * kPi / 24 + 0.1f;
    int partial = 0;
    for (float d = 50; d <= 70; d += 0.25f) {
      Rgb p = pixel(centre + Vec2{std::cos(angle), std::sin(angle)} * d);
      // Green runs from 230 (background) down to 102 (disc).
      if (p.g > 102 + 8 && p.g < 230 - 8) ++partial;
    }
    EXPECT_GT(partial, 0) << "ray at " << angle;
  }

  EXPECT_TRUE(Near(at(b), red));
  EXPECT_TRUE(Near(at({b.x, b.y + half.y - 0.05f}), red));            // inside the top edge
  EXPECT_TRUE(Near(at({b.x - half.x + 0.05f, b.y}), red));            // inside the left edge
  EXPECT_TRUE(Near(at(b + half - Vec2{0.04f, 0.04f}), kBackground));  // the rounded-off tip
  EXPECT_TRUE(Near(at({b.x, b.y + half.y + 0.1f}), kBackground));
  // The box is drawn in pieces; rows and columns across their joins are solid.
  for (float y : {b.y, b.y + half.y - 0.2f})
    for (float x = b.x - half.x + 0.2f; x < b.x + half.x - 0.2f; x += 1.0f / 60)
      ASSERT_TRUE(Near(at({x, y}), red)) << "seam at " << x << ", " << y;
  for (float x : {b.x, b.x - half.x + 0.2f})
    for (float y = b.y - half.y + 0.2f; y < b.y + half.y - 0.2f; y += 1.0f / 60)
      ASSERT_TRUE(Near(at({x, y}), red)) << "seam at " << x << ", " << y;
}

TEST_F(RenderTest, HangulLabelCoversItsRectangleAndNothingBesideIt) {
  FontPtr font = korean_bold();
  ASSERT_NE(font, nullptr);
  auto& label = add<TextLabel>({0, 2, 0}, Color::white());
  label.material = nullptr;
  label.font = font;
  label.text = "안녕하세요";
  label.size = 1.5f;
  label.color = Color{16 / 255.0f, 16 / 255.0f, 16 / 255.0f};
  float w = label.rendered_width();
  ASSERT_GT(w, 3.0f);
  draw();

  auto count_ink = [&](Vec2 min, Vec2 max) {
    Vec2 a = camera_->world_to_screen(min, kW, kH), b = camera_->world_to_screen(max, kW, kH);
    int ink = 0;
    for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y)
      for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x)
        if (pixel({x + 0.5f, y + 0.5f}).g < 120) ++ink;
    return ink;
  };
  Vec2 half{w / 2, label.size / 2};
  int inside = count_ink(Vec2{0, 2} - half, Vec2{0, 2} + half);
  int area = static_cast<int>(w * label.size * 60 * 60);
  EXPECT_GT(inside, area / 20) << "glyph pixels in the label's rectangle";
  EXPECT_EQ(count_ink({w / 2 + 0.1f, 2 - half.y}, {w / 2 + 2.0f, 2 + half.y}), 0);
  EXPECT_EQ(count_ink({-w / 2 - 2.0f, 2 - half.y}, {-w / 2 - 0.1f, 2 + half.y}), 0);
  EXPECT_EQ(count_ink({-w / 2, 2 + half.y + 0.3f}, {w / 2, 2 + half.y + 1.0f}), 0);
}

TEST_F(RenderTest, GreyscaleAffectsOnlyItsCamera) {
  const Color red{0.9f, 0.2f, 0.1f};
  const Color sky{0.5f, 0.7f, 1.0f};
  auto& q = add<QuadRenderer>({0, 0, 0}, red);
  q.size = {2, 2};
  Camera& grey = *camera_;
  grey.viewport = {0, 0, 1, 0.5f};
  grey.background = sky;
  grey.luminosity_amount = 1;
  Camera& colour = add_camera(scene_, 8);
  colour.viewport = {0, 0.5f, 1, 0.5f};
  colour.background = sky;
  draw({&grey, &colour});

  float luma = 0.299f * red.r + 0.587f * red.g + 0.114f * red.b;
  float sky_luma = 0.299f * sky.r + 0.587f * sky.g + 0.114f * sky.b;
  EXPECT_TRUE(Near(at({0, 0}, &grey), {luma, luma, luma}));
  EXPECT_TRUE(Near(at({3, 3}, &grey), {sky_luma, sky_luma, sky_luma}));
  EXPECT_TRUE(Near(at({0, 0}, &colour), red));
  EXPECT_TRUE(Near(at({3, 3}, &colour), sky));
  // The viewports split the screen at its middle.
  EXPECT_TRUE(Near(pixel({540, 958}), {sky_luma, sky_luma, sky_luma}));
  EXPECT_TRUE(Near(pixel({540, 962}), sky));
}

// An opaque background is drawn as the first quad of its camera's batch, a
// translucent one as a fill that replaces what was there; either covers its
// viewport to the pixel and nothing past it.
TEST_F(RenderTest, ABackgroundCoversExactlyItsViewport) {
  for (float alpha : {1.0f, 0.5f}) {
    SCOPED_TRACE("alpha " + std::to_string(alpha));
    camera_->viewport = {0.1f, 0.2f, 0.5f, 0.35f};
    camera_->background = {0.3f, 0.6f, 0.2f, alpha};
    draw();
    // Columns 108 to 647, rows (down from the top) 864 to 1535.
    const int x0 = 108, x1 = 648, y0 = kH - 1056, y1 = kH - 384;
    auto rgb = [&](int x, int y) {
      const std::size_t i = (static_cast<std::size_t>(y) * kW + x) * 4;
      return std::array<int, 3>{picture_.rgba[i], picture_.rgba[i + 1], picture_.rgba[i + 2]};
    };
    const std::array<int, 3> inside = rgb(300, 1200), black{0, 0, 0};
    EXPECT_TRUE(Near(pixel({300, 700}), {0.3f, 0.6f, 0.2f}));
    int wrong = 0;
    for (int y = y0 - 2; y < y1 + 2; ++y)
      for (int x = x0 - 2; x < x1 + 2; ++x)
        if (rgb(x, y) != (x >= x0 && x < x1 && y >= y0 && y < y1 ? inside : black)) ++wrong;
    EXPECT_EQ(wrong, 0);
  }
}

TEST_F(RenderTest, FarThingsAreDrawnFirstThenCreationOrder) {
  const Color near{0.1f, 0.8f, 0.1f}, far{0.8f, 0.1f, 0.1f};
  const Color first{0.1f, 0.1f, 0.8f}, second{0.9f, 0.9f, 0.1f};
  add<QuadRenderer>({-3, 0, 0}, near).size = {2, 2};  // made first, but nearer
  add<QuadRenderer>({-3, 0, 5}, far).size = {3, 3};
  add<QuadRenderer>({3, 0, 1}, first).size = {2, 2};
  add<QuadRenderer>({3.5f, 0, 1}, second).size = {2, 2};
  // Depth adds up through parents: the child is at depth 4, behind the quad at 3.
  Node& deep = scene_.create_child();
  deep.set_local_position(Vec3{0, 5, 4});
  add<QuadRenderer>({0, 0, 0}, near, &deep).size = {2, 2};
  add<QuadRenderer>({0, 5, 3}, far).size = {3, 3};
  draw();

  EXPECT_TRUE(Near(at({-3, 0}), near));
  EXPECT_TRUE(Near(at({-4.3f, 0}), far));
  EXPECT_TRUE(Near(at({3.2f, 0}), second));
  EXPECT_TRUE(Near(at({2.2f, 0}), first));
  EXPECT_TRUE(Near(at({0, 5}), far));
}

// A renderer's own clip (effects kept over the play field): a square
// across the clip's lower edge shows above it, the background below.
TEST_F(RenderTest, ARendererShowsOnlyInsideItsClip) {
  auto& q = add<QuadRenderer>({0, 0, 0}, Color{1, 0, 0, 1});
  q.size = {4, 4};
  q.clip = ClipRect{{-9, 0}, {9, 18}};
  draw();
  EXPECT_TRUE(Near(at({0, 1}), Color{1, 0, 0, 1}));
  EXPECT_TRUE(Near(at({0, -1}), kBackground));
  // The next renderer is not clipped by it.
  add<QuadRenderer>({5, 0, 0}, Color{0, 0, 1, 1}).size = {4, 4};
  draw();
  EXPECT_TRUE(Near(at({5, -1}), Color{0, 0, 1, 1}));
  EXPECT_TRUE(Near(at({0, -1}), kBackground));
}

// Hard clips are settled on the CPU where that is exact: renderers wholly
// inside, flat ones across the edge (cut) and ones wholly outside (dropped)
// need no scissor; pictures across the edge keep it. Whichever way, the
// picture is the unclipped one inside the rectangle and the background
// outside it.
TEST_F(RenderTest, HardClipsLookAsAScissorCutsThemInFewBatches) {
  const ClipRect clip{{-5.3f, -2.45f}, {4.1f, 6.2f}};
  auto& inside = add<QuadRenderer>({0.2f, 2.0f, 0}, {0.3f, 0.8f, 0.3f});
  inside.size = {2.0f, 1.5f};
  auto& flat = add<QuadRenderer>({-5.0f, -2.2f, 0}, {0.7f, 0.6f, 0.1f});  // debris
  flat.size = {1.3f, 0.9f};
  flat.node().set_local_rotation(31);
  auto& outside = add<DiscRenderer>({0, -6, 0}, {0.1f, 0.1f, 0.1f});
  outside.radius = 1;
  auto& across = add<RoundedBoxRenderer>({-5.1f, 0.3f, 0}, {0.9f, 0.4f, 0.2f});
  across.size = {3.1f, 2.2f};
  across.corner_radius = 0.4f;
  across.node().set_local_rotation(27);
  auto& corner = add<DiscRenderer>({4.0f, 6.1f, 0}, {0.2f, 0.5f, 0.9f});
  corner.radius = 1.3f;
  add<QuadRenderer>({0, -9, 0}, {0.8f, 0.2f, 0.6f}).size = {3, 1};  // unclipped, after them

  struct Case {
    const char* name;
    std::vector<Renderer*> clipped;
    int batches;
  };
  const Case cases[] = {
      // Inside, cut and dropped: all in the one batch with the unclipped quad.
      {"flat", {&inside, &flat, &outside}, 1},
      // Pictures across the edge keep the scissor: a batch between two.
      {"pictures too", {&inside, &flat, &outside, &across, &corner}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (Renderer* r : {static_cast<Renderer*>(&inside), static_cast<Renderer*>(&flat),
                        static_cast<Renderer*>(&outside), static_cast<Renderer*>(&across),
                        static_cast<Renderer*>(&corner)})
      r->clip = {};
    draw();
    const Image whole = picture_;
    for (Renderer* r : c.clipped) r->clip = clip;
    draw();
    EXPECT_EQ(canvas_->last_stats().batches, c.batches);
    int compared = 0;
    for (float x = -8.9f; x < 9; x += 0.19f) {
      for (float y = -12; y < 12; y += 0.23f) {
        const Vec2 w{x, y};
        const Rgb got = at(w),
                  want = zintara::testing::PixelUnder(whole, camera_->world_to_screen(w, kW, kH));
        const bool changed = !(got == want);
        // Within a pixel of an edge a point may go either way.
        const float margin = 0.02f;
        const bool in = x > clip.min.x + margin && x < clip.max.x - margin &&
                        y > clip.min.y + margin && y < clip.max.y - margin;
        const bool out = x < clip.min.x - margin || x > clip.max.x + margin ||
                         y < clip.min.y - margin || y > clip.max.y + margin;
        if (in) {
          // SDL's scissor scales a clipped copy's source a little differently.
          EXPECT_TRUE(std::abs(got.r - want.r) <= 3 && std::abs(got.g - want.g) <= 3 &&
                      std::abs(got.b - want.b) <= 3)
              << x << ", " << y << ": " << got.r << " " << got.g << " " << got.b << " against "
              << want.r << " " << want.g << " " << want.b;
          ++compared;
        } else if (out && changed) {
          EXPECT_TRUE(Near(got, kBackground)) << x << ", " << y;
          ++compared;
        } else if (out) {
          ++compared;  // the background, or an unclipped renderer
        }
      }
    }
    EXPECT_GT(compared, 8000);
  }
}

TEST_F(RenderTest, InactiveAndDisabledRenderersAreNotDrawn) {
  auto& hidden = add<QuadRenderer>({-3, 0, 0}, Color::black());
  hidden.node().set_active(false);
  auto& off = add<QuadRenderer>({3, 0, 0}, Color::black());
  off.enabled = false;
  draw();
  EXPECT_TRUE(Near(at({-3, 0}), kBackground));
  EXPECT_TRUE(Near(at({3, 0}), kBackground));
}

TEST_F(RenderTest, ScreenshotRoundTripsThroughPng) {
  add<DiscRenderer>({0, 0, 0}, {0.15f, 0.5f, 0.95f}).radius = 0.36f;
  auto& ring = add<RingRenderer>({-4, -4, 0}, {0.3f, 0.8f, 0.3f});
  ring.radius = 0.8f;
  ring.thickness = 0.12f;
  add<DiscRenderer>({-4, -4, 0}, {0.3f, 0.8f, 0.3f}).radius = 0.4f;
  for (int i = 0; i < 6; ++i) {
    auto& b = add<RoundedBoxRenderer>({-7.5f + i * 3.0f, 12, 0}, {0.95f, 0.55f - i * 0.07f, 0.2f});
    b.size = {2.9f, 1.9f};
    b.corner_radius = 0.15f;
  }
  if (FontPtr font = korean_bold()) {
    auto& label = add<TextLabel>({0, 12, -1}, Color::white());
    label.font = font;
    label.text = "123";
    label.size = 0.9f;
    label.color = Color::white();
    auto& two = add<TextLabel>({0, -8, 0}, Color::white());
    two.font = font;
    two.text = "게임 오버\nGame over";
    two.size = 1.2f;
    two.color = {16 / 255.0f, 16 / 255.0f, 16 / 255.0f};
  }
  draw();

  const zintara::testing::TempDir tmp;
  const std::filesystem::path dir = tmp.path();
  std::string path = (dir / "shapes.png").string();
  ASSERT_TRUE(save_png(picture_, path));
  auto back = load_png(path);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->width, kW);
  EXPECT_EQ(back->height, kH);
  EXPECT_EQ(back->rgba, picture_.rgba);

  EXPECT_FALSE(load_png(path, 1000, 4096).has_value()) << "wider than allowed";
  EXPECT_FALSE(load_png((dir / "missing.png").string()).has_value());
  EXPECT_FALSE(save_png(Image{}, (dir / "empty.png").string()));
}

// Pictures drawn from an atlas page look exactly as drawn alone: at
// several sizes, off the pixel grid and turned, with busy neighbours on the
// page that filtering must not reach.
TEST_F(RenderTest, AtlasPicturesLookExactlyAsDrawnAlone) {
  TextureAtlas::Config config;
  config.page_width = 512;
  config.page_height = 256;
  TextureAtlas atlas(config);
  auto noisy = [](int w, int h, int seed) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < img.rgba.size(); ++i)
      img.rgba[i] =
          static_cast<std::uint8_t>((i * 37 + static_cast<std::size_t>(seed) * 101) % 251);
    return img;
  };
  std::vector<Image> pictures;
  if (FontPtr font = korean_bold()) {
    pictures.push_back(font->render_line("1234 게임", 40)->image());
    pictures.push_back(font->render_line("x123", 24)->image());
  }
  pictures.push_back(noisy(30, 30, 1));
  pictures.push_back(noisy(9, 17, 2));
  std::vector<TexturePtr> placed, alone, neighbours;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    neighbours.push_back(atlas.make(noisy(13, pictures[i].height, 7)));
    placed.push_back(atlas.make(pictures[i]));
    ASSERT_NE(placed.back()->placement(), nullptr);
    neighbours.push_back(atlas.make(noisy(pictures[i].width, 11, 8)));
    alone.push_back(std::make_shared<Texture>(pictures[i]));
  }
  std::vector<SpriteRenderer*> sprites;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const float aspect = static_cast<float>(pictures[i].width) / pictures[i].height;
    for (float height : {0.3f, 0.71f, 2.47f}) {
      for (float turn : {0.0f, 33.0f}) {
        auto& sprite =
            add<SpriteRenderer>({-7.3f + static_cast<float>(sprites.size() % 4) * 4.1f,
                                 -12.2f + static_cast<float>(sprites.size() / 4) * 3.3f, 0},
                                Color{0.2f, 0.5f, 0.9f, 0.9f});
        sprite.node().set_local_rotation(turn);
        sprite.size = {height * aspect, height};
        sprites.push_back(&sprite);
      }
    }
  }
  auto show = [&](const std::vector<TexturePtr>& textures) {
    for (std::size_t k = 0; k < sprites.size(); ++k)
      sprites[k]->material->texture = textures[k / 6];
    draw();
    return picture_;
  };
  // The camera's background is a batch of its own here: it is drawn from the
  // shapes' page, and this atlas is another.
  constexpr int kBackgroundBatch = 1;
  const Image from_atlas = show(placed);
  EXPECT_EQ(canvas_->last_stats().batches, kBackgroundBatch + 1);
  const Image by_themselves = show(alone);
  EXPECT_EQ(canvas_->last_stats().batches, kBackgroundBatch + static_cast<int>(pictures.size()));
  int differ = 0;
  for (std::size_t i = 0; i < from_atlas.rgba.size(); ++i)
    if (from_atlas.rgba[i] != by_themselves.rgba[i]) ++differ;
  EXPECT_EQ(differ, 0);
}

// The canvas keeps the page uploaded and updates what was written since:
// space given back and taken by a new picture shows the new one.
TEST_F(RenderTest, ANewPictureInFreedAtlasSpaceIsWhatIsDrawn) {
  TextureAtlas::Config config;
  config.page_width = 128;
  config.page_height = 64;
  TextureAtlas atlas(config);
  auto flat = [](Color c) {
    Image img;
    img.width = img.height = 16;
    img.rgba.resize(16 * 16 * 4);
    for (std::size_t i = 0; i < img.rgba.size(); i += 4) {
      img.rgba[i] = static_cast<std::uint8_t>(c.r * 255);
      img.rgba[i + 1] = static_cast<std::uint8_t>(c.g * 255);
      img.rgba[i + 2] = static_cast<std::uint8_t>(c.b * 255);
      img.rgba[i + 3] = 255;
    }
    return img;
  };
  auto& sprite = add<SpriteRenderer>({0, 0, 0}, Color::white());
  sprite.size = {4, 4};
  sprite.material->texture = atlas.make(flat({1, 0, 0, 1}));
  const TexturePlacement first = *sprite.material->texture->placement();
  draw();
  EXPECT_TRUE(Near(at({0, 0}), {1, 0, 0, 1}));
  sprite.material->texture = nullptr;
  sprite.material->texture = atlas.make(flat({0, 0, 1, 1}));
  ASSERT_EQ(sprite.material->texture->placement()->u0, first.u0);  // the same place
  ASSERT_EQ(sprite.material->texture->placement()->v0, first.v0);
  draw();
  EXPECT_TRUE(Near(at({0, 0}), {0, 0, 1, 1}));
  EXPECT_EQ(canvas_->last_stats().uploads, 1);     // an update, not a new texture
  EXPECT_EQ(canvas_->last_stats().draw_calls, 2);  // the clear and the sprite
}

// --- Text measuring needs no display.

TEST(TextLabelMeasure, WidthGrowsWithTextAndSize) {
  FontPtr font = korean_bold();
  ASSERT_NE(font, nullptr);
  TextLabel label;
  label.font = font;
  label.size = 1;
  label.text = "안녕";
  float short_w = label.rendered_width();
  label.text = "안녕하세요";
  float long_w = label.rendered_width();
  EXPECT_GT(short_w, 0);
  EXPECT_GT(long_w, short_w * 2);
  label.size = 2;
  EXPECT_NEAR(label.rendered_width(), long_w * 2, long_w * 0.01f);

  // The widest line counts; lines stack by the face's spacing.
  label.size = 1;
  label.text = "12\n안녕하세요";
  EXPECT_FLOAT_EQ(label.rendered_width(), long_w);
  EXPECT_NEAR(label.rendered_height(), 1 + font->line_spacing(), 1e-5f);
  label.text = "";
  EXPECT_EQ(label.rendered_width(), 0);
  EXPECT_EQ(label.rendered_height(), 0);
}

// Widths are kept per line for reuse: asked again (at other sizes, inside
// other texts, after thousands of other lines or a drop of the caches) they
// are what a font measuring each text for the first time gives.
TEST(TextLabelMeasure, KeptWidthsAreTheFirstMeasurement) {
  FontPtr font = korean_bold();
  ASSERT_NE(font, nullptr);
  auto fresh = [](std::string_view text, float size) {
    FontPtr f = korean_bold();
    return f ? f->measure_width(text, size) : -1.0f;
  };
  const std::vector<std::pair<std::string, float>> cases = {
      {"점수", 10},           {"점수", 37.5f}, {"Score 12", 20}, {"12\n점수", 20},
      {"점수\nScore 12", 20}, {"Score 1", 20}, {"\n", 20}};
  for (int round = 0; round < 3; ++round) {
    for (const auto& [text, size] : cases) {
      SCOPED_TRACE(text + " @ " + std::to_string(size) + ", round " + std::to_string(round));
      EXPECT_FLOAT_EQ(font->measure_width(text, size), fresh(text, size));
    }
    if (round == 0) {
      for (int i = 0; i < 5000; ++i) font->measure_width(std::to_string(i), 20);
    } else {
      font->drop_caches();
    }
  }
}

TEST(FontLoad, MissingFileGivesNull) {
  EXPECT_EQ(Font::load("/nonexistent/folder/NanumSquareRoundB.ttf"), nullptr);
  EXPECT_EQ(Font::load(""), nullptr);
}

TEST(FontLoad, RenderedLinesAreWhiteAndCached) {
  FontPtr font = Font::load(font_path(FontFace::EnglishBold));
  ASSERT_NE(font, nullptr);
  TexturePtr a = font->render_line("Score 12", 40);
  ASSERT_NE(a, nullptr);
  EXPECT_NEAR(a->height(), 40, 3);
  EXPECT_EQ(font->render_line("Score 12", 40), a);
  EXPECT_NE(font->render_line("Score 13", 40), a);
  EXPECT_EQ(font->render_line("", 40), nullptr);
  int opaque = 0;
  const auto& px = a->image().rgba;
  for (std::size_t i = 0; i < px.size(); i += 4) {
    if (px[i + 3] > 200) {
      ++opaque;
      EXPECT_EQ(px[i], 255);
      EXPECT_EQ(px[i + 1], 255);
      EXPECT_EQ(px[i + 2], 255);
    }
  }
  EXPECT_GT(opaque, 50);
}

// The file is read once at load: sizes opened later, even after the file is
// gone, draw exactly what a font opened beside the file draws.
TEST(FontLoad, SizesOpenedOnFirstUseDrawFromTheBytesReadAtLoad) {
  zintara::testing::TempDir dir;
  const auto copy = dir / "NanumSquareRoundB.ttf";
  std::filesystem::copy_file(font_path(FontFace::KoreanBold), copy);
  FontPtr late = Font::load(copy.string());
  ASSERT_NE(late, nullptr);
  std::filesystem::remove(copy);
  FontPtr beside = korean_bold();
  ASSERT_NE(beside, nullptr);
  for (int px : {23, 40, 57, 40}) {
    SCOPED_TRACE(px);
    TexturePtr a = late->render_line("점수 Score 12", px);
    TexturePtr b = beside->render_line("점수 Score 12", px);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->width(), b->width());
    EXPECT_EQ(a->height(), b->height());
    EXPECT_EQ(a->image().rgba, b->image().rgba);
  }
  // Forgotten sizes open again from the same bytes.
  TexturePtr before = late->render_line("점수", 31);
  late->drop_caches();
  TexturePtr after = late->render_line("점수", 31);
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after, before);
  EXPECT_EQ(after->image().rgba, before->image().rgba);
}

}  // namespace
}  // namespace zintara::engine
