#include "game/field/brick.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "data/curve_holder.h"
#include "data/font_holder.h"
#include "data/material_holder.h"
#include "data/sound_player.h"
#include "data/user_data.h"
#include "engine/renderers.h"
#include "game/color/color_set.h"
#include "game/core/in_game_state.h"
#include "game/field/block_renderer.h"
#include "game/field/brick_hitter.h"
#include "physics/collider.h"
#include "physics/layers.h"

namespace zintara {

using engine::Color;
using engine::Vec3;

namespace {

constexpr float kShadowDepth = 0.1f;    // behind the block
constexpr float kNumberDepth = -0.05f;  // in front of it

struct Hcl {
  float hue, chroma, luma;
};

Hcl BrickHcl(int hp, int turn) {
  return {ColorSet::GetBrickHue(hp, turn), ColorSet::GetBrickChroma(hp, turn),
          ColorSet::GetBrickLuma(hp, turn)};
}

void SetColor(const engine::Renderer& r, Color c) {
  if (r.material) r.material->color = c;
}

Color ColorOf(const engine::Renderer& r) {
  return r.material ? r.material->color : Color::white();
}

}  // namespace

Brick& Brick::Create(engine::Node& parent, physics::World& world) {
  engine::Node& root = parent.create_child("Brick");
  auto& collider = root.add_component<physics::BoxCollider>(world);
  collider.set_layer(physics::kLayerBrick);
  collider.set_enabled(false);

  engine::Node& holder = root.create_child("ModelHolder");
  engine::Node& model = holder.create_child("Model");
  auto& model_renderer = model.add_component<BlockRenderer>();
  model_renderer.corner_radius = kCornerRadius;
  engine::Node& shadow = root.create_child("Shadow");
  auto& shadow_renderer = shadow.add_component<BlockRenderer>();
  shadow_renderer.corner_radius = kCornerRadius;
  engine::Node& number = root.create_child("Number");
  number.set_local_position(Vec3{0, 0, kNumberDepth});
  auto& label = number.add_component<engine::TextLabel>();
  label.align = engine::TextAlign::Center;

  auto& brick = root.add_component<Brick>();
  brick._collider = &collider;
  brick._modelHolder = &holder;
  brick._transform_Model = &model;
  brick._renderer_Model = &model_renderer;
  brick._transform_Shadow = &shadow;
  brick._renderer_Shadow = &shadow_renderer;
  brick._transform_Number = &number;
  brick._textmesh = &label;
  return brick;
}

void Brick::Initialize(int locationX, int locationY, int hp, DestroyedCallback destroyedCallback) {
  _callback_Destroyed = std::move(destroyedCallback);
  if (!_data) _data = std::make_shared<BrickData>();
  _data->_locationX = locationX;
  _data->_locationY = locationY;
  _data->_hp = hp;

  node().set_local_scale(1.0f);
  node().set_local_rotation(0);
  node().set_local_position(Vec3{0, 0, 0});
  _collider->set_enabled(false);
  _renderer_Model->enabled = true;
  _renderer_Shadow->enabled = false;
  _textmesh->enabled = true;

  _modelHolder->set_local_scale(1.0f);
  _transform_Model->set_local_scale(1.0f);
  _renderer_Model->material = engine::Material::copy(MaterialHolder::Material_Brick());

  _transform_Shadow->set_local_scale(1.0f);
  _transform_Shadow->set_local_position(Vec3{0, 0, kShadowDepth});
  const Vec3 offset = InGameState::PositionModifier_Shadow();
  const Vec3 p = _transform_Shadow->position();
  _transform_Shadow->set_position(Vec3{p.x + offset.x, p.y + offset.y, p.z + offset.z});
  _renderer_Shadow->material = engine::Material::copy(MaterialHolder::Material_BrickShadow());

  _textmesh->font = FontHolder::GetFont();
  _transform_Number->set_local_scale(1.0f);

  _thread_Director = {};
  Refresh();
}

void Brick::SetScale(Vec3 scale) {
  _collider->set_size({scale.x, scale.y});
  _transform_Model->set_local_scale(scale);
  _transform_Shadow->set_local_scale(scale);
  // The number grows and shrinks with the block (the pop-in starts at 0).
  _transform_Number->set_local_scale(std::max(scale.y, 0.0f) / kPlayHeight);
}

Color Brick::BrickColor(int hp) {
  const Hcl c = BrickHcl(hp, InGameState::CurrentTurn());
  return ColorSet_Common::GetColor_From_HCL(c.hue, c.chroma, c.luma);
}

Color Brick::ShadowColor(float hue) {
  return ColorSet_Common::GetColor_From_HCL(hue, ColorSet::Chroma_Shadow(),
                                            ColorSet::Luma_Shadow());
}

void Brick::Refresh() {
  const int hp = _data->_hp;
  const bool dark = UserData::OnDarkMode();
  _textmesh->text = std::to_string(hp);
  _textmesh->color = dark ? ColorSet::Color_Background() : ColorSet_Common::Color_TextWhite();
  FitNumber();

  SetColor(*_renderer_Model, BrickColor(hp));
  SetColor(*_renderer_Shadow, ShadowColor(ColorSet::GetBrickHue(hp, InGameState::CurrentTurn())));
  // A light shadow on the mid-grey dark field would read as a glow, so
  // shadows show in the light palette only, as the debris's do.
  _renderer_Shadow->enabled = _renderer_Model->enabled && !dark;
}

void Brick::FitNumber() {
  const std::size_t digits = _textmesh->text.size();
  _textmesh->size = digits <= 3 ? kNumberSize : digits == 4 ? kNumberSize_4 : kNumberSize_5;
  if (!_textmesh->font) return;
  const float width = _textmesh->rendered_width();
  if (width > kNumberMaxWidth) _textmesh->size *= kNumberMaxWidth / width;
}

bool Brick::DealDamage(int power, engine::Vec2 /*impactDirection*/, engine::Vec2 impactPosition,
                       BrickHitter* ball, engine::Vec2 nextPos) {
  // Broken earlier in this frame and not yet taken away: the ball passes.
  if (_data->_hp <= 0) return false;
  SoundPlayer_Imp::Play_Impact_Brick();

  const std::int64_t left = static_cast<std::int64_t>(_data->_hp) - power;
  _data->_hp = static_cast<int>(std::max<std::int64_t>(left, std::numeric_limits<int>::min() + 1));
  _textmesh->text = std::to_string(_data->_hp);
  if (_data->_hp > 0) {
    _thread_Director = Direct_Hitted();
    return true;
  }

  _renderer_Model->enabled = false;
  _renderer_Shadow->enabled = false;
  _textmesh->enabled = false;
  if (_callback_Destroyed) _callback_Destroyed(*this, impactPosition);
  if (_data->_hp == 0) return true;
  // Power to spare: the ball goes on with it, as if the brick had not been there.
  if (ball) {
    ball->SetPower(-_data->_hp);
    ball->SetVelocity(nextPos);
  }
  return false;
}

void Brick::IncreaseHP() {
  _data->_hp += 1;
}

void Brick::MoveNext(float dt) {
  if (!_thread_Director.valid()) return;
  if (!_thread_Director.step(dt)) _thread_Director = {};
}

engine::Task Brick::Direct_Hitted() {
  const float pickTime = 4 * InGameState::SecPerFrame();
  const float duration = 3 * pickTime;
  const float k = engine::clamp01(pickTime / duration);
  const int turn = InGameState::CurrentTurn();
  const Hcl a = BrickHcl(_data->_hp + 1, turn);
  const Hcl b = BrickHcl(_data->_hp, turn);
  const float hue = a.hue + (b.hue - a.hue) * k;
  const float chroma = a.chroma + (b.chroma - a.chroma) * k;

  const Color start = Color::lerp(
      ColorOf(*_renderer_Model), ColorSet_Common::GetColor_From_HCL(a.hue, a.chroma, a.luma), 0.5f);
  const Color flash = ColorSet_Common::GetColor_From_HCL(hue, chroma, ColorSet::Luma_Hit());
  const Color end = ColorSet_Common::GetColor_From_HCL(b.hue, b.chroma, b.luma);
  const Color shadow_start = ColorOf(*_renderer_Shadow);
  const Color shadow_flash = ShadowColor(hue);
  const Color shadow_end = ShadowColor(b.hue);

  float elapsed = 0;
  while (elapsed < duration) {
    if (elapsed < pickTime) {
      const float f = engine::clamp01(CurveHolder::DeAcceleratedRising()(elapsed / pickTime));
      SetColor(*_renderer_Model, Color::lerp(start, flash, f));
      SetColor(*_renderer_Shadow, Color::lerp(shadow_start, shadow_flash, f));
    } else {
      const float f = engine::clamp01(
          CurveHolder::AcceleratedRising()((elapsed - pickTime) / (duration - pickTime)));
      SetColor(*_renderer_Model, Color::lerp(flash, end, f));
      SetColor(*_renderer_Shadow, Color::lerp(shadow_flash, shadow_end, f));
    }
    elapsed += co_await engine::next_step();
  }
  SetColor(*_renderer_Model, end);
  SetColor(*_renderer_Shadow, shadow_end);
  Refresh();
}

}  // namespace zintara
