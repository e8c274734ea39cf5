#pragma once
// The speed-mode and power-mode buttons (and the skip button of the same
// family). They only show a mode; the shooter owns it and calls SetMode.
// While a mode is off its idle icon pulses (scale 1 ↔ 1.3, 1 s each way, in
// game time); while it is on the active look shows and the pulse stops.

#include <string>

#include "engine/task_slot.h"
#include "game/shooting/mode_button.h"
#include "ui/gui/menu_button.h"

namespace zintara::engine {
class Time;
class TaskList;
}  // namespace zintara::engine

namespace zintara::ui {
class UILabel;
}

namespace zintara {

class MenuButton_Mode : public MenuButton, public ShooterModeButton {
 public:
  static constexpr float SIZE_BG = 112;
  static constexpr float kPulseScale = 1.3f;
  static constexpr float kPulseHalfPeriod = 1.0f;

  // The pulse's clock (game time) and the list that advances it; both must outlive the button.
  void Setup(const engine::Time& time, engine::TaskList& frameTasks);

  void SetMode(bool isActive) override;
  void Refresh() override;

  bool isIconActionHide() const { return isIconActionHide_; }
  bool pulsing() const { return pulse_.running(); }

  ui::UISprite* BG = nullptr;
  ui::UISprite* Sprite_Icon = nullptr;    // idle look
  engine::Node* Sprite_Active = nullptr;  // active look
  ui::UILabel* Label_TurnCount = nullptr;

 protected:
  void Initialize_Button() override;
  // "MenuButton_Multiple" or "MenuButton_PowerMode", for the log line.
  virtual const char* LogName() const = 0;
  virtual std::string_view TurnKey() const = 0;
  // Where the pulse starts: 1 growing, or 1.3 shrinking.
  virtual bool PulseStartsLarge() const = 0;
  virtual void ColourIdleIcon() = 0;

 private:
  void StartPulse();
  engine::Task Thread_IconPulse(bool startLarge);

  const engine::Time* time_ = nullptr;
  bool isIconActionHide_ = false;
  engine::TaskSlot pulse_;
};

// Speed mode: a dark block whose chevrons are cut out in the backdrop's colour.
class MenuButton_Multiple : public MenuButton_Mode {
 protected:
  const char* LogName() const override { return "MenuButton_Multiple"; }
  std::string_view TurnKey() const override;
  bool PulseStartsLarge() const override { return false; }
  void ColourIdleIcon() override;
};

// Power mode: a raised block with a bolt in the frame colour.
class MenuButton_PowerMode : public MenuButton_Mode {
 public:
  ui::UISprite* _texture_Wall = nullptr;
  ui::UISprite* _texture_Floor = nullptr;

 protected:
  void Initialize_Button() override;
  const char* LogName() const override { return "MenuButton_PowerMode"; }
  std::string_view TurnKey() const override;
  bool PulseStartsLarge() const override { return true; }
  void ColourIdleIcon() override;
};

// Two icon sprites in the frame colour; no screen gives it an action.
class MenuButton_Skip : public MenuButton {
 public:
  ui::UISprite* _texture_Icon_Triangle = nullptr;
  ui::UISprite* _texture_Icon_Quad = nullptr;

 protected:
  void Initialize_Button() override;
};

}  // namespace zintara
