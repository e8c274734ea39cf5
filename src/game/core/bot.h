#pragma once
// Player programs for headless runs. A bot only chooses the aim of each
// turn; BotRun turns it into a real gesture on the touch path.
//
// "random": a uniform aim in 10 … 170 degrees from its own seeded source.
// "greedy": plays for survival. It follows one ball's path for each of the
// aims 10, 10.5, … 170 with the aim guide's circle cast (a ball from the
// launch point against bricks and walls), mirroring it at every contact for
// up to 12 contacts or until it comes back down, and scores every brick
// contact by the square of its height above the bottom line reversed (a
// brick in row 0 counts 81, one in row 8 counts 1): low bricks matter most.
// It shoots the first aim of the best score; with no brick in reach, 90.

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace zintara::physics {
class World;
}

namespace zintara {

class InGame_Imp;

class Bot {
 public:
  static constexpr float kAngleMin = 10, kAngleMax = 170;

  virtual ~Bot() = default;
  virtual std::string_view Name() const = 0;
  // The aim in degrees for the turn now ready.
  virtual float ChooseAngle(const InGame_Imp& core, physics::World& world) = 0;

  // "random" or "greedy"; null for another name.
  static std::unique_ptr<Bot> Make(std::string_view name, std::uint64_t seed);
  static std::vector<std::string> Names();
};

class RandomBot : public Bot {
 public:
  explicit RandomBot(std::uint64_t seed) : gen_(seed) {}
  std::string_view Name() const override { return "random"; }
  float ChooseAngle(const InGame_Imp& core, physics::World& world) override;

 private:
  std::mt19937_64 gen_;
};

class GreedyBot : public Bot {
 public:
  static constexpr float kAngleStep = 0.5f;
  static constexpr float kNoTargetAngle = 90;
  static constexpr int kMaxBounces = 12;
  static constexpr float kFloor = 0.5f;        // a centre this low is back on the line
  static constexpr float kSurfaceGap = 0.01f;  // off a surface after a contact

  std::string_view Name() const override { return "greedy"; }
  float ChooseAngle(const InGame_Imp& core, physics::World& world) override;

  // The aim for a launch point on a given world (exposed for tests).
  static float Aim(physics::World& world, engine::Vec2 launchPoint);
  // The score of one aim's traced path.
  static float PathScore(physics::World& world, engine::Vec2 launchPoint, float angle);
};

}  // namespace zintara
