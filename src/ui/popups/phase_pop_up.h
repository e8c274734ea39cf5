#pragma once
// A popup of numbered pages (the tutorial builds on it): a touch anywhere
// shows the next page, "1 / 5" counts them, and passing the last page
// closes it. While it is open a touch counts as a press however far it
// moves (the GUI's click thresholds go to 1920 and back to 128).

#include <vector>

#include "ui/popups/pop_up.h"

namespace zintara::ui {
class UIInput;
class UILabel;
class UISprite;
}  // namespace zintara::ui

namespace zintara {

class PhasePopUp : public PopUp {
 public:
  static constexpr float kOpenClickThreshold = 1920;
  static constexpr float kClickThreshold = 128;

  // Page index 0, then one advance: the first page shows.
  void Reset();
  void Refresh() override;
  int currentPhase() const { return _currentPhase; }

  // Wired in the scene.
  ui::UISprite* _texture_Frame = nullptr;
  ui::UISprite* _texture_Body = nullptr;
  ui::UILabel* _label_PhaseNumber = nullptr;
  ui::UIButton* _button_ScreenTouch = nullptr;
  std::vector<engine::Node*> _phase_Image_List;
  // The GUI camera's input (its click thresholds).
  ui::UIInput* gui_input = nullptr;

 protected:
  void Initialize_PopUp() final;
  virtual void Initialize_PhasePopUp() {}
  virtual void StartPhase() {}
  virtual void EndPhase() {}

  // Shows the next page, or closes after the last.
  void Advance();
  void SetClickThresholds(float pixels);

  int _currentPhase = 0;
};

}  // namespace zintara
