#pragma once
// The baseline of the physics benchmarks: a bare Box2D world with the
// stage's three walls, a field of bricks and the balls, stepped with the
// shooter's steering and nothing else. The volley benchmark launches the
// balls one after another and lands them as the game does; the stress
// benchmark has every ball in flight from the start.
//
// A ball is in the Box2D world only while it flies, as in the game, whose
// physics adapter takes out of Box2D the body of an inactive node (a ball
// waiting at the launch point, a pooled piece) and an asleep body without a
// live collider (a landed ball sliding to the landing point and fading):
// Box2D walks every body it holds several times a step, disabled ones too.
// The volley benchmark prints both worlds' average body counts side by side.

#include <box2d/box2d.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/math.h"

namespace zintara::bench {

using engine::Vec2;

constexpr float kDt = 1.0f / 60.0f;
constexpr float kBallRadius = 0.36f;
constexpr float kLaunchLine = 0.36f;  // a ball's centre on the bottom line
constexpr Vec2 kBrickSize{2.9f, 1.9f};
constexpr int kColumns = 6, kRows = 9;

struct Box {
  Vec2 centre, size;
};

inline Vec2 CellCentre(int column, int row) {
  return {-7.5f + 3.0f * static_cast<float>(column), 1.0f + 2.0f * static_cast<float>(row)};
}
// About three cells in five hold a brick; the rest leave room to fly.
inline bool CellFilled(int column, int row) {
  return (column * 7 + row * 3) % 5 < 3;
}

// The filled cells of rows [first, first + count).
inline std::vector<Box> Bricks(int first, int count) {
  std::vector<Box> out;
  for (int r = first; r < first + count; ++r)
    for (int c = 0; c < kColumns; ++c)
      if (CellFilled(c, r)) out.push_back({CellCentre(c, r), kBrickSize});
  return out;
}

// The stage at (0, 9): 36-unit squares whose inner faces are x = -9, x = 9, y = 18.
inline std::vector<Box> Walls() {
  return {{{-27, 9}, {36, 36}}, {{27, 9}, {36, 36}}, {{0, 36}, {36, 36}}};
}

// The shooter's steering: the direction kept off the horizontal, at `speed`.
inline Vec2 Steer(Vec2 v, float speed) {
  float deg = std::fmod(std::atan2(v.y, v.x) * engine::kRad2Deg + 360.0f, 360.0f);
  if (deg < 10)
    deg = 10;
  else if (deg > 170 && deg <= 180)
    deg = 170;
  else if (deg > 180 && deg < 190)
    deg = 190;
  else if (deg >= 350)
    deg = 350;
  const float rad = deg * engine::kDeg2Rad;
  return {std::cos(rad) * speed, std::sin(rad) * speed};
}

class BareWorld {
 public:
  struct Config {
    std::vector<Box> bricks;
    std::size_t balls = 0;
    bool bullets = false;
  };

  explicit BareWorld(const Config& config)
      : world_(b2Vec2(0, 0)), bullets_(config.bullets), balls_(config.balls, nullptr) {
    world_.SetContactListener(&listener_);
    for (const Box& b : Walls()) AddBox(b, kStage);
    for (const Box& b : config.bricks) AddBox(b, kBrick);
  }
  BareWorld(const BareWorld&) = delete;
  BareWorld& operator=(const BareWorld&) = delete;

  int body_count() const { return world_.GetBodyCount(); }
  std::size_t ball_count() const { return balls_.size(); }
  long contacts() const { return listener_.begun; }

  void Launch(std::size_t i, Vec2 at, Vec2 velocity) {
    Park(i);
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.bullet = bullets_;
    def.gravityScale = 0;
    def.position.Set(at.x, at.y);
    def.linearVelocity.Set(velocity.x, velocity.y);
    b2Body* body = world_.CreateBody(&def);
    b2CircleShape shape;
    shape.m_radius = kBallRadius;
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = 1;
    fd.friction = 0;
    fd.restitution = 1;
    fd.restitutionThreshold = 0;
    fd.filter.categoryBits = kBall;
    fd.filter.maskBits = static_cast<uint16>(0xFFFF & ~kBall);
    body->CreateFixture(&fd);
    balls_[i] = body;
  }
  void Park(std::size_t i) {
    if (!balls_[i]) return;
    world_.DestroyBody(balls_[i]);
    balls_[i] = nullptr;
  }
  Vec2 Position(std::size_t i) const {
    const b2Vec2 p = balls_[i]->GetPosition();
    return {p.x, p.y};
  }
  Vec2 Velocity(std::size_t i) const {
    const b2Vec2 v = balls_[i]->GetLinearVelocity();
    return {v.x, v.y};
  }
  void SetVelocity(std::size_t i, Vec2 v) { balls_[i]->SetLinearVelocity(b2Vec2(v.x, v.y)); }
  void Step() { world_.Step(kDt, 8, 3); }

