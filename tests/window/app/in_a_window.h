#pragma once
// The whole application in a small real SDL window, for the window tests.

#include <cstdlib>
#include <memory>

#include "engine/sdl/sdl_window_backend.h"
#include "ui/app/main_scene.h"

namespace zintara::testing {

inline bool HasDisplay() {
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

inline MainScene::Options InAWindow() {
  MainScene::Options o;
  o.backend = [] {
    engine::WindowConfig config;
    config.width = 270;
    config.height = 480;
    return std::make_unique<engine::SdlWindowBackend>(config);
  };
  return o;
}

}  // namespace zintara::testing
