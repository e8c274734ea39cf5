/*
 * Runs MainScene with OnlineServices attached and lets a test wait on conditions while frames
 * pass. Building an OnlineDevice writes settings.json first and then creates the scene; the
 * scene's services callback builds the services over the same directory, wires them into Main's
 * setup and hands their ownership to its caller. StartBackend is held back until the AfterMain
 * hook. Waiting goes through RunUntil, to which Rested and CloseAll pass their own conditions.
 */
#pragma once
// The headless program with its network services against a development
// server in this process: one data directory, the settings pointing at the
// server, frames that give the server and the cloud's worker real time.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "app/online_services.h"
#include "online/cloud/fire_base_controller.h"
#include "platform/android_bridge.h"
#include "support/dev_server_fixture.h"
#include "support/temp_dir.h"
#include "ui/app/main_scene.h"
#include "ui/popups/pop_up_controller.h"
#include "ui/popups/pop_up_controller_imp.h"

namespace zintara::testing {

using namespace std::chrono_literals;

struct OnlineServicesOfScene : MainScene::Services {
  OnlineServicesOfScene(engine::Engine& engine, const std::filesystem::path& dir)
      : services(engine, OptionsFor(dir)) {}
  // Static because the constructor calls it while `services` is still being built.
  static OnlineServices::Options OptionsFor(const std::filesystem::path& dir) {
    OnlineServices::Options o;
    o.dataDir = dir;
    o.cacheDir = dir / "cache";
    return o;
  }
  void AfterMain() override { services.StartBackend(); }
  OnlineServices services;
};

// Every address at the server, the test secret, the cloud flows as on
// Android; `extra` adds or replaces keys.
inline void WriteServerSettings(const std::filesystem::path& dir, int port,
                                const nlohmann::json& extra = nlohmann::json::object()) {
  const std::string url = "http://127.0.0.1:" + std::to_string(port);
  nlohmann::json settings = {{"service_uri_dev", url},
                             {"service_uri_release", url},
                             {"web_uri_dev", url},
                             {"web_uri_release", url},
                             {"client_secret", devserver::testing::kSecret},
                             {"cloud_as_android", true},
                             {"cloud_dev_account", "scenario"}};
  // A shallow merge in which `extra` wins: {"cloud_as_android", false} would replace the true
  // above. A value that is not an object makes update() throw.
  settings.update(extra);
  // The temporary stream closes at the end of this statement, so the file is complete when the
  // function returns.
  std::ofstream(dir / "settings.json") << settings.dump();
}

class OnlineDevice {
 public:
  struct Options {
    std::function<void()> prepare;  // on the open user data, before Main
    Language language = Language::English;
    // Borrowed, so it must outlive the device; null is passed on to the setup as it is.
    platform::AndroidBridge* android = nullptr;
    nlohmann::json settings = nlohmann::json::object();
  };

  OnlineDevice(const TempDir& dir, int port, Options options) {
    WriteServerSettings(dir.path(), port, options.settings);
    MainScene::Options o;
    o.prepare = std::move(options.prepare);
    o.language = options.language;
    o.services = [this, &dir, bridge = options.android](engine::Engine& engine,
                                                        Main::Setup& setup) {
      auto online = std::make_unique<OnlineServicesOfScene>(engine, dir.path());
      // Taken before the return gives the ownership away; online() may be used only once this
      // callback has run.
      online_ = &online->services;
      online->services.WireSetup(setup);
      setup.android = bridge;
      return online;
    };
    scene_ = std::make_unique<MainScene>(dir.path(), std::move(o));
  }
  OnlineDevice(const TempDir& dir, int port, std::function<void()> prepare)
      : OnlineDevice(dir, port, Options{std::move(prepare)}) {}

  MainScene& scene() { return *scene_; }
  OnlineServices& online() { return *online_; }

  // Checks before each frame, so a condition that already holds costs no frame, and once more
  // after the deadline, for a change made by the last frame.
  bool RunUntil(const std::function<bool()>& done, std::chrono::seconds limit = 20s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      if (done()) return true;
      scene_->Frames(1);
      std::this_thread::sleep_for(1ms);
    }
    return done();
  }
  bool Rested() {
    return RunUntil([this] {
      return !PopUpController::IsAnimating() && !scene_->main().sceneChanger().OnChanging();
    });
  }
  // Closes the open popups (one and what it opened).
  bool CloseAll() {
    // Closes at most one popup per frame and waits out animations; checking afresh each time also
    // catches a popup opened by the one just closed.
    return RunUntil([] {
      if (!PopUpController::IsPopUpOpened()) return true;
      if (!PopUpController::IsAnimating()) PopUpController::CloseCurrentPopUp();
      return false;
    });
  }

 private:
  // Points into the object handed over by the services callback; not owned here.
  OnlineServices* online_ = nullptr;
  std::unique_ptr<MainScene> scene_;
};

}  // namespace zintara::testing
