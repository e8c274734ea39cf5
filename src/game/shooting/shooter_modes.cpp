// Speed mode and power mode: their stored switches, the buttons that show
// them, and the colour fade of the markers and labels.

#include <spdlog/spdlog.h>

#include <memory>

#include "data/preference_keys.h"
#include "data/preferences.h"
#include "data/tuning_constants.h"
#include "engine/engine.h"
#include "engine/renderers.h"
#include "game/color/color_set.h"
#include "game/shooting/shooter.h"

namespace zintara {

using engine::Color;

// A new finder also drops the cached button, so the next lookup asks the new finder instead of
// keeping a button from the old one.
void Shooter::set_speedModeButtonFinder(ShooterModeButtonFinder finder) {
  _speedModeFinder = std::move(finder);
  _speedModeComponent = nullptr;
}

void Shooter::set_powerModeButtonFinder(ShooterModeButtonFinder finder) {
  _powerModeFinder = std::move(finder);
  _powerModeComponent = nullptr;
}

// Looks up only what is still unknown, so it can be called repeatedly; a finder that returned null
// is asked again.
void Shooter::FindButtons() {
  if (!_speedModeComponent && _speedModeFinder) _speedModeComponent = _speedModeFinder();
  if (!_powerModeComponent && _powerModeFinder) _powerModeComponent = _powerModeFinder();
}

void Shooter::SpeedMode(bool isActive) {
  if (!_speedModeComponent && _speedModeFinder) _speedModeComponent = _speedModeFinder();
  _ballSpeed = isActive ? SpeedMode_Config::ActiveValue : SpeedMode_Config::InactiveValue;
  if (isActive) {
    Preferences::SetInt(PreferenceKey_Config::ActiveSpeedMode, 1);
    // The turn count is stored only on activation; switching off leaves the stored count as it
    // was.
    Preferences::SetInt(PreferenceKey_Config::AdRewardSpeedModeTurn, _adRewardSpeedModeTurn);
  } else {
    Preferences::SetInt(PreferenceKey_Config::ActiveSpeedMode, 0);
  }
  if (_speedModeComponent) _speedModeComponent->SetMode(isActive);
}

void Shooter::PowerMode(bool isActive) {
  if (!_powerModeComponent && _powerModeFinder) _powerModeComponent = _powerModeFinder();
  // Read before the switch is overwritten below: only a change from off to on or back starts a
  // fade, and a repeated call with the same state just stores and shows it again.
  const bool wasActive = Preferences::GetInt(PreferenceKey_Config::ActivePowerMode, 0) != 0;
  if (isActive) {
    if (!wasActive) {
      SetBallColor(true);
      PlayPowerModeEffect();
    }
    Preferences::SetInt(PreferenceKey_Config::ActivePowerMode, 1);
    Preferences::SetInt(PreferenceKey_Config::AdRewardPowerModeTurn, _adRewardPowerModeTurn);
  } else {
    // The markers and labels would otherwise keep the power colour next to
    // normal balls; fade them back.
    if (wasActive) SetBallColor(false);
    Preferences::SetInt(PreferenceKey_Config::ActivePowerMode, 0);
  }
  if (_powerModeComponent) _powerModeComponent->SetMode(isActive);
}

void Shooter::InitSpeedAndPowerMode() {
  const int speed = Preferences::GetInt(PreferenceKey_Config::ActiveSpeedMode, 0);
  const int power = Preferences::GetInt(PreferenceKey_Config::ActivePowerMode, 0);
  // The turn counts must be loaded before SpeedMode and PowerMode run, since both write these
  // members back to the preferences when active.
  _adRewardSpeedModeTurn = Preferences::GetInt(PreferenceKey_Config::AdRewardSpeedModeTurn, -1);
  _adRewardPowerModeTurn = Preferences::GetInt(PreferenceKey_Config::AdRewardPowerModeTurn, -1);
  SpeedMode(speed == 1);
  PowerMode(power == 1);
  // PowerMode(true) finds the stored switch already on and skips the fade and the effect, so a
  // restored power mode starts them here.
  if (power == 1) {
    SetBallColor(true);
    PlayPowerModeEffect();
  }
}

void Shooter::StopBallColor() {
  // The running fade sees a newer generation and ends at its next step.
  ++_colorFadeGeneration;
  _colorFadeRunning = false;
}

void Shooter::SetBallColor(bool isPowermode) {
  // StopBallColor comes first: it raises the generation that the new fade is given and clears the
  // flag that is set next.
  StopBallColor();
  _colorFadeRunning = true;
  engine_.frame_tasks().add(Thread_SetBallColor(isPowermode, _colorFadeGeneration));
}

engine::Task Shooter::Thread_SetBallColor(bool isPowermode, std::uint64_t generation) {
  const std::weak_ptr<int> alive = _alive;
  const Color target = isPowermode ? ColorSet::Color_PowerBall() : ColorSet::Color_Ball();
  const Color from = Color::white();
  float elapsed = 0;
  for (;;) {
    // The lifetime test must come first, because reading _colorFadeGeneration touches the shooter.
    // An outdated fade leaves _colorFadeRunning alone, as it may already belong to a newer fade.
    if (alive.expired() || generation != _colorFadeGeneration) co_return;
    const float t = engine::clamp01(elapsed / kColorFadeTime);
    // The fade starts from white, whatever colour was shown before, and its last step uses the
    // target itself; the loop ends only after that step has been applied.
    const Color c = elapsed >= kColorFadeTime ? target : Color::lerp(from, target, t);
    if (_material_StartBall) _material_StartBall->color = c;
    if (_material_EndBall) _material_EndBall->color = c;
    if (_textMesh_BallAdd) _textMesh_BallAdd->color = c;
    if (_textMesh_BallCount) _textMesh_BallCount->color = c;
    if (elapsed >= kColorFadeTime) break;
    elapsed += co_await engine::next_step();
  }
  _colorFadeRunning = false;
}

void Shooter::PlayPowerModeEffect() {
  if (!_powerModeParticleSystem) return;
  engine::ParticleBurst::Settings s;
  s.count = 40;
  s.speed_min = 3;
  s.speed_max = 9;
  s.lifetime_min = 0.5f;
  s.lifetime_max = 1.0f;
  s.size_min = 0.15f;
  s.size_max = 0.4f;
  s.gravity = 6;
  s.color = ColorSet::Color_PowerBall();
  engine::Random& random = engine_.random();
  // The start position is local to this node, so it is converted before the burst uses it as its
  // origin.
  const engine::Vec2 origin = node().transform_point(_turnStartPosition.xy());
  _powerModeParticleSystem->burst(s, origin, [&random] { return random.value(); });
}

}  // namespace zintara
