/*
 * Picks the aim of each turn, either by a seeded draw or by tracing possible paths. The greedy bot
 * reads the launch point from the core, then Aim runs PathScore over a fixed grid of angles and
 * keeps the best. Tracing only casts against the world and changes nothing in it, so the greedy
 * choice depends on the launch point and the current colliders alone.
 */
#include "game/core/bot.h"

#include <cmath>
#include <limits>

#include "engine/node.h"
#include "engine/random_draws.h"
#include "game/core/in_game_imp.h"
#include "game/field/brick.h"
#include "game/input/control_guide_line.h"
#include "game/shooting/shooter.h"
#include "physics/collider.h"
#include "physics/world.h"

namespace zintara {

// The seed matters to "random" only. A new bot needs an entry here and in Names.
std::unique_ptr<Bot> Bot::Make(std::string_view name, std::uint64_t seed) {
  if (name == "random") return std::make_unique<RandomBot>(seed);
  if (name == "greedy") return std::make_unique<GreedyBot>();
  return nullptr;
}

std::vector<std::string> Bot::Names() {
  return {"random", "greedy"};
}

float RandomBot::ChooseAngle(const InGame_Imp&, physics::World&) {
  // A draw of 0.5 gives 10 + 0.5 x 160 = 90 degrees.
  const double u = engine::unit_double(gen_);
  return kAngleMin + static_cast<float>(u) * (kAngleMax - kAngleMin);
}

float GreedyBot::ChooseAngle(const InGame_Imp& core, physics::World& world) {
  const engine::Vec3 b = core.shooter().turnStartPosition();
  return Aim(world, b.xy());
}

float GreedyBot::PathScore(physics::World& world, engine::Vec2 launchPoint, float angle) {
  const physics::LayerMask mask = world.layers().mask_of({"Brick", "Stage"});
  const float r = angle * engine::kDeg2Rad;
  engine::Vec2 p = launchPoint, d{std::cos(r), std::sin(r)};
  float score = 0;
  for (int bounce = 0; bounce < kMaxBounces; ++bounce) {
    auto hit = world.circle_cast(p, ControlGuideLine::kProbeRadius, d,
                                 ControlGuideLine::kProbeDistance, mask);
    if (!hit || !hit->collider) break;
    // Moves the ball's centre to where it touches; the next leg starts from here.
    p = p + d * hit->distance;
    if (p.y <= kFloor) break;  // back on the launch line
    // Bricks take no damage during the trace, so one that is touched twice scores twice.
    if (const Brick* brick = hit->collider->node().get_component<Brick>()) {
      // Low bricks end the game: a touch there counts most.
      const float height =
          static_cast<float>(InGame_Imp::BrickCount_Height() - brick->_locationY());
      score += height * height;
    }
    // Mirrors the direction at the surface, which needs a normal of length 1. With d = (0.6, 0.8)
    // and a ceiling normal (0, -1), along is -0.8 and d becomes (0.6, -0.8).
    const float along = d.x * hit->normal.x + d.y * hit->normal.y;
    d = d - hit->normal * (2 * along);
    // Step off the surface so the next cast does not touch it at once.
    p = p + hit->normal * kSurfaceGap;
  }
  return score;
}

float GreedyBot::Aim(physics::World& world, engine::Vec2 launchPoint) {
  float bestAngle = kNoTargetAngle, bestScore = 0;
  // Rounds 160 / 0.5 to 320 steps, so the loop tries 321 aims with both ends included. Computing
  // each angle from the index avoids the error a running sum would build up.
  const int steps = static_cast<int>(std::lround((kAngleMax - kAngleMin) / kAngleStep));
  for (int i = 0; i <= steps; ++i) {
    const float a = kAngleMin + kAngleStep * static_cast<float>(i);
    const float score = PathScore(world, launchPoint, a);
    if (score > bestScore) {
      bestScore = score;
      bestAngle = a;
    }
  }
  return bestAngle;
}

}  // namespace zintara
