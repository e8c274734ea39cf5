/*
 * Sizes and places the cameras it was given, through the hooks that CameraController calls.
 * SetStageWidth stores the field's width, fits the half-height and moves the camera to its resting
 * position; UpdateCameras refits after a screen change and adds the offset left by SetTilt. While
 * the stage width is still 0, UpdateCameras does no fitting.
 */
#include "game/input/camera_controller_imp.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/camera.h"
#include "engine/engine.h"
#include "game/color/color_set.h"
#include "game/input/calculator.h"

namespace zintara {

CameraController_Imp::CameraController_Imp(engine::Engine& engine, engine::Camera& mainCamera,
                                           engine::Camera* uiCamera)
    : CameraController(engine), _mainCamera(&mainCamera), _uiCamera(uiCamera) {}

void CameraController_Imp::Initialize_Cameras() {
  SetDarkMode();
}

void CameraController_Imp::SetDarkMode() {
  _mainCamera->background = ColorSet::Color_Background();
}

void CameraController_Imp::Reset_Cameras() {
  // The stage width is kept, so the size still follows the screen after a reset; only the position
  // goes back.
  _cameraPosition = kResetPosition;
  _tiltPosition = {};
  PlaceCamera();
}

void CameraController_Imp::SetLuminosityAmount(float amount) {
  _mainCamera->luminosity_amount = amount;
}

void CameraController_Imp::SetTilt(engine::Vec3 offset) {
  _tiltPosition = offset;
}

void CameraController_Imp::SetStageWidth(float stageWidth) {
  if (!(stageWidth > 0) || !std::isfinite(stageWidth)) {
    spdlog::warn("===== camera: stage width {} is not a width; {} is used", stageWidth,
                 kDefaultStageWidth);
    stageWidth = kDefaultStageWidth;
  }
  stageWidth_ = stageWidth;
  Fit();
  _cameraPosition = {0, stageWidth * 0.5f, -kCameraDistance};
  PlaceCamera();
}

void CameraController_Imp::Fit() {
  const int w = engine().screen_width(), h = engine().screen_height();
  fitted_width_ = w;
  fitted_height_ = h;
  // For a stage width of 18 on 1080 x 2160 this is 9 x 2 = 18.
  _mainCamera->orthographic_size = stageWidth_ * 0.5f * Calculator::GetScreenHeightRatio(w, h);
  if (_uiCamera && Calculator::IsWideScreen(w, h))
    _uiCamera->orthographic_size = kUiHalfHeight_Wide;
}

void CameraController_Imp::UpdateCameras() {
  if (stageWidth_ > 0 &&
      (engine().screen_width() != fitted_width_ || engine().screen_height() != fitted_height_))
    Fit();
  _mainCamera->node().set_position(_cameraPosition + _tiltPosition);
  // Cleared only after the placement above has used it; SetTilt must be called again for the next
  // frame to be offset.
  _tiltPosition = {};
}

void CameraController_Imp::PlaceCamera() {
  _mainCamera->node().set_position(_cameraPosition);
}

}  // namespace zintara
