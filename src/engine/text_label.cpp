/*
 * Measures a label and draws it as one textured quad per non-empty line. emit() turns the scaled
 * size into a rounded pixel height, asks the font for each line's strip at that height and adds it
 * to the draw list. The quad keeps the unrounded size as its height, so a smooth scale does not
 * jump with the rounding.
 */
#include <cmath>
#include <string_view>

#include "engine/draw_list.h"
#include "engine/renderers.h"

namespace zintara::engine {

namespace {

// Rendered heights are rounded to a few per cent above 48 px so a label
// that scales smoothly (pop-ins) reuses a handful of glyph strips.
int glyph_pixels(float px) {
  // Written as a negation so that NaN also gives 0, which makes emit() draw nothing.
  if (!(px >= 1)) return 0;
  if (px <= 48) return static_cast<int>(std::lround(px));
  int step = px <= 96 ? 2 : (px <= 192 ? 4 : 8);
  // For example, 101 px uses step 4 and becomes 100.
  return static_cast<int>(std::lround(px / static_cast<float>(step))) * step;
}

}  // namespace

float TextLabel::rendered_width() const {
  return font ? font->measure_width(text, size) : 0.0f;
}

float TextLabel::rendered_height() const {
  int lines = Font::line_count(text);
  if (lines == 0 || !(size > 0)) return 0.0f;
  float spacing = font ? font->line_spacing() : 1.0f;
  return size * (1.0f + static_cast<float>(lines - 1) * spacing);
}

void TextLabel::emit(DrawList& out, const Affine2& world) const {
  if (!font || text.empty() || !(size > 0)) return;
  int pixels = glyph_pixels(size * world.scale().y * out.pixels_per_unit());
  if (pixels <= 0) return;
  Color c = color * material_color();
  float advance = size * font->line_spacing();
  float block = rendered_height();
  float top = block * 0.5f;  // the lines are centred as a block

  std::string_view all(text);
  std::size_t start = 0;
  // An empty line draws nothing but still counts, so the lines after it keep their place. The loop
  // ends when start passes the end of the text.
  for (int line = 0; start <= all.size(); ++line) {
    std::size_t end = all.find('\n', start);
    if (end == std::string_view::npos) end = all.size();
    std::string_view piece = all.substr(start, end - start);
    start = end + 1;
    if (piece.empty()) continue;
    TexturePtr glyphs = font->render_line(piece, pixels);
    if (!glyphs || glyphs->height() <= 0) continue;
    float h = size;
    float w = size * static_cast<float>(glyphs->width()) / static_cast<float>(glyphs->height());
    float x0 = align == TextAlign::Left ? 0.0f : (align == TextAlign::Center ? -w * 0.5f : -w);
    // Two lines of size 10 with spacing 1.2 make a block of 22: the first line's top is at 11, the
    // second's at -1.
    float y1 = top - static_cast<float>(line) * advance;
    out.add_rect(glyphs, world, {x0, y1 - h}, {x0 + w, y1}, {0, 0}, {1, 1}, c);
  }
}

}  // namespace zintara::engine
