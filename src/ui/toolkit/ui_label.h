#pragma once
// Text on an engine text label: font, size (line height in interface
// units), colour, alignment about the node's origin, and an optional maximum
// width: a longer text shrinks its size until it fits.
//
// Without a font of its own the label asks the default font source at draw
// time (the application hands in its font holder's current font), so a
// language switch needs no relabelling.

#include <functional>
#include <memory>
#include <string>

#include "engine/font.h"
#include "engine/renderers.h"
#include "ui/toolkit/ui_widget.h"

namespace zintara::ui {

class UILabel : public UIWidget {
 public:
  UILabel();
  ~UILabel() override;

  const std::string& text() const { return text_; }
  void set_text(std::string text) { text_ = std::move(text); }
  // The font of every label without its own; none: such labels have no font.
  using FontSource = std::function<engine::FontPtr()>;
  static void set_default_font_source(FontSource source);

  // The label's own font, or null to follow the default font source.
  const engine::FontPtr& font() const { return font_; }
  void set_font(engine::FontPtr font) { font_ = std::move(font); }
  // The font drawn with: the label's own, else the default; may be null.
  engine::FontPtr effective_font() const;
  float font_size() const { return font_size_; }
  void set_font_size(float size);
  engine::TextAlign alignment() const { return alignment_; }
  void set_alignment(engine::TextAlign align) { alignment_ = align; }
  // 0: no limit.
  float max_width() const { return max_width_; }
  void set_max_width(float width);

  // The size drawn with after shrinking to the maximum width.
  float effective_font_size() const;
  // Width of the widest line and height of the text block as drawn.
  float width() const;
  float height() const;

  void emit(engine::DrawList& out, const engine::Affine2& world) const override;

 private:
  std::string text_;
  engine::FontPtr font_;
  float font_size_ = 32;
  engine::TextAlign alignment_ = engine::TextAlign::Center;
  float max_width_ = 0;
  std::unique_ptr<engine::TextLabel> label_;  // drawing routine, not attached
};

}  // namespace zintara::ui
