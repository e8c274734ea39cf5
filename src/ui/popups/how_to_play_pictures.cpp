/*
 * Paints the tutorial's small pictures from the current palette, each Initialize colouring a model
 * and its shadow through Paint; bricks also receive their number.
 */
#include "ui/popups/how_to_play_pictures.h"

#include <string>

#include "game/color/color_set.h"
#include "ui/toolkit/ui_label.h"
#include "ui/toolkit/ui_sprite.h"

namespace zintara {

namespace {
// Accepts a null sprite, so a picture with parts missing still gets the rest painted.
void Paint(ui::UISprite* s, engine::Color c) {
  if (s) s->set_color(c);
}
}  // namespace

void HowToPlay_Ball::Initialize() {
  Paint(_texture_Model, ColorSet::Color_Ball());
  Paint(_texture_Shadow, ColorSet::Color_Ball_Shadow());
}

void HowToPlay_Trail::Initialize() {
  // Half transparent, so the trail looks fainter than the ball it belongs to.
  Paint(_texture_Trail, ColorSet::Color_Ball().with_alpha(0.5f));
  Paint(_texture_Shadow, ColorSet::Color_Ball_Shadow().with_alpha(0.5f));
}

void HowToPlay_PickUp::Initialize() {
  Paint(_texture_Model, ColorSet::Color_PickUp());
  Paint(_texture_Outer, ColorSet::Color_PickUp());
  Paint(_texture_Shadow, ColorSet::Color_PickUp_Shadow());
  Paint(_texture_Shadow_Outer, ColorSet::Color_PickUp_Shadow());
}

void HowToPlay_Brick::Initialize(engine::Color color, int number) {
  if (_label_Number) {
    _label_Number->set_color(ColorSet_Common::Color_TextWhite());
    _label_Number->set_text(std::to_string(number));
  }
  // Only the text is set: the copy keeps the dark colour from its creation, and both labels must
  // show the same number.
  if (_label_Number_Shadow) _label_Number_Shadow->set_text(std::to_string(number));
  Paint(_texture_Model, color);
  Paint(_texture_Shadow, ColorSet::Color_Brick_Shadow());
}

void HowToPlay_BreakEffect::Initialize(engine::Color color) {
  Paint(_texture_Model, color);
  Paint(_texture_Shadow, ColorSet::Color_Brick_Shadow());
}

}  // namespace zintara
