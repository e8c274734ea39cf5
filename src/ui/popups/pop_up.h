#pragma once
// The base of every popup: a component on the popup's node with two anchor
// nodes (where it sits closed and open), the touch areas of all its buttons
// and the action its own close buttons run. The popup manager opens,
// animates and closes it; the popup fills in its content.
//
//   class PopUp_Pause : public PopUp {
//     void Initialize_PopUp() override { /* colours, texts, handlers */ }
//     void Refresh() override { /* on every opening */ }
//   };

#include <functional>
#include <string>
#include <vector>

#include "engine/node.h"
#include "ui/popups/alert_pop_up_type.h"

namespace zintara::ui {
class UIButton;
}

namespace zintara {

class PopUp : public engine::Component {
 public:
  using Action = std::function<void()>;

  // Keeps the action, sets the popup up and collects its buttons.
  void Initialize(Action closeCallback);
  // Runs the close action, if any.
  void Close();
  // Switches every collected button on or off; a button the popup holds
  // off stays off.
  void EnableButtons(bool enabled);

  // On every opening.
  virtual void Refresh() {}
  virtual void SetUI() {}

  engine::Node* _pivot_CloseEndTransform = nullptr;
  engine::Node* _pivot_OpenEndTransform = nullptr;
  const std::vector<ui::UIButton*>& collider_Array() const { return _collider_Array; }

 protected:
  virtual void Initialize_PopUp() {}
  // Collects the buttons under the popup's node (again).
  void UpdateColliderCash();
  // Keeps `button` off (or lets it follow the popup again), so the opening
  // animation's switch-on does not wake a button the popup has disabled.
  void HoldButtonOff(ui::UIButton* button, bool off);

  std::vector<ui::UIButton*> _collider_Array;
  std::vector<ui::UIButton*> heldOff_;
  bool buttonsOn_ = true;  // the last EnableButtons
  Action _callback_Close;
};

// The popup of the alert queue: its texts and buttons depend on the kind.
class AlertPopUp : public PopUp {
 public:
  virtual void SetString(AlertPopUpType type) = 0;
  virtual void CloseSystemPopup() = 0;
};

// A popup with a title and a comment given when it opens.
class NoticePopUp : public PopUp {
 public:
  virtual void SetString(const std::string& title, const std::string& comment) = 0;
};

}  // namespace zintara
