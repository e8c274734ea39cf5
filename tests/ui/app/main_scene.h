#pragma once
// The whole application on a headless engine: the GUI root, the physics
// world and Main over a data directory the test owns (a second scene
// reopens what the first saved), with taps fed through the engine's input
// source as a finger would land. Speed and power mode start off and the
// tutorial is done, unless the options say otherwise.

#include <filesystem>
#include <functional>
#include <memory>

#include "data/preference_keys.h"
#include "data/preferences.h"
#include "data/user_data.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "engine/input.h"
#include "engine/node.h"
#include "game/core/in_game_imp.h"
#include "physics/world.h"
#include "platform/date_time.h"
#include "support/finger_feeder.h"
#include "ui/app/main_controller.h"
#include "ui/app/scene_changer.h"
#include "ui/gui/gui_controller.h"
#include "ui/popups/pop_up_controller.h"
#include "ui/toolkit/ui_button.h"
#include "ui/toolkit/ui_root.h"

namespace zintara::testing {

class MainScene {
 public:
  // Made on the engine before Main (filling Setup's hooks), told once Main
  // exists, and gone before Main goes, as the application orders them.
  struct Services {
    virtual ~Services() = default;
    virtual void AfterMain() {}
  };

  struct Options {
    std::uint64_t seed = 1;
    int width = 1080, height = 1920;
    Language language = Language::English;
    bool tutorialCleared = true;
    // False: open the data as the last run left it (tutorial flag, modes).
    bool resetStart = true;
    std::function<void(PopUpController_Imp&)> installPopUps;
    // Runs on the open user data before Main is made.
    std::function<void()> prepare;
    // The application's services around Main (the network, its hooks).
    std::function<std::unique_ptr<Services>(engine::Engine&, Main::Setup&)> services;
    // The engine's backend; empty: headless at width × height.
    std::function<std::unique_ptr<engine::Backend>()> backend;
  };

  explicit MainScene(const std::filesystem::path& dataDir) : MainScene(dataDir, Options{}) {}
  MainScene(const std::filesystem::path& dataDir, Options options) {
    // The player's data as a previous run left it, then Main opens it again.
    UserData::Initialize(dataDir.string());
    Preferences::Initialize(dataDir);
    if (options.resetStart) {
      UserData::set_IsTutorialCleared(options.tutorialCleared);
      Preferences::SetInt(PreferenceKey_Config::ActivePowerMode, 0);
      Preferences::SetInt(PreferenceKey_Config::ActiveSpeedMode, 0);
    }
    if (options.prepare) options.prepare();

    std::unique_ptr<engine::Backend> backend;
    if (options.backend) {
      backend = options.backend();
    } else {
      engine::HeadlessConfig config;
      config.width = options.width;
      config.height = options.height;
      backend = std::make_unique<engine::HeadlessBackend>(std::move(config));
    }
    engine_ = std::make_unique<engine::Engine>(std::move(backend), options.seed);
    root_ = &ui::UIRoot::create(engine_->scene());
    root_->attach(*engine_);
    Main::Setup setup;
    setup.language = options.language;
    setup.dataDir = dataDir;
    setup.now = [this] { return now; };
    setup.installPopUps = std::move(options.installPopUps);
    if (options.services) services_ = options.services(*engine_, setup);
    main_ = std::make_unique<Main>(*engine_, world_, *root_, std::move(setup));
    if (services_) services_->AfterMain();
    engine_->set_input_source([this](engine::InputBuilder& in) { fingers_.Feed(in); });
    main_->game().set_callback_TurnReady([this] { ++turnsReady; });
    main_->game().set_callback_Shot([this](float) { shots = turnsReady; });
  }
  ~MainScene() {
    engine_->set_input_source({});
    services_.reset();
    main_.reset();
    root_->detach();
  }
  MainScene(const MainScene&) = delete;
  MainScene& operator=(const MainScene&) = delete;

  Main& main() { return *main_; }
  GUIController_Imp& gui() { return main_->gui(); }
  GUIController::State state() { return main_->gui().currentState(); }
  InGame_Imp& core() { return main_->game(); }
  engine::Engine& engine() { return *engine_; }
  ui::UIRoot& root() { return *root_; }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->run_frame();
  }
  // Frames until `done` holds; false after `max`.
  bool RunUntil(const std::function<bool()>& done, int max = 6000) {
    for (int i = 0; i < max; ++i) {
      if (done()) return true;
      engine_->run_frame();
    }
    return done();
  }
  // Until the fader and the popups rest (a frame first: a fade starts in one).
  bool Settle() {
    Frames(1);
    const bool rested = RunUntil(
        [this] { return !main_->sceneChanger().OnChanging() && !PopUpController::IsAnimating(); });
    Frames(2);
    return rested;
  }
  // A finger down on the button's centre and up again, a frame each.
  void Tap(const ui::UIButton& button) {
    const engine::Vec2 at = root_->world_to_screen(button.node().position().xy());
    TapAt(at);
  }
  void TapAt(engine::Vec2 screen) {
    fingers_.Tap(screen);
    Frames(2);
  }
  // A swipe on the play field (its points), dragged over `steps` frames.
  void Swipe(engine::Vec3 start, engine::Vec3 end, int steps = 5) {
    fingers_.Drag(start, end, steps,
                  [this](engine::Vec3 p) { return core().WorldToScreen(p).xy(); });
    Frames(steps + 2);
  }
  // A drag between two screen points over `steps` frames (a list's scroll).
  void DragScreen(engine::Vec2 start, engine::Vec2 end, int steps = 10) {
    fingers_.Drag(start, end, steps);
    Frames(steps + 2);
  }
  void BackKey() {
    fingers_.BackKey();
    Frames(1);
  }
  // The window loses the focus (or is minimised) for one frame.
  void FocusLost() {
    fingers_.FocusLost();
    Frames(1);
  }

  platform::DateTime now = platform::now();
  // Turns that became ready for a shot.
  int turnsReady = 0;
  // Shots the core started.
  int shots = 0;

 private:
  physics::World world_;
  std::unique_ptr<engine::Engine> engine_;
  ui::UIRoot* root_ = nullptr;
  std::unique_ptr<Services> services_;
  std::unique_ptr<Main> main_;
  FingerFeeder fingers_;
};

}  // namespace zintara::testing
