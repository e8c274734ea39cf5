#pragma once
// The popups' common look, as the GUI draws its blocks: a frame-coloured
// wall under a floor panel in the popup background colour, the title on
// top, the body centred and the buttons at the bottom as raised blocks.
// Sizes are interface units of the 720 × 1280 canvas.

#include <string>

#include "engine/math.h"
#include "engine/node.h"
#include "ui/toolkit/gui_blocks.h"

namespace zintara::ui {
class UILabel;
class UISprite;
}  // namespace zintara::ui

namespace zintara {
class PopUp;
}

namespace zintara::popups {

inline constexpr float kTitleSize = 56;
inline constexpr float kBodySize = 30;
inline constexpr float kButtonTextSize = 40;
inline constexpr float kPanelWidth = 600;
inline constexpr engine::Vec2 kButtonSize{240, 96};
inline constexpr engine::Vec2 kWideButtonSize{400, 96};
// How far the wall shows around the floor, and the panel's corner radius.
inline constexpr float kWallPad = 12;
inline constexpr float kPanelRadius = 36;
inline constexpr float kButtonRadius = 24;
// The close cross in the panel's top-right corner: its floor and its inset
// from the panel's edges.
inline constexpr float kCrossFloor = 64;
inline constexpr float kCrossInset = 16;
// A title on the cross's level keeps this far clear of it on both sides.
inline constexpr float kCrossClearance = 28;
inline constexpr float kTitleBesideCrossWidth =
    kPanelWidth - 2 * (kCrossInset + kCrossFloor + gui::kBlockRim + kCrossClearance);

struct Panel {
  ui::UISprite* wall = nullptr;
  ui::UISprite* floor = nullptr;
};

struct TextButton {
  gui::Block block;
  ui::UILabel* label = nullptr;
};

// A popup node under `layer`, hidden, with its open and closed anchors: open
// at the centre, closed a little below it (it pops up from there).
engine::Node& PopUpNode(engine::Node& layer, const char* name);
// Sets the anchors of `popup` (built with PopUpNode) from its layer.
void WireAnchors(PopUp& popup);

// The panel of `height` (floor size; the wall shows around it) centred on `n`.
Panel BuildPanel(engine::Node& n, float height, float width = kPanelWidth);
ui::UILabel& TitleLabel(engine::Node& n, float y, float maxWidth = kPanelWidth - 80);
ui::UILabel& BodyLabel(engine::Node& n, float y, float maxWidth = kPanelWidth - 80);
// A text of one line shrunk below this share of its size is broken instead
// (a long English alert title or comment would otherwise turn small print).
inline constexpr float kLeastShrink = 0.7f;
// Sets a title's text; one that would shrink below kLeastShrink goes on two
// lines, broken at the space that lets it stand largest.
void SetTitleText(ui::UILabel& title, const std::string& text);
// Sets a body text; one that would shrink below kLeastShrink has each of
// its lines wrapped at spaces to the label's width.
void SetBodyText(ui::UILabel& body, const std::string& text);
// A raised block with a centred label; `face` is the floor colour.
TextButton Button(engine::Node& n, const char* name, engine::Vec2 at, engine::Vec2 size,
                  engine::Color face, engine::Color text);
// A small close block with a cross in the panel's top-right corner.
gui::Block CloseCross(engine::Node& n, const Panel& panel);

}  // namespace zintara::popups
