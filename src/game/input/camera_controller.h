#pragma once
// The play-field cameras' effects: a shake of decaying amplitude and a fade
// of the play field to grey, both played at game over.
//
// The grey fade: the design shows the main camera's picture through an
// off-screen image and a greyscale quad. Here that pass is folded into the
// main camera's colour filter (engine::Camera::luminosity_amount): every
// colour that camera draws, and its clear colour, is mixed towards its luma,
// which is the same picture while the other cameras (the GUI) stay in
// colour. LuminosityAmount() keeps the greyscale material's
// "_LuminosityAmount" meaning: 0 full colour, 1 fully grey; the neutral
// "_LuminosityRatio" 1 and "_LuminosityShift" 0 need no state. So
// Initialize has no off-screen display to set up, and the concrete
// controller's SetRenderTexture hook becomes SetLuminosityAmount.
//
// Timing: both effects run a TimeThread of game time and use, on each step,
// the fraction the timer reported on its previous step (0 on the first
// step): value = start + clamp(fraction, 0, 1) x (end - start). When the
// timer ends the fade holds its end value and the shake offset is zero; the
// end callback runs after the effect's task has been dropped, so it may
// start, replace or reset effects. A new call replaces a running effect of
// the same kind (its callback is not called).
//
// The late step (advance the shake, then the fade, then UpdateCameras) is
// registered by Initialize as an engine late listener, so it runs after the
// frame's updates, every frame. LateMoveNext is that step; call it yourself
// only for a controller that was never initialised.

#include <functional>

#include "engine/listener_handle.h"
#include "engine/math.h"
#include "engine/node.h"
#include "engine/task.h"

namespace zintara::engine {
class Engine;
}

namespace zintara {

class CameraController : public engine::Component {
 public:
  using EndCallback = std::function<void()>;

  explicit CameraController(engine::Engine& engine);
  ~CameraController() override;

  // Sets up the main camera and starts the late step. Once.
  void Initialize();
  // Ends both effects (without their callbacks) and brings back the normal view.
  void Reset();
  // Fades the play field from startRatio to endRatio of grey over `duration`
  // seconds of game time, then calls endCallback.
  void SetGrayScale(float startRatio, float endRatio, float duration, EndCallback endCallback);
  // Shakes the main camera by a random offset in the disc of an amplitude
  // going from startAmplitude to endAmplitude over `duration`, then calls
  // endCallback (may be empty).
  void Tilt(float startAmplitude, float endAmplitude, float duration, EndCallback endCallback);
  void LateMoveNext();

  float LuminosityAmount() const { return luminosityAmount_; }
  bool IsGrayScaleRunning() const { return _thread_Director_GrayScale.valid(); }
  bool IsTiltRunning() const { return _thread_Director_Tilt.valid(); }
  bool initialized() const { return late_hook_.attached(); }

 protected:
  engine::Engine& engine() const { return engine_; }

  // The concrete controller's hooks.
  virtual void Initialize_Cameras() = 0;
  virtual void Reset_Cameras() = 0;
  virtual void SetLuminosityAmount(float amount) = 0;
  virtual void SetTilt(engine::Vec3 offset) = 0;
  virtual void UpdateCameras() = 0;

 private:
  engine::Task Direct_GrayScale(float startRatio, float endRatio, float duration);
  engine::Task Director_Tilt(float startAmplitude, float endAmplitude, float duration);
  void ApplyLuminosity(float amount);
  engine::Vec3 RandomInUnitDisc();

  engine::Engine& engine_;
  engine::ListenerHandle late_hook_;
  engine::Task _thread_Director_GrayScale;
  engine::Task _thread_Director_Tilt;
  EndCallback grayScale_end_, tilt_end_;
  float luminosityAmount_ = 0;
};

}  // namespace zintara
