#include "game/field/brick.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "data/curve_holder.h"
#include "data/font_holder.h"
#include "data/material_holder.h"
#include "data/play_limits.h"
#include "data/sound_player.h"
#include "data/user_data.h"
#include "engine/renderers.h"
#include "game/color/color_set.h"
#include "game/field/block_renderer.h"
#include "game/field/brick_hitter.h"
#include "game/field/in_game_state.h"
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
  _collider->set_layer(physics::kLayerBrick);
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

  _hitFlash = {};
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
    Direct_Hitted();
    return true;
  }

  // Box2D keeps solving a contact that goes on touching, so a second fixed
  // step before the generator's frame would bounce the ball off a brick
  // that is gone. Debris touches nothing: from the next step on the contact
  // is dropped, while contacts already begun in this step still reach this
  // brick and let their balls pass (disabling the collider would drop them
  // unheard, and those balls would keep the bounce).
  _collider->set_layer(physics::kLayerDebris);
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
  _data->_hp = saturating_add(_data->_hp, 1);
}

void Brick::MoveNext(float dt) {
  if (_hitFlash.running && !StepHitFlash(dt)) _hitFlash.running = false;
}

void Brick::Direct_Hitted() {
  _hitFlash = {};
  _hitFlash.running = true;
}

void Brick::StartHitFlash() {
  HitFlash& f = _hitFlash;
  f.started = true;
  f.elapsed = 0;
  f.pickTime = 4 * InGameState::SecPerFrame();
  f.duration = 3 * f.pickTime;
  const float k = engine::clamp01(f.pickTime / f.duration);
  const int turn = InGameState::CurrentTurn();
  const Hcl a = BrickHcl(saturating_add(_data->_hp, 1), turn);
  const Hcl b = BrickHcl(_data->_hp, turn);
  const float hue = a.hue + (b.hue - a.hue) * k;
  const float chroma = a.chroma + (b.chroma - a.chroma) * k;

  f.start = Color::lerp(ColorOf(*_renderer_Model),
                        ColorSet_Common::GetColor_From_HCL(a.hue, a.chroma, a.luma), 0.5f);
  f.flash = ColorSet_Common::GetColor_From_HCL(hue, chroma, ColorSet::Luma_Hit());
  f.end = ColorSet_Common::GetColor_From_HCL(b.hue, b.chroma, b.luma);
  f.shadow_start = ColorOf(*_renderer_Shadow);
  f.shadow_flash = ShadowColor(hue);
  f.shadow_end = ShadowColor(b.hue);
}

bool Brick::StepHitFlash(float dt) {
  HitFlash& f = _hitFlash;
  // The first step sets out at elapsed 0, whatever its dt.
  if (!f.started)
    StartHitFlash();
  else
    f.elapsed += dt;
  if (f.elapsed < f.duration) {
    if (f.elapsed < f.pickTime) {
      const float t = engine::clamp01(CurveHolder::DeAcceleratedRising()(f.elapsed / f.pickTime));
      SetColor(*_renderer_Model, Color::lerp(f.start, f.flash, t));
      SetColor(*_renderer_Shadow, Color::lerp(f.shadow_start, f.shadow_flash, t));
    } else {
      const float t = engine::clamp01(
          CurveHolder::AcceleratedRising()((f.elapsed - f.pickTime) / (f.duration - f.pickTime)));
      SetColor(*_renderer_Model, Color::lerp(f.flash, f.end, t));
      SetColor(*_renderer_Shadow, Color::lerp(f.shadow_flash, f.shadow_end, t));
    }
    return true;
  }
  SetColor(*_renderer_Model, f.end);
  SetColor(*_renderer_Shadow, f.shadow_end);
  Refresh();
  return false;
}

}  // namespace zintara
