/*
 * Runs a small brick-breaking play field steered by named keys, with its own nodes, camera and
 * colours. A frame listener drives it: fit the view, turn key names into presses, advance the
 * volley unless paused, then refresh the aim guide. Bricks, pick-ups and balls are records with
 * plain pointers into scene nodes, so a record and its node have to go together. An empty ball
 * list is the state between volleys: it permits firing and shows the guide, marker and count.
 */
#include "demo/demo_scene.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <system_error>
#include <utility>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/font.h"
#include "engine/font_paths.h"
#include "engine/image_io.h"
#include "engine/input.h"
#include "engine/material.h"
#include "engine/renderers.h"
#include "game/color/color_set.h"

namespace zintara::demo {

using engine::Color;
using engine::Node;
using engine::Vec2;
using engine::Vec3;

namespace {

// Both lookups below search this table, so a new DemoKey needs a row here to be reachable by name.
constexpr std::array<std::pair<DemoKey, std::string_view>, 13> kKeys{{
    {DemoKey::AimLeft, "left"},
    {DemoKey::AimRight, "right"},
    {DemoKey::Fire, "space"},
    {DemoKey::MoreBalls, "up"},
    {DemoKey::FewerBalls, "down"},
    {DemoKey::NumbersUp, "pageup"},
    {DemoKey::NumbersDown, "pagedown"},
    {DemoKey::NewLine, "n"},
    {DemoKey::DarkMode, "d"},
    {DemoKey::Speed, "s"},
    {DemoKey::Power, "w"},
    {DemoKey::Pause, "p"},
    {DemoKey::Screenshot, "f12"},
}};

// The field as the game has it: 18 × 18 above the launch line, cells of
// 3 × 2, bricks of 2.9 × 1.9, drop shadows down-right.
constexpr float kHalfWidth = 9, kTop = 18;
constexpr Vec2 kBrickSize{2.9f, 1.9f};
constexpr float kBrickRadius = 0.15f;
constexpr Vec3 kShadow{0.1f, -0.2f, 0.05f};
constexpr float kBallSpeed = 30;  // units per second; twice in speed mode
constexpr int kLaunchGapFrames = 4;
constexpr float kAimMin = 10, kAimMax = 170, kAimStep = 2;
constexpr int kMaxBalls = 250;
// At 60 frames a second a pass covers 30 / 60 = 0.5 units, so one of the six parts is about 0.083,
// small against a brick height of 1.9.
constexpr int kSubsteps = 6;
// Wide screens see the field on a centred 9:20 strip, as in the game.
constexpr float kWideAbove = 0.75f, kStrip = 0.45f;

// Centre of a cell: columns 0 to 5 lie at x = -7.5 to 7.5, rows 0 to 8 at y = 1 to 17. Drawing and
// hit tests share it, so a change here moves both together.
Vec2 Cell(int column, int row) {
  return {-7.5f + 3.0f * static_cast<float>(column), 1.0f + 2.0f * static_cast<float>(row)};
}

engine::MaterialPtr Paint(Color c) {
  return engine::Material::make(c);
}

}  // namespace

std::string_view KeyName(DemoKey key) {
  for (const auto& [k, name] : kKeys)
    if (k == key) return name;
  return {};
}

// Leaves key untouched for an unknown name, so read it only after a true result.
bool KeyFromName(std::string_view name, DemoKey& key) {
  for (const auto& [k, n] : kKeys)
    if (n == name) {
      key = k;
      return true;
    }
  return false;
}

DemoScene::DemoScene(engine::Engine& engine, std::filesystem::path shotFolder)
    : engine_(engine), shotFolder_(std::move(shotFolder)) {
  // Set before Initialize and Build, so that dark_ can be asked for while the first colours are
  // chosen.
  ColorSet::set_dark_mode_source([this] { return dark_; });
  ColorSet::Initialize();
  Build();
  frame_ = engine_.add_frame_listener([this] { MoveNext(); });
  spdlog::info(
      "===== demo: staging scene; keys: left/right aim, space fire, up/down balls, "
      "pageup/pagedown numbers, n new line, d dark mode, s speed, w power, p pause, "
      "f12 screenshot");
}

DemoScene::~DemoScene() {
  engine_.remove_camera(camera_);
  // The old source captured this object, so it is replaced before the object goes and the colours
  // are initialised again without it.
  ColorSet::set_dark_mode_source({});
  ColorSet::Initialize();
}

void DemoScene::Build() {
  root_ = &engine_.scene().create_child("DemoScene");
  Node& camNode = root_->create_child("Camera_Demo");
  camNode.set_local_position(Vec3{0, kTop / 2, -10});
  camera_ = &camNode.add_component<engine::Camera>();
  field_ = &root_->create_child("Field");
  camera_->root = field_;
  engine_.add_camera(camera_);

  const engine::FontPtr bold =
      engine::Font::load(engine::font_path(engine::FontFace::EnglishBlack));
  for (float y : {0.0f, kTop}) {
    Node& n = field_->create_child("Line");
    n.set_local_position(Vec3{0, y, 0.5f});
    auto& q = n.add_component<engine::QuadRenderer>();
    q.size = {2 * kHalfWidth, 0.1f};
    lines_.push_back(&q);
  }
  Node& marker = field_->create_child("LaunchMarker");
  launchMarker_ = &marker.add_component<engine::DiscRenderer>();
  launchMarker_->radius = kBallRadius;
  Node& count = field_->create_child("BallCount");
  countLabel_ = &count.add_component<engine::TextLabel>();
  countLabel_->font = bold;
  countLabel_->size = 0.7f;
  for (int i = 0; i < 14; ++i) {
    Node& dot = field_->create_child("Guide");
    auto& d = dot.add_component<engine::DiscRenderer>();
    d.radius = 0.13f;
    guide_.push_back(&d);
  }
  Node& burst = field_->create_child("Burst");
  burst.set_local_position(Vec3{0, 0, -0.5f});
  burst_ = &burst.add_component<engine::ParticleBurst>();
  burst_->clip = engine::ClipRect{{-kHalfWidth, 0}, {kHalfWidth, kTop}};

  // A field in the middle of a game: the newest lines strong, older ones worn.
  for (int row = 8; row >= 3; --row) AddLine(row);
  // Wears the numbers by age: with turn_ at 24, row 8 gets 21 to 24, while row 3, five lines
  // older, gets 24 - 15 less 0 to 3, so 6 to 9.
  for (Brick& b : bricks_) {
    const int age = 8 - b.row;
    b.hp = std::max(1, turn_ - age * 3 - engine_.random().range(0, 4));
  }
  // AddBrick copies the font from the first brick, which had none during this first fill. Colour
  // has to come after the numbers, since it writes their text and picks brick colours from them.
  for (Brick& b : bricks_) b.number->font = bold;
  Colour();
  PlaceRows();
  Fit();
}

// The new nodes have no position or colour yet; callers run PlaceRows and Colour afterwards.
void DemoScene::AddLine(int row) {
  // One to five bricks and one pick-up in a free column.
  std::array<int, kColumns> cols{0, 1, 2, 3, 4, 5};
  // Shuffles the columns from the back. The first count entries then take bricks without repeats,
  // and the next entry is free: with 2, 5, 0, 1, 3, 4 and count 3, bricks go to 2, 5 and 0 and the
  // pick-up to 1.
  for (int i = kColumns - 1; i > 0; --i) std::swap(cols[i], cols[engine_.random().range(0, i + 1)]);
  const int count = engine_.random().range(1, 6);
  for (int i = 0; i < count; ++i) AddBrick(cols[i], row, turn_);
  AddPickUp(cols[count < kColumns ? count : 0], row);
}

void DemoScene::AddBrick(int column, int row, int hp) {
  Brick b;
  b.column = column;
  b.row = row;
  b.hp = hp;
  b.node = &field_->create_child("Brick");
  b.model = &b.node->add_component<engine::RoundedBoxRenderer>();
  b.model->size = kBrickSize;
  b.model->corner_radius = kBrickRadius;
  // Shadow and number are children, so they follow when PlaceRows moves the brick. Seen from the
  // camera at z = -10, the number at -0.1 lies in front of the box and the shadow at 0.05 behind
  // it.
  Node& shadow = b.node->create_child("Shadow");
  shadow.set_local_position(kShadow);
  b.shadow = &shadow.add_component<engine::RoundedBoxRenderer>();
  b.shadow->size = kBrickSize;
  b.shadow->corner_radius = kBrickRadius;
  Node& number = b.node->create_child("Number");
  number.set_local_position(Vec3{0, 0, -0.1f});
  b.number = &number.add_component<engine::TextLabel>();
  b.number->size = 0.9f;
  if (!bricks_.empty()) b.number->font = bricks_.front().number->font;
  bricks_.push_back(b);
}

void DemoScene::AddPickUp(int column, int row) {
  PickUp p;
  p.column = column;
  p.row = row;
  p.node = &field_->create_child("PickUp");
  auto& disc = p.node->add_component<engine::DiscRenderer>();
  disc.radius = 0.3f;
  Node& ring = p.node->create_child("Ring");
  auto& r = ring.add_component<engine::RingRenderer>();
  r.radius = 0.6f;
  r.thickness = 0.12f;
  pickUps_.push_back(p);
}

void DemoScene::PlaceRows() {
  for (Brick& b : bricks_) b.node->set_local_position(Vec3{Cell(b.column, b.row), 0});
  for (PickUp& p : pickUps_) p.node->set_local_position(Vec3{Cell(p.column, p.row), 0});
}

// Repaints from dark_, power_, turn_ and the brick numbers, so call it after changing them. Balls
// in flight are repainted too.
void DemoScene::Colour() {
  ColorSet::SetDarkMode(dark_);
  camera_->background = ColorSet::Color_Background();
  for (auto* line : lines_) line->material = Paint(ColorSet::Color_ButtonFrame());
  const Color ball = power_ ? ColorSet::Color_PowerBall() : ColorSet::Color_Ball();
  launchMarker_->material = Paint(ball);
  countLabel_->color = ball;
  for (auto* d : guide_) d->material = Paint(ball.with_alpha(0.5f));
  const Color number = dark_ ? ColorSet::Color_Background() : ColorSet_Common::Color_TextWhite();
  for (Brick& b : bricks_) {
    b.model->material = Paint(ColorSet_Common::GetColor_From_HCL(
        ColorSet::GetBrickHue(b.hp, turn_), ColorSet::GetBrickChroma(b.hp, turn_),
        ColorSet::GetBrickLuma(b.hp, turn_)));
    b.shadow->material = Paint(ColorSet::Color_Brick_Shadow());
    b.shadow->enabled = !dark_;
    b.number->color = number;
    b.number->text = std::to_string(b.hp);
  }
  for (PickUp& p : pickUps_) {
    p.node->get_component<engine::DiscRenderer>()->material = Paint(ColorSet::Color_PickUp());
    if (Node* ring = p.node->find("Ring"))
      ring->get_component<engine::RingRenderer>()->material = Paint(ColorSet::Color_PickUp());
  }
  for (Ball& b : balls_) {
    b.node->get_component<engine::DiscRenderer>()->material = Paint(ball);
    b.trail->material = Paint(ball.with_alpha(0.5f));
  }
}

// Called each frame, but acts only when the screen size has changed; a zero size is skipped
// because it would spoil the ratio.
void DemoScene::Fit() {
  const int w = engine_.screen_width(), h = engine_.screen_height();
  if (w <= 0 || h <= 0 || (w == fittedW_ && h == fittedH_)) return;
  fittedW_ = w;
  fittedH_ = h;
  const float ratio = static_cast<float>(w) / static_cast<float>(h);
  if (ratio > kWideAbove) {
    // For 1920 × 1080 the ratio is 1.778 and a = 3.95, so the viewport is 0.253 wide and starts at
    // 0.373: 486 pixels in the middle. A half height of 9 / 0.45 = 20 then shows 9 units to either
    // side.
    const float a = ratio / kStrip;
    camera_->viewport = {(1 - 1 / a) / 2, 0, 1 / a, 1};
    camera_->orthographic_size = kHalfWidth / kStrip;
  } else {
    camera_->viewport = {};
    // Half height from half width: 1080 × 1920 gives 9 / 0.5625 = 16. At the limit ratio of 0.75
    // it is 12, so the view spans y from -3 to 21 and still holds the field and the count below
    // it.
    camera_->orthographic_size = kHalfWidth / ratio;
  }
}

int DemoScene::flyingBalls() const {
  return static_cast<int>(
      std::count_if(balls_.begin(), balls_.end(), [](const Ball& b) { return b.flying; }));
}

std::vector<int> DemoScene::brickNumbers() const {
  std::vector<const Brick*> order;
  for (const Brick& b : bricks_) order.push_back(&b);
  std::stable_sort(order.begin(), order.end(), [](const Brick* a, const Brick* b) {
    return a->row != b->row ? a->row > b->row : a->column < b->column;
  });
  std::vector<int> out;
  for (const Brick* b : order) out.push_back(b->hp);
  return out;
}

void DemoScene::Press(DemoKey key) {
  switch (key) {
    case DemoKey::AimLeft:
      // The angle grows anticlockwise from the right, so aiming left adds. Balls take their
      // direction in Fire, so a volley under way is not affected.
      aim_ = std::min(kAimMax, aim_ + kAimStep);
      break;
    case DemoKey::AimRight:
      aim_ = std::max(kAimMin, aim_ - kAimStep);
      break;
    case DemoKey::Fire:
      Fire();
      break;
    case DemoKey::MoreBalls:
      ballCount_ = std::min(kMaxBalls, ballCount_ + 1);
      break;
    case DemoKey::FewerBalls:
      ballCount_ = std::max(1, ballCount_ - 1);
      break;
    case DemoKey::NumbersUp:
      // turn_ moves along with the numbers because a brick's colour depends on both.
      for (Brick& b : bricks_) ++b.hp;
      ++turn_;
      Colour();
      break;
    case DemoKey::NumbersDown:
      for (Brick& b : bricks_) b.hp = std::max(1, b.hp - 1);
      turn_ = std::max(1, turn_ - 1);
      Colour();
      break;
    case DemoKey::NewLine: {
      // Everything moves down a row; what reaches the bottom row leaves.
      for (Brick& b : bricks_) --b.row;
      for (PickUp& p : pickUps_) --p.row;
      // std::erase_if runs the test once per record, so the node can be destroyed inside it. A
      // brick in row 0 stays until the next new line takes it to -1.
      std::erase_if(bricks_, [](const Brick& b) {
        if (b.row >= 0) return false;
        b.node->destroy();
        return true;
      });
      std::erase_if(pickUps_, [](const PickUp& p) {
        if (p.row >= 0) return false;
        p.node->destroy();
        return true;
      });
      // Raised before AddLine, so the new bricks carry the new number.
      ++turn_;
      AddLine(kRows - 1);
      for (Brick& b : bricks_)
        if (!b.number->font && !bricks_.empty()) b.number->font = bricks_.front().number->font;
      PlaceRows();
      Colour();
      break;
    }
    case DemoKey::DarkMode:
      dark_ = !dark_;
      Colour();
      break;
    case DemoKey::Speed:
      speed_ = !speed_;
      break;
    case DemoKey::Power:
      power_ = !power_;
      Colour();
      break;
    case DemoKey::Pause:
      paused_ = !paused_;
      break;
    case DemoKey::Screenshot:
      TakeScreenshot();
      break;
  }
}

void DemoScene::Fire() {
  if (!balls_.empty()) return;  // one volley at a time
  const float r = aim_ * engine::kDeg2Rad;
  // Power trades balls for damage: 24 become 12, 25 also 12, and 1 stays 1. The count is fixed
  // here, but HitBrick reads power_ at the moment of each hit.
  const int count = power_ ? std::max(1, ballCount_ / 2) : ballCount_;
  const Color colour = power_ ? ColorSet::Color_PowerBall() : ColorSet::Color_Ball();
  for (int i = 0; i < count; ++i) {
    Ball b;
    b.node = &field_->create_child("Ball");
    auto& disc = b.node->add_component<engine::DiscRenderer>();
    disc.radius = kBallRadius;
    disc.material = Paint(colour);
    b.trail = &b.node->add_component<engine::TrailRenderer>();
    b.trail->width = 2 * kBallRadius * 0.8f;
    b.trail->material = Paint(colour.with_alpha(0.5f));
    // Taken now and not at launch: the first landing moves launchX_ while other balls may still be
    // waiting, and those must start from the old point.
    b.position = launchPoint();
    b.velocity = Vec2{std::cos(r), std::sin(r)} * kBallSpeed;
    b.node->set_local_position(Vec3{b.position, -0.2f});
    b.node->set_active(false);
    balls_.push_back(b);
  }
  toLaunch_ = 0;
  launchGap_ = 0;
  landedFirst_ = false;
  gained_ = 0;
}

void DemoScene::MoveNext() {
  if (engine_.input().back_pressed) engine_.quit();  // Escape leaves the scene
  Fit();
  for (const std::string& name : engine_.input().keys) {
    DemoKey key;
    if (KeyFromName(name, key)) Press(key);
  }
  // Keys come before Step, so a ball fired now starts in this same frame. Pause holds back Step
  // alone; keys, view and guide go on.
  if (!paused_) Step(engine_.time().unscaled_delta());
  UpdateGuide();
}

void DemoScene::Step(float dt) {
  if (balls_.empty() || !(dt > 0)) return;
  // Speed mode repeats the pass instead of enlarging dt, so collision steps keep their length and
  // balls also leave twice as often. The slide of landed balls is outside the loop and keeps its
  // pace.
  const int speedFactor = speed_ ? 2 : 1;
  for (int s = 0; s < speedFactor; ++s) {
    // One ball leaves every few frames.
    if (toLaunch_ < static_cast<int>(balls_.size()) && --launchGap_ <= 0) {
      // The gap starts at 0, so the first ball leaves at once and the others follow four passes
      // apart. With 24 balls the last leaves on pass 1 + 23 × 4 = 93.
      Ball& b = balls_[static_cast<std::size_t>(toLaunch_++)];
      b.flying = true;
      b.node->set_active(true);
      launchGap_ = kLaunchGapFrames;
    }
    for (Ball& b : balls_)
      if (b.flying)
        for (int i = 0; i < kSubsteps; ++i) MoveBall(b, dt / kSubsteps);
  }
  // Landed balls slide to the next launch point.
  bool done = toLaunch_ >= static_cast<int>(balls_.size());
  for (Ball& b : balls_) {
    if (b.landed) {
      const float dx = launchX_ - b.position.x, step = kBallSpeed * dt;
      // Within one step the ball takes launchX_ itself, so the exact comparison below can succeed.
      b.position.x = std::fabs(dx) <= step ? launchX_ : b.position.x + std::copysign(step, dx);
      b.node->set_local_position(Vec3{b.position, -0.2f});
    }
    if (b.flying || (b.landed && b.position.x != launchX_)) done = false;
  }
  if (done) EndVolley();
}

void DemoScene::MoveBall(Ball& b, float dt) {
  b.position += b.velocity * dt;
  const float r = kBallRadius;
  // fabs sets the direction instead of flipping it, so a second contact cannot send the ball back
  // into the wall. With radius 0.36 the limits for the centre are x = ±8.64 and y = 17.64.
  if (b.position.x < -kHalfWidth + r) {
    b.position.x = -kHalfWidth + r;
    b.velocity.x = std::fabs(b.velocity.x);
  } else if (b.position.x > kHalfWidth - r) {
    b.position.x = kHalfWidth - r;
    b.velocity.x = -std::fabs(b.velocity.x);
  }
  if (b.position.y > kTop - r) {
    b.position.y = kTop - r;
    b.velocity.y = -std::fabs(b.velocity.y);
  }
  // Bricks: the box grown by the radius; out along the shallower side.
  for (std::size_t i = 0; i < bricks_.size(); ++i) {
    const Vec2 c = Cell(bricks_[i].column, bricks_[i].row);
    // The grown half size is 1.81 × 1.31. A ball 1.7 right of and 0.4 above the centre has px =
    // 0.11 and py = 0.91, so it is pushed 0.11 to the right and sent right. Equal depths count as
    // a vertical hit.
    const Vec2 half = kBrickSize * 0.5f + Vec2{r, r};
    const Vec2 d = b.position - c;
    const float px = half.x - std::fabs(d.x), py = half.y - std::fabs(d.y);
    if (px <= 0 || py <= 0) continue;
    if (px < py) {
      b.position.x += std::copysign(px, d.x);
      b.velocity.x = std::copysign(std::fabs(b.velocity.x), d.x);
    } else {
      b.position.y += std::copysign(py, d.y);
      b.velocity.y = std::copysign(std::fabs(b.velocity.y), d.y);
    }
    // HitBrick may erase the brick and shift the list, so the loop has to end here. A ball thus
    // hits at most one brick per call.
    HitBrick(i, b.position);
    break;
  }
  for (std::size_t i = 0; i < pickUps_.size(); ++i) {
    const Vec2 d = b.position - Cell(pickUps_[i].column, pickUps_[i].row);
    if (d.x * d.x + d.y * d.y > (r + 0.6f) * (r + 0.6f)) continue;
    pickUps_[i].node->destroy();
    pickUps_.erase(pickUps_.begin() + static_cast<std::ptrdiff_t>(i));
    // Held back until EndVolley, so pick-ups do not change ballCount_ during the volley.
    ++gained_;
    break;
  }
  // Keep clear of the horizontal, as the game's steering does.
  const float speed = b.velocity.length();
  // A nearly flat ball could bounce between the side walls for very long and hold up the end of
  // the volley. At speed 30 the vertical part is raised to 3.6, upwards if it was zero, then the
  // vector is scaled back to its old speed. The flattest aim, 10 degrees, has a share of 0.174 and
  // passes unchanged.
  if (speed > 0 && std::fabs(b.velocity.y) < 0.12f * speed) {
    b.velocity.y = std::copysign(0.12f * speed, b.velocity.y == 0 ? 1.0f : b.velocity.y);
    b.velocity = b.velocity.normalized() * speed;
  }
  // Balls start at this very height, so only a falling one counts as landed.
  if (b.position.y <= r && b.velocity.y < 0) {
    b.position.y = r;
    b.flying = false;
    b.landed = true;
    b.trail->emitting = false;
    if (!landedFirst_) {
      landedFirst_ = true;
      launchX_ = std::clamp(b.position.x, -kHalfWidth + r, kHalfWidth - r);
    }
  }
  b.node->set_local_position(Vec3{b.position, -0.2f});
}

void DemoScene::HitBrick(std::size_t index, Vec2 at) {
  Brick& brick = bricks_[index];
  // With power, a brick at 3 drops to 1 and breaks on the next hit. A brick that survives gets new
  // text but keeps its colour until Colour runs again.
  brick.hp -= power_ ? 2 : 1;
  if (brick.hp > 0) {
    brick.number->text = std::to_string(brick.hp);
    return;
  }
  engine::ParticleBurst::Settings s;
  s.count = 18;
  s.size_min = 0.2f;
  s.size_max = 0.45f;
  s.gravity = 14;
  // Read from the brick's model, so this has to come before its node is destroyed.
  s.color = brick.model->material ? brick.model->material->color : Color::white();
  burst_->burst(s, Cell(brick.column, brick.row), [this] { return engine_.random().value(); });
  (void)at;
  brick.node->destroy();
  bricks_.erase(bricks_.begin() + static_cast<std::ptrdiff_t>(index));
}

void DemoScene::EndVolley() {
  for (Ball& b : balls_) b.node->destroy();
  // The empty list lets Fire work again. launchX_ is kept, so the next volley starts where the
  // first ball landed.
  balls_.clear();
  ballCount_ = std::min(kMaxBalls, ballCount_ + gained_);
  gained_ = 0;
}

void DemoScene::UpdateGuide() {
  const Vec2 from = launchPoint();
  launchMarker_->node().set_local_position(Vec3{from, -0.2f});
  launchMarker_->enabled = balls_.empty();
  // Not "x" + std::to_string(...): GCC 12 at -O3 takes that for an overlapping copy.
  countLabel_->text = std::to_string(ballCount_);
  countLabel_->text.insert(0, 1, 'x');
  countLabel_->node().set_local_position(
      Vec3{std::clamp(from.x, -kHalfWidth + 1.0f, kHalfWidth - 1.0f), -0.75f, 0});
  countLabel_->enabled = balls_.empty();
  const float r = aim_ * engine::kDeg2Rad;
  const Vec2 dir{std::cos(r), std::sin(r)};
  // The 14 dots reach from 1.2 to 12.9 units in a straight line, ignoring bricks and bounces;
  // those at or past 8.8 sideways or 17.8 up are hidden.
  for (std::size_t i = 0; i < guide_.size(); ++i) {
    const Vec2 p = from + dir * (1.2f + 0.9f * static_cast<float>(i));
    guide_[i]->node().set_local_position(Vec3{p, -0.1f});
    guide_[i]->enabled = balls_.empty() && std::fabs(p.x) < kHalfWidth - 0.2f && p.y < kTop - 0.2f;
  }
}

void DemoScene::TakeScreenshot() {
  const int n = static_cast<int>(shots_.size()) + 1;
  std::filesystem::path path = shotFolder_ / fmt::format("zintara-demo-{:03}.png", n);
  // Listed before the file is written, so the next shot gets a new number even if this one is
  // pending or fails. The third is zintara-demo-003.png.
  shots_.push_back(path);
  // The callback holds its own copy of path and nothing of the scene, so it may run after this
  // method has returned.
  engine_.capture_frame([path](const engine::Image& image) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (image.rgba.empty() || !engine::save_png(image, path.string())) {
      spdlog::warn("===== demo: the screenshot {} could not be written", path.string());
      return;
    }
    spdlog::info("===== demo: screenshot written to {}", path.string());
  });
}

}  // namespace zintara::demo
