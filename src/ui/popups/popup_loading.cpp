/*
 * Draws and turns a ring of dots: Build creates it hidden, Start and End show and hide it, and the
 * owner has to keep calling Advance for it to turn.
 */
#include "ui/popups/popup_loading.h"

#include <cmath>
#include <string>

#include "game/color/color_set.h"
#include "ui/toolkit/gui_blocks.h"
#include "ui/toolkit/ui_sprite.h"

namespace zintara::popups {

namespace {
constexpr int kDots = 8;
constexpr float kRadius = 36;
constexpr float kDotSize = 18;
}  // namespace

void LoadingIndicator::Build(engine::Node& parent, engine::Vec3 at) {
  engine::Node& n = parent.create_child("Loading");
  n.set_local_position(at);
  // The step is 45 degrees: dot 0 sits at (0, 36), dot 2 at (36, 0).
  for (int i = 0; i < kDots; ++i) {
    // Clockwise from the top, the leading dot darkest: turning
    // counter-clockwise, the fading tail follows it.
    const float a = engine::kPi / 2 - 2 * engine::kPi * static_cast<float>(i) / kDots;
    auto& dot = gui::Sprite(n, ("Dot" + std::to_string(i)).c_str(),
                            {kRadius * std::cos(a), kRadius * std::sin(a), 0},
                            ui::SpriteShape::Circle, {kDotSize, kDotSize}, ColorSet::Color_Ball());
    // Falls from 1.0 at dot 0 to 0.23 at dot 7; an eleventh dot would go below zero.
    dot.set_alpha(1.0f - 0.11f * static_cast<float>(i));
  }
  n.set_active(false);
  node_ = &n;
}

void LoadingIndicator::Start() {
  running_ = true;
  elapsed_ = 0;
  if (!node_) return;
  node_->set_local_rotation(0);
  node_->set_active(true);
}

void LoadingIndicator::End() {
  running_ = false;
  elapsed_ = 0;
  if (!node_) return;
  node_->set_local_rotation(0);
  node_->set_active(false);
}

void LoadingIndicator::Advance(float real_dt) {
  if (!running_ || !node_) return;
  // The wrap keeps the overshoot: 0.95 + 0.1 gives 0.05, or 18 degrees, so the turn runs on
  // evenly.
  elapsed_ = std::fmod(elapsed_ + real_dt, kTurnSeconds);
  // 0 to 360 degrees: counter-clockwise about the depth axis.
  node_->set_local_rotation(360.0f * elapsed_ / kTurnSeconds);
}

}  // namespace zintara::popups
