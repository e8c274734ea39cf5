#pragma once
// The whole GUI on a GUI root of a chosen screen, with the clocks, the
// engine's frame-task list and the shared resources it reads, stepped frame
// by frame as the engine would: input, the GUI's frame step, the frame
// tasks, then tweens.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "data/curve_holder.h"
#include "data/font_holder.h"
#include "data/language.h"
#include "data/user_data.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/task.h"
#include "engine/time.h"
#include "game/color/color_set.h"
#include "platform/http_client.h"
#include "support/temp_dir.h"
#include "ui/app/game_pause.h"
#include "ui/gui/gui_controller.h"
#include "ui/popups/pop_up_controller_imp.h"
#include "ui/text/text_set.h"
#include "ui/toolkit/ui_button.h"
#include "ui/toolkit/ui_input.h"
#include "ui/toolkit/ui_label.h"
#include "ui/toolkit/ui_root.h"

namespace zintara::testing {

struct GuiWorld {
  explicit GuiWorld(int w = 1080, int h = 1920, Language lang = Language::English,
                    bool dark = false)
      : w_(w), h_(h) {
    UserData::Initialize(dir.path().string());
    UserData::set_OnDarkMode(dark);
    ColorSet::set_dark_mode_source([dark] { return dark; });
    ColorSet::Initialize();
    curves.Initialize();
    fonts.Initialize(lang);
    ui::UILabel::set_default_font_source([] { return FontHolder::GetFont(); });
    TextSet::Initialize(lang);
    time.set_time_scale(GamePause::kRunningTimeScale);
    root.refresh(w, h);
  }
  ~GuiWorld() {
    ui::UILabel::set_default_font_source({});
    ColorSet::set_dark_mode_source({});
    ColorSet::Initialize();
  }

  // Builds and initialises the GUI; `hooks` as the application would wire them.
  // `wire` plugs popups into the manager before it is initialised.
  GUIController_Imp& Make(GUIHooks hooks = {},
                          std::function<void(PopUpController_Imp&)> wire = {}) {
    gui = &GUIController_Imp::Build(root);
    if (wire) wire(*gui->_popUp);
    GUIController::Context c;
    c.time = &time;
    c.frame_tasks = &tasks;
    c.popups.Pause = [this] { pause.Pause(); };
    c.popups.UnPause = [this] { pause.UnPause(); };
    c.popups.NoticeWebViewOpen = [this] { return noticeOnShow; };
    gui->Initialize(c, std::move(hooks));
    return *gui;
  }

  // Whether a notice page is on show, as the popup manager asks.
  bool noticeOnShow = false;

  // One frame of 1/60 s with this frame's input.
  void Frame(const engine::InputSnapshot& input = {}) {
    time.begin_frame(1.0f / 60.0f);
    root.input().process(input, w_, h_);
    gui->MoveNext();
    tasks.step(time.delta());
    root.advance(time.unscaled_delta(), time.delta());
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Frames with `http` pumped until `done`, within 10 s of real time (the
  // answers come from a loopback server's thread).
  template <class Pred>
  bool UntilAnswered(platform::HttpClient& http, Pred done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Frame();
      http.pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // A tap on a button: down in one frame, up in the next.
  void Tap(const ui::UIButton& button) {
    engine::Vec2 at = root.world_to_screen(button.node().position().xy());
    engine::InputSnapshot down;
    down.touches = {engine::Touch{1, engine::TouchPhase::Began, at, {}}};
    Frame(down);
    engine::InputSnapshot up;
    up.touches = {engine::Touch{1, engine::TouchPhase::Ended, at, {}}};
    Frame(up);
  }

  TempDir dir;
  CurveHolder_Imp curves;
  FontHolder fonts;
  engine::Time time;
  engine::TaskList tasks;
  GamePause pause{time, nullptr};
  engine::Node holder{"Holder"};
  ui::UIRoot& root = ui::UIRoot::create(holder);
  GUIController_Imp* gui = nullptr;

 private:
  int w_, h_;
};

}  // namespace zintara::testing
