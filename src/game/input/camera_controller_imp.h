#pragma once
// The game's camera controller: the orthographic main camera of the play
// field, fitted to the screen, and optionally the GUI camera.
//
// Fitting (SetStageWidth, with the field's width 18): the main camera's
// half-height is stageWidth / 2 x the screen's height ratio (Calculator):
// 9 x height / width on phones, so the 18 units fill the width (16 on 9:16),
// and 20 on wide screens (wider than 3:4), where a CameraLetterBox on the
// main camera narrows its viewport to a centred 9:20 strip of the same 18
// units. The camera rests at (0, stageWidth / 2, -10), looking at the
// field's centre line; Reset puts it back at (0, 0, -10). Both place the
// camera at once, so screen-to-world conversions in the same frame see it.
// The fit follows later changes of the screen size (a resized window).
//
// The GUI camera, when one is given, gets the design's half-height 1.2 on
// wide screens; a GUI that fits its own camera to the screen (ui::UIRoot)
// must not be given here.
//
// Every late step the main camera is placed at its resting position plus
// this frame's shake offset, and the offset is cleared: an offset acts for
// one frame only.

#include "engine/math.h"
#include "game/input/camera_controller.h"

namespace zintara::engine {
class Camera;
}

namespace zintara {

class CameraController_Imp : public CameraController {
 public:
  static constexpr engine::Vec3 kResetPosition{0, 0, -10};
  static constexpr float kCameraDistance = 10;
  static constexpr float kUiHalfHeight_Wide = 1.2f;
  static constexpr float kDefaultStageWidth = 18;

  // The cameras belong to the scene and must outlive the controller.
  CameraController_Imp(engine::Engine& engine, engine::Camera& mainCamera,
                       engine::Camera* uiCamera = nullptr);

  void SetStageWidth(float stageWidth);
  // Main camera background: the palette's background colour.
  void SetDarkMode();

  engine::Camera& mainCamera() const { return *_mainCamera; }
  engine::Camera* uiCamera() const { return _uiCamera; }
  engine::Vec3 cameraPosition() const { return _cameraPosition; }
  engine::Vec3 tiltPosition() const { return _tiltPosition; }

 protected:
  void Initialize_Cameras() override;
  void Reset_Cameras() override;
  void SetLuminosityAmount(float amount) override;
  void SetTilt(engine::Vec3 offset) override;
  void UpdateCameras() override;

 private:
  void Fit();
  void PlaceCamera();

  engine::Camera* _mainCamera;
  engine::Camera* _uiCamera;
  engine::Vec3 _cameraPosition = kResetPosition;
  engine::Vec3 _tiltPosition{};
  float stageWidth_ = 0;  // 0 until SetStageWidth
  int fitted_width_ = 0, fitted_height_ = 0;
};

}  // namespace zintara
