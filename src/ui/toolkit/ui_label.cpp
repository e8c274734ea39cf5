/*
 * Measures a text and draws it through an engine text label, shrinking the size when a maximum
 * width is set. The drawing and both measurements take their font and size from the same two
 * helpers, so the reported extent follows what is drawn.
 */
#include "ui/toolkit/ui_label.h"

#include <utility>

#include "engine/draw_list.h"
#include "ui/toolkit/value_checks.h"

namespace zintara::ui {

UILabel::UILabel() : label_(std::make_unique<engine::TextLabel>()) {}
UILabel::~UILabel() = default;

namespace {
UILabel::FontSource& default_font_source() {
  // Built on first use, so it is ready whichever static initialiser asks for it first.
  static UILabel::FontSource source;
  return source;
}
}  // namespace

void UILabel::set_default_font_source(FontSource source) {
  default_font_source() = std::move(source);
}

engine::FontPtr UILabel::effective_font() const {
  if (font_) return font_;
  const FontSource& source = default_font_source();
  return source ? source() : nullptr;
}

void UILabel::set_font_size(float size) {
  font_size_ = checks::non_negative(size, 32, "label font size");
}

void UILabel::set_max_width(float width) {
  max_width_ = checks::non_negative(width, 0, "label max width");
}

float UILabel::effective_font_size() const {
  if (!(max_width_ > 0) || text_.empty()) return font_size_;
  engine::FontPtr f = effective_font();
  if (!f) return font_size_;
  float w = f->measure_width(text_, font_size_);
  // Assumes width grows in proportion to size: at size 32, a text 400 wide with a limit of 300 is
  // drawn at 32 * 300 / 400 = 24.
  return w > max_width_ ? font_size_ * max_width_ / w : font_size_;
}

float UILabel::width() const {
  engine::FontPtr f = effective_font();
  return f ? f->measure_width(text_, effective_font_size()) : 0.0f;
}

float UILabel::height() const {
  int lines = engine::Font::line_count(text_);
  if (lines == 0) return 0;
  engine::FontPtr f = effective_font();
  float spacing = f ? f->line_spacing() : 1.0f;
  // The first line takes the full size and each further one adds size times spacing: three lines
  // at size 20 with spacing 1.25 give 20 * (1 + 2 * 1.25) = 70.
  return effective_font_size() * (1.0f + static_cast<float>(lines - 1) * spacing);
}

void UILabel::emit(engine::DrawList& out, const engine::Affine2& world) const {
  if (text_.empty()) return;
  engine::Color paint;
  if (!begin_paint(out, paint)) return;
  engine::TextLabel& l = *label_;
  if (l.text != text_) l.text = text_;
  l.font = effective_font();
  l.size = effective_font_size();
  l.color = paint;
  l.align = alignment_;
  l.emit(out, world);
}

}  // namespace zintara::ui
