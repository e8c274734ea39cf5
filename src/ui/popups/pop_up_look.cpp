/*
 * Builds the shared pieces of a popup and fits texts into their labels. PopUpNode comes first,
 * then the pieces, with WireAnchors once the popup component exists. Depths run from 0.2 for the
 * wall to -0.2 for the buttons, which keeps each piece in front of what it stands on.
 */
#include "ui/popups/pop_up_look.h"

#include <algorithm>
#include <string>
#include <utility>

#include "data/font_holder.h"
#include "game/color/color_set.h"
#include "ui/popups/pop_up.h"
#include "ui/toolkit/ui_button.h"
#include "ui/toolkit/ui_label.h"
#include "ui/toolkit/ui_sprite.h"

namespace zintara::popups {

using engine::Node;
using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float kClosedDrop = 240;
}  // namespace

Node& PopUpNode(Node& layer, const char* name) {
  Node& n = layer.create_child(name);
  n.set_active(false);
  return n;
}

// The anchors are made beside the popup, under its layer, so they stay put while the popup moves.
// Without a parent none are set.
void WireAnchors(PopUp& popup) {
  Node& n = popup.node();
  Node* layer = n.parent();
  if (!layer) return;
  std::string base = n.name();
  Node& open = layer->create_child(base + "_OpenEnd");
  Node& closed = layer->create_child(base + "_CloseEnd");
  closed.set_local_position(Vec3{0, -kClosedDrop, 0});
  popup._pivot_OpenEndTransform = &open;
  popup._pivot_CloseEndTransform = &closed;
}

// The wall is taller by kBlockLift and moved down by half of it, so its top edge still shows 12
// above the floor and the lift shows only at the bottom. The default width gives a wall of 624.
Panel BuildPanel(Node& n, float height, float width) {
  Panel p;
  p.wall = &gui::Sprite(n, "Wall", {0, -gui::kBlockLift / 2, 0.2f}, ui::SpriteShape::RoundedRect,
                        {width + 2 * kWallPad, height + 2 * kWallPad + gui::kBlockLift},
                        ColorSet::Color_ButtonFrame(), kPanelRadius + kWallPad);
  gui::SetShadow(*p.wall);
  p.floor = &gui::Sprite(n, "Floor", {0, 0, 0.1f}, ui::SpriteShape::RoundedRect, {width, height},
                         ColorSet::Color_PopupBackGround(), kPanelRadius);
  return p;
}

ui::UILabel& TitleLabel(Node& n, float y, float maxWidth) {
  auto& l = gui::Label(n, "Label_Title", {0, y, -0.1f}, kTitleSize, ColorSet::Color_ButtonFrame());
  l.set_max_width(maxWidth);
  return l;
}

ui::UILabel& BodyLabel(Node& n, float y, float maxWidth) {
  auto& l = gui::Label(n, "Label_Body", {0, y, -0.1f}, kBodySize, ColorSet::Color_ButtonFrame());
  l.set_font(FontHolder::GetFont_Regular());
  l.set_max_width(maxWidth);
  return l;
}

namespace {
// Whether `text` is left as it stands: broken by its author, or large enough.
bool StandsAsItIs(ui::UILabel& label, const std::string& text) {
  // Set before measuring, as the effective size depends on the text held. A title of 56 may shrink
  // to 39.2.
  label.set_text(text);
  return text.find('\n') != std::string::npos ||
         label.effective_font_size() >= kLeastShrink * label.font_size();
}
}  // namespace

// Tries a break at each space and keeps the largest result; a tie keeps the earlier one, and no
// gain keeps one line. The loop leaves its last trial in the label, hence the final set.
void SetTitleText(ui::UILabel& title, const std::string& text) {
  if (StandsAsItIs(title, text)) return;
  std::string best = text;
  float bestSize = title.effective_font_size();
  for (std::size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1)) {
    std::string broken = text.substr(0, at) + '\n' + text.substr(at + 1);
    title.set_text(broken);
    if (title.effective_font_size() > bestSize) {
      bestSize = title.effective_font_size();
      best = std::move(broken);
    }
  }
  title.set_text(std::move(best));
}

void SetBodyText(ui::UILabel& body, const std::string& text) {
  body.set_text(text);
  const engine::FontPtr font = body.effective_font();
  if (!font || !(body.max_width() > 0) ||
      body.effective_font_size() >= kLeastShrink * body.font_size())
    return;
  // Each line as written, wrapped at spaces where it is wider than the label.
  std::string wrapped;
  std::size_t start = 0;
  for (;;) {
    // Without a further newline the line ends with the text. An empty line still passes the inner
    // loop once, so blank lines survive.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string line;
    std::size_t from = start;
    while (from <= end) {
      const std::size_t to = std::min(text.find(' ', from), end);
      const std::string word = text.substr(from, to - from);
      const std::string longer = line.empty() ? word : line + ' ' + word;
      // Measured at full size, so that wrapped lines need no shrinking. A line's first word is not
      // tested: one wider than the label gets its own line.
      if (!line.empty() && font->measure_width(longer, body.font_size()) > body.max_width()) {
        wrapped += line + '\n';
        line = word;
      } else {
        line = longer;
      }
      from = to + 1;
    }
    wrapped += line;
    if (end >= text.size()) break;
    wrapped += '\n';
    start = end + 1;
  }
  body.set_text(std::move(wrapped));
}

TextButton Button(Node& n, const char* name, Vec2 at, Vec2 size, engine::Color face,
                  engine::Color text) {
  TextButton b;
  b.block = gui::RaisedBlock(n, name, {at, -0.2f}, size, kButtonRadius, face);
  b.label = &gui::Label(b.block.floor->node(), "Label", {0, 0, -0.05f}, kButtonTextSize, text);
  // Leaves 16 clear on each side: a 240 button gives its label 208.
  b.label->set_max_width(size.x - 32);
  return b;
}

// Placed from the floor's size, so the panel must exist: on 600 × 740 the centre is at 300 - 32 -
// 16 = 252 and 370 - 32 - 16 = 322.
gui::Block CloseCross(Node& n, const Panel& panel) {
  Vec2 half = panel.floor->size() * 0.5f;
  gui::Block b = gui::RaisedBlock(
      n, "Button_Close",
      {half.x - kCrossFloor / 2 - kCrossInset, half.y - kCrossFloor / 2 - kCrossInset, -0.2f},
      {kCrossFloor, kCrossFloor}, 18, ColorSet::Color_ButtonBase());
  gui::IconSprite(b.floor->node(), "Icon", {0, 0, -0.05f}, ui::Icon::Close, 36,
                  ColorSet::Color_ButtonFrame());
  return b;
}

}  // namespace zintara::popups