 private:
  static constexpr uint16 kStage = 1 << 1, kBrick = 1 << 2, kBall = 1 << 3;
  // The game hears of every contact begun; so does the baseline.
  struct Listener : b2ContactListener {
    long begun = 0;
    void BeginContact(b2Contact*) override { ++begun; }
  };

  void AddBox(const Box& b, uint16 category) {
    b2BodyDef def;
    def.position.Set(b.centre.x, b.centre.y);
    b2Body* body = world_.CreateBody(&def);
    b2PolygonShape shape;
    shape.SetAsBox(b.size.x / 2, b.size.y / 2);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.friction = 0;
    fd.restitution = 1;
    fd.restitutionThreshold = 0;
    fd.filter.categoryBits = category;
    body->CreateFixture(&fd);
  }

  b2World world_;
  Listener listener_;
  bool bullets_;
  std::vector<b2Body*> balls_;  // null while not flying
};

// A volley: a ball leaves the launch point every `gap` steps at `angle`;
// each flying ball is steered every step, and lands (leaves the world) when
// its next move would take it below the launch line.
class BareVolley {
 public:
  BareVolley(BareWorld& world, Vec2 launch, float angle_deg, float speed_per_step, int gap)
      : world_(world), launch_(launch), angle_(angle_deg), speed_(speed_per_step), gap_(gap) {}

  void Restart() {
    for (std::size_t i : flying_) world_.Park(i);
    flying_.clear();
    next_ = 0;
    step_ = 0;
  }
  bool Launching() const { return next_ < world_.ball_count(); }
  std::size_t flying() const { return flying_.size(); }

  void FixedStep() {
    if (next_ < world_.ball_count() && step_ % gap_ == 0) {
      const float r = angle_ * engine::kDeg2Rad;
      world_.Launch(next_, launch_, Vec2{std::cos(r), std::sin(r)} * (speed_ / kDt));
      flying_.push_back(next_++);
    }
    ++step_;
    for (std::size_t k = 0; k < flying_.size();) {
      const std::size_t i = flying_[k];
      const Vec2 step = Steer(world_.Velocity(i), speed_);
      if (world_.Position(i).y + step.y <= kLaunchLine) {
        world_.Park(i);
        flying_[k] = flying_.back();
        flying_.pop_back();
        continue;
      }
      world_.SetVelocity(i, step * (1 / kDt));
      ++k;
    }
    world_.Step();
  }

 private:
  BareWorld& world_;
  Vec2 launch_;
  float angle_, speed_;
  int gap_;
  std::vector<std::size_t> flying_;
  std::size_t next_ = 0;
  long step_ = 0;
};

// Every ball in flight: each steered every step; one below the launch line
// turns back up (a relaunch) instead of landing.
class BareStress {
 public:
  struct Start {
    Vec2 position, velocity;
  };
  BareStress(BareWorld& world, const std::vector<Start>& starts, float speed)
      : world_(world), speed_(speed) {
    for (std::size_t i = 0; i < starts.size() && i < world.ball_count(); ++i)
      world_.Launch(i, starts[i].position, starts[i].velocity);
    world_.Step();
  }
  void FixedStep() {
    for (std::size_t i = 0; i < world_.ball_count(); ++i) {
      Vec2 v = Steer(world_.Velocity(i), speed_);
      if (world_.Position(i).y < kLaunchLine && v.y < 0) v.y = -v.y;
      world_.SetVelocity(i, v);
    }
    world_.Step();
  }

 private:
  BareWorld& world_;
  float speed_;
};

}  // namespace zintara::bench
