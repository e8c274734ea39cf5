#pragma once
// The drawer: a button that slides a column of menu buttons open below it
// and shut again, by growing and shrinking the clip rectangle of the
// drawer's panel over 0.5 s of game time. The buttons inside the panel are
// laid out in a column (first at y −80, then every 160 lower) at the start
// of every slide; a press during a slide reverses it from where it is.

#include "engine/math.h"
#include "engine/task_slot.h"
#include "ui/gui/menu_button.h"

namespace zintara::engine {
class Time;
class TaskList;
}  // namespace zintara::engine

namespace zintara::ui {
class UIPanel;
class UIRoot;
}  // namespace zintara::ui

namespace zintara {

class MenuButton_Flexible : public MenuButton {
 public:
  static constexpr float MASK_PANEL_SIZE_X = 180;
  static constexpr float BETWEEN_ICON_SIZE = 160;
  static constexpr float kFirstIconY = -80;
  static constexpr float kSlideDuration = 0.5f;

  // The clock of the slide (game time), the list that advances it and the
  // GUI root (its screen height); all must outlive the drawer.
  void Setup(const engine::Time& time, engine::TaskList& frameTasks, const ui::UIRoot& root);

  void ClickEvent();
  // Shuts the drawer if it is active, then colours the backdrop.
  void Refresh() override;
  // Puts the panel's menu buttons in their column.
  void LayoutIcons();

  bool isFlexible() const { return isFlexible_; }
  bool sliding() const { return slide_.running(); }

  ui::UIPanel* Panel_Flexible = nullptr;
  ui::UISprite* BG = nullptr;
  ui::UISprite* _texture_Floor = nullptr;  // follows the palette's button base
  ui::UISprite* Tray = nullptr;            // behind the column, as the backdrop
  ui::UISprite* Sprite_Icon = nullptr;     // cut out in the backdrop's colour

 protected:
  void Initialize_Button() override;

 private:
  void StartSlide();
  engine::Task Thread_Slide(bool opening);

  const engine::Time* time_ = nullptr;
  const ui::UIRoot* root_ = nullptr;
  bool isFlexible_ = false;
  engine::TaskSlot slide_;
};

}  // namespace zintara
