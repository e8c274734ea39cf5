/*
 * Draws the icons from formulas and hands them out as cached textures. Each shape function returns
 * a signed distance, negative inside, for a point in a square from -1 to 1 with y pointing up.
 * icon_distance picks the function for an icon, rasterise_icon samples it once per pixel and turns
 * distance into alpha, and icon_texture stores the result on the shared atlas under icon and size.
 * A new icon therefore needs a shape, a case in both switches and a place in all_icons.
 */
#include "ui/toolkit/icons.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include "engine/shape_textures.h"
#include "ui/toolkit/signed_distance.h"

namespace zintara::ui {

namespace {

using engine::Vec2;
using namespace sdf;

constexpr float kHalf = kIconStroke * 0.5f;  // half stroke

float question_mark(Vec2 p) {
  // A hook over the top, a short stem down the middle and a dot.
  constexpr Vec2 c{0, 0.3f};
  constexpr float r = 0.34f;
  constexpr float end_deg = -50;
  // The point where the arc ends, worked out from the same angle and radius so that the next
  // stroke joins it without a gap: about (0.22, 0.04) for -50 degrees.
  Vec2 hook_end =
      c + Vec2{std::cos(end_deg * engine::kDeg2Rad), std::sin(end_deg * engine::kDeg2Rad)} * r;
  return unite({arc(p, c, r, end_deg, 165, kHalf), segment(p, hook_end, {0, -0.08f}, kHalf),
                segment(p, {0, -0.08f}, {0, -0.26f}, kHalf), circle(p, {0, -0.64f}, 0.13f)});
}

float leaderboard(Vec2 p) {
  constexpr float w = 0.19f, bottom = -0.72f, gap = 0.49f;
  // A box takes its centre and half sizes, so adding h / 2 to bottom stands the bars on one
  // baseline. The middle one runs from -0.72 to 0.72.
  auto bar = [&](float x, float h) { return box(p, {x, bottom + h / 2}, {w, h / 2}, 0.07f); };
  return unite({bar(-gap, 0.86f), bar(0, 1.44f), bar(gap, 0.56f)});
}

float pause(Vec2 p) {
  return unite(
      {box(p, {-0.3f, 0}, {0.15f, 0.68f}, 0.08f), box(p, {0.3f, 0}, {0.15f, 0.68f}, 0.08f)});
}

float gear(Vec2 p) {
  // Eight teeth by folding the plane into one sector.
  constexpr int kTeeth = 8;
  constexpr float sector = 360.0f / kTeeth;
  float a = std::atan2(p.y, p.x) * engine::kRad2Deg;
  // Maps the angle into -22.5 to 22.5 degrees around the nearest tooth: 50 becomes 432.5, then
  // 27.5, then 5. Adding 360 keeps the dividend positive, since fmod would return a negative
  // remainder for a negative angle.
  float folded = std::fmod(a + 360.0f + sector / 2, sector) - sector / 2;
  Vec2 q = rotate({p.length(), 0}, folded);
  // One box stands for all eight teeth after the fold. It starts at 0.53, inside the body's radius
  // of 0.6, so no gap opens between them.
  float tooth = box(q, {0.7f, 0}, {0.17f, 0.17f}, 0.05f);
  float body = circle(p, {0, 0}, 0.6f);
  return subtract(unite({body, tooth}), circle(p, {0, 0}, 0.25f));
}

float more_games(Vec2 p) {
  // The half size h is 0.09 less than the offset o, which leaves gaps of 0.18 between the squares.
  constexpr float o = 0.4f, h = 0.31f, r = 0.11f;
  return unite({box(p, {-o, o}, {h, h}, r), box(p, {o, o}, {h, h}, r), box(p, {-o, -o}, {h, h}, r),
                box(p, {o, -o}, {h, h}, r)});
}

float login(Vec2 p) {
  constexpr Vec2 head{0, 0.38f};
  // The second term is negative above y = -0.82, so intersecting with it cuts the large circle off
  // flat at the bottom.
  float shoulders = intersect(circle(p, {0, -0.98f}, 0.8f), -0.82f - p.y);
  // Cuts a circle 0.12 larger than the head out of the shoulders, which leaves an even gap between
  // the two. The head must be added after this cut.
  shoulders = subtract(shoulders, circle(p, head, 0.44f));
  return unite({circle(p, head, 0.32f), shoulders});
}

float chevrons(Vec2 p) {
  // Starts far above the distances that occur in the icon square, so the first stroke replaces it.
  float d = 1e9f;
  for (float ox : {-0.3f, 0.3f}) {
    Vec2 top{ox - 0.24f, 0.52f}, tip{ox + 0.22f, 0}, bottom{ox - 0.24f, -0.52f};
    d = std::min({d, segment(p, top, tip, kHalf), segment(p, tip, bottom, kHalf)});
  }
  return d;
}

float bolt(Vec2 p) {
  static const Vec2 v[] = {{0.22f, 0.9f},   {-0.52f, -0.1f}, {-0.04f, -0.1f},
                           {-0.22f, -0.9f}, {0.52f, 0.14f},  {0.04f, 0.14f}};
  // Subtracting from a distance moves the outline outwards by that amount and rounds its corners;
  // the other polygons use the same step.
  return polygon(p, v) - 0.02f;
}

float drawer(Vec2 p) {
  return unite({segment(p, {-0.62f, 0.48f}, {0.62f, 0.48f}, kHalf),
                segment(p, {-0.62f, 0}, {0.62f, 0}, kHalf),
                segment(p, {-0.62f, -0.48f}, {0.62f, -0.48f}, kHalf)});
}

float home(Vec2 p) {
  static const Vec2 roof[] = {{-0.86f, 0.02f}, {0, 0.82f}, {0.86f, 0.02f}};
  float body = box(p, {0, -0.36f}, {0.56f, 0.42f}, 0.06f);
  float house = unite({polygon(p, roof) - 0.04f, body});
  // The doorway reaches down to -0.82, past the body's lower edge at -0.78, so it is open at the
  // bottom instead of leaving a thin sill.
  return subtract(house, box(p, {0, -0.52f}, {0.15f, 0.3f}, 0.04f));
}

float restart(Vec2 p) {
  // Three quarters and more of a circle; the arrowhead sits at the open end
  // and points along the turn.
  constexpr float r = 0.56f, start = 75, end = 375;
  float ring = arc(p, {0, 0}, r, start, end, kHalf);
  float a = start * engine::kDeg2Rad;
  Vec2 radial{std::cos(a), std::sin(a)};
  Vec2 ahead{radial.y, -radial.x};  // clockwise tangent
  Vec2 at = radial * r;
  const Vec2 head[] = {at + ahead * 0.3f, at - ahead * 0.1f + radial * 0.3f,
                       at - ahead * 0.1f - radial * 0.3f};
  return unite({ring, polygon(p, head) - 0.02f});
}

float share(Vec2 p) {
  constexpr Vec2 a{0.46f, 0.54f}, b{-0.46f, 0}, c{0.46f, -0.54f};
  constexpr float link = kHalf * 0.7f;
  return unite({circle(p, a, 0.22f), circle(p, b, 0.22f), circle(p, c, 0.22f),
                segment(p, b, a, link), segment(p, b, c, link)});
}

float star(Vec2 p) {
  Vec2 v[10];
  for (int i = 0; i < 10; ++i) {
    // Starting at 90 degrees puts a point at the top. Even corners are the outer points and odd
    // ones the notches, 36 degrees apart.
    float deg = 90 + 36.0f * static_cast<float>(i);
    float r = (i % 2 == 0) ? 0.86f : 0.37f;
    v[i] = Vec2{std::cos(deg * engine::kDeg2Rad), std::sin(deg * engine::kDeg2Rad)} * r;
  }
  return polygon(p, v) - 0.03f;
}

float trophy(Vec2 p) {
  // The circle is cut off at y = 0.78, and a box of the same half width, 0.46, gives the bowl
  // straight sides up to that rim.
  float bowl = unite({intersect(circle(p, {0, 0.36f}, 0.46f), p.y - 0.78f),
                      box(p, {0, 0.6f}, {0.46f, 0.18f}, 0.02f)});
  Vec2 q{std::fabs(p.x), p.y};  // the handles mirror each other
  // The last term keeps only the part of the arc beyond x = 0.42, so the handle does not run
  // across the bowl. Because q uses the absolute x, one arc draws both sides.
  float handle = intersect(arc(q, {0.42f, 0.44f}, 0.26f, -80, 90, kHalf * 0.8f), 0.42f - q.x);
  float stem = box(p, {0, -0.2f}, {0.11f, 0.24f});
  float plinth = box(p, {0, -0.5f}, {0.24f, 0.08f}, 0.03f);
  float base = box(p, {0, -0.68f}, {0.38f, 0.11f}, 0.05f);
  return unite({bowl, handle, stem, plinth, base});
}

float cloud_upload(Vec2 p) {
  float cloud =
      unite({circle(p, {-0.42f, -0.16f}, 0.34f), circle(p, {0.04f, 0.14f}, 0.48f),
             circle(p, {0.44f, -0.12f}, 0.36f), box(p, {0.02f, -0.32f}, {0.78f, 0.22f}, 0.22f)});
  // The arrow is cut out, leaving a band of cloud below it.
  static const Vec2 head[] = {{-0.26f, -0.06f}, {0.26f, -0.06f}, {0, 0.26f}};
  // The shaft's top at -0.04 overlaps the head's base at -0.06, so the two merge. Its lower end at
  // -0.44 leaves 0.1 of cloud above the edge at -0.54.
  float arrow = unite({polygon(p, head), box(p, {0, -0.24f}, {0.075f, 0.2f})});
  return subtract(cloud, arrow);
}

float close_cross(Vec2 p) {
  return unite({segment(p, {-0.56f, -0.56f}, {0.56f, 0.56f}, kHalf),
                segment(p, {-0.56f, 0.56f}, {0.56f, -0.56f}, kHalf)});
}

// Shared by the two sound icons, so the speaker does not shift when one is swapped for the other.
float speaker(Vec2 p) {
  static const Vec2 cone[] = {{-0.46f, 0.22f}, {-0.1f, 0.56f}, {-0.1f, -0.56f}, {-0.46f, -0.22f}};
  return unite({box(p, {-0.6f, 0}, {0.16f, 0.22f}, 0.05f), polygon(p, cone) - 0.03f});
}

float sound_on(Vec2 p) {
  // Both waves have the same centre and angles and differ only in radius, so they stay parallel.
  return unite({speaker(p), arc(p, {-0.08f, 0}, 0.32f, -48, 48, kHalf * 0.8f),
                arc(p, {-0.08f, 0}, 0.62f, -48, 48, kHalf * 0.8f)});
}

float sound_off(Vec2 p) {
  return unite({speaker(p), segment(p, {0.22f, 0.24f}, {0.7f, -0.24f}, kHalf * 0.8f),
                segment(p, {0.22f, -0.24f}, {0.7f, 0.24f}, kHalf * 0.8f)});
}

float check(Vec2 p) {
  // The strokes share the corner (-0.18, -0.42), which joins them, and are a tenth wider than the
  // usual stroke.
  return unite({segment(p, {-0.6f, 0.02f}, {-0.18f, -0.42f}, kHalf * 1.1f),
                segment(p, {-0.18f, -0.42f}, {0.62f, 0.46f}, kHalf * 1.1f)});
}

}  // namespace

// The array has a fixed length of kIconCount. Listing too few icons still compiles and leaves
// value-initialised entries at the end, so the list and the count have to change together.
const std::array<Icon, kIconCount>& all_icons() {
  static const std::array<Icon, kIconCount> icons = {
      Icon::QuestionMark, Icon::Leaderboard, Icon::Pause,    Icon::Gear,   Icon::MoreGames,
      Icon::Login,        Icon::Speed,       Icon::Power,    Icon::Drawer, Icon::Home,
      Icon::Restart,      Icon::Share,       Icon::Star,     Icon::Trophy, Icon::CloudUpload,
      Icon::Close,        Icon::SoundOn,     Icon::SoundOff, Icon::Check};
  return icons;
}

// Used in log lines and texture names. Without a default label, a compiler with switch warnings on
// can point out an Icon that has no case.
const char* icon_name(Icon icon) {
  switch (icon) {
    case Icon::QuestionMark:
      return "question_mark";
    case Icon::Leaderboard:
      return "leaderboard";
    case Icon::Pause:
      return "pause";
    case Icon::Gear:
      return "gear";
    case Icon::MoreGames:
      return "more_games";
    case Icon::Login:
      return "login";
    case Icon::Speed:
      return "speed";
    case Icon::Power:
      return "power";
    case Icon::Drawer:
      return "drawer";
    case Icon::Home:
      return "home";
    case Icon::Restart:
      return "restart";
    case Icon::Share:
      return "share";
    case Icon::Star:
      return "star";
    case Icon::Trophy:
      return "trophy";
    case Icon::CloudUpload:
      return "cloud_upload";
    case Icon::Close:
      return "close";
    case Icon::SoundOn:
      return "sound_on";
    case Icon::SoundOff:
      return "sound_off";
    case Icon::Check:
      return "check";
  }
  return "unknown";
}

// Enumerators and shapes do not always share a name: Speed draws the chevrons and Power the bolt.
float icon_distance(Icon icon, Vec2 p) {
  switch (icon) {
    case Icon::QuestionMark:
      return question_mark(p);
    case Icon::Leaderboard:
      return leaderboard(p);
    case Icon::Pause:
      return pause(p);
    case Icon::Gear:
      return gear(p);
    case Icon::MoreGames:
      return more_games(p);
    case Icon::Login:
      return login(p);
    case Icon::Speed:
      return chevrons(p);
    case Icon::Power:
      return bolt(p);
    case Icon::Drawer:
      return drawer(p);
    case Icon::Home:
      return home(p);
    case Icon::Restart:
      return restart(p);
    case Icon::Share:
      return share(p);
    case Icon::Star:
      return star(p);
    case Icon::Trophy:
      return trophy(p);
    case Icon::CloudUpload:
      return cloud_upload(p);
    case Icon::Close:
      return close_cross(p);
    case Icon::SoundOn:
      return sound_on(p);
    case Icon::SoundOff:
      return sound_off(p);
    case Icon::Check:
      return check(p);
  }
  return 1e9f;  // an unknown icon is empty
}

// A size outside the limits is logged and clamped, so the returned image can differ from the size
// asked for; read its width instead of assuming it.
engine::Image rasterise_icon(Icon icon, int pixel_size) {
  if (pixel_size < kMinIconPixels || pixel_size > kMaxIconPixels) {
    int clamped = std::clamp(pixel_size, kMinIconPixels, kMaxIconPixels);
    spdlog::warn("===== ui: icon {} asked at {} px; drawing it at {} px", icon_name(icon),
                 pixel_size, clamped);
    pixel_size = clamped;
  }
  engine::Image img;
  img.width = img.height = pixel_size;
  // Colour stays white throughout; the loop overwrites only the alpha byte, which alone carries
  // the shape.
  img.rgba.assign(static_cast<std::size_t>(pixel_size) * pixel_size * 4, 255);
  const float n = static_cast<float>(pixel_size);
  // The icon square is 2 units wide, so at 64 pixels one unit spans 32 pixels.
  const float pixels_per_unit = n * 0.5f;
  for (int y = 0; y < pixel_size; ++y) {
    for (int x = 0; x < pixel_size; ++x) {
      // Samples at pixel centres and flips y, because row 0 is the top. At 64 pixels the first
      // sample is (-0.984, 0.984).
      Vec2 p{(static_cast<float>(x) + 0.5f) / n * 2 - 1,
             1 - (static_cast<float>(y) + 0.5f) / n * 2};
      // Coverage of the pixel from the distance of its centre: a one-pixel ramp.
      float coverage = engine::clamp01(0.5f - icon_distance(icon, p) * pixels_per_unit);
      // A centre exactly on the outline has coverage 0.5 and gets alpha 128; half a pixel further
      // in gives 255, half a pixel further out 0.
      img.rgba[(static_cast<std::size_t>(y) * pixel_size + x) * 4 + 3] =
          static_cast<std::uint8_t>(std::lround(coverage * 255));
    }
  }
  return img;
}

engine::TexturePtr icon_texture(Icon icon, int pixel_size) {
  // Clamped for the cache key, so oversized requests share the entry of the largest size. The
  // unclamped size still goes to rasterise_icon, which logs it when the entry is first made.
  int size = std::clamp(pixel_size, kMinIconPixels, kMaxIconPixels);
  // Entries are never removed, so each distinct pair of icon and size is drawn once and kept for
  // the rest of the run.
  static std::map<std::pair<Icon, int>, engine::TexturePtr> cache;
  auto key = std::make_pair(icon, size);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  // On the shared atlas, so an icon batches with the shapes and labels around it.
  auto texture = engine::shapes::shared_texture_atlas().make(
      rasterise_icon(icon, pixel_size), std::string("icon_") + icon_name(icon));
  cache.emplace(key, texture);
  return texture;
}

}  // namespace zintara::ui
