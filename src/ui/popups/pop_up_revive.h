#pragma once
// The revive offer, opened without pausing: a countdown from 10 to 0 in
// steps of 1.25 s of game time, then it closes by itself (declined). The
// revive button grants the revive (the controller's IsActive) and closes.

#include "ui/popups/pop_up.h"
#include "ui/toolkit/ui_advancing.h"

namespace zintara::ui {
class UILabel;
class UISprite;
}  // namespace zintara::ui

namespace zintara {

class PopUp_Revive : public PopUp, public ui::UIAdvancing {
 public:
  static constexpr int kCountFrom = 10;
  static constexpr float kCountStep = 1.25f;  // seconds of game time per number

  static PopUp_Revive& Build(engine::Node& layer);
  // Restarts the countdown at 10.
  void Refresh() override;
  void ui_advance(float real_dt, float game_dt) override;

  int count() const { return count_; }
  bool counting() const { return counting_; }

  ui::UIButton* _adViewBtn = nullptr;
  ui::UIButton* _closeBtn = nullptr;
  ui::UILabel* _titleLabel = nullptr;
  ui::UILabel* _countDownLabel = nullptr;
  ui::UILabel* _adViewBtnLabel = nullptr;
  engine::Node* _adIconObject = nullptr;
  ui::UISprite* BG = nullptr;
  ui::UISprite* _texture_Wall = nullptr;

 protected:
  void Initialize_PopUp() override;

 private:
  void ShowCount();
  void Revive();

  int count_ = kCountFrom;
  float elapsed_ = 0;
  bool counting_ = false;

 protected:
  void on_active_changed(bool) override { sync_advancing(*this); }
  void on_hierarchy_changed() override { sync_advancing(*this); }
};

}  // namespace zintara
