/*
 * Holds what popups share: the close action and a cached list of buttons that are switched
 * together. Initialize collects the buttons after Initialize_PopUp, so those created there are
 * included.
 */
#include "ui/popups/pop_up.h"

#include <algorithm>
#include <utility>

#include "ui/toolkit/ui_button.h"

namespace zintara {

void PopUp::Initialize(Action closeCallback) {
  _callback_Close = std::move(closeCallback);
  Initialize_PopUp();
  UpdateColliderCash();
}

void PopUp::Close() {
  if (_callback_Close) _callback_Close();
}

void PopUp::EnableButtons(bool enabled) {
  buttonsOn_ = enabled;
  for (ui::UIButton* b : _collider_Array)
    b->set_is_enabled(enabled && std::find(heldOff_.begin(), heldOff_.end(), b) == heldOff_.end());
}

void PopUp::HoldButtonOff(ui::UIButton* button, bool off) {
  if (!button) return;
  // Erased first, so a button held off twice is listed once and a single release frees it.
  std::erase(heldOff_, button);
  if (off) heldOff_.push_back(button);
  button->set_is_enabled(!off && buttonsOn_);
}

void PopUp::UpdateColliderCash() {
  _collider_Array.clear();
  node().get_components_in_children(_collider_Array);
}

}  // namespace zintara
