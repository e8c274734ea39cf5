#pragma once
// Small popups for the manager's tests: a panel with a close button that
// counts its openings and, for the alert, remembers the kinds it was set to.

#include <vector>

#include "engine/node.h"
#include "ui/popups/pop_up.h"
#include "ui/toolkit/ui_button.h"

namespace zintara::testing {

template <class Base>
class CountingPopUp : public Base {
 public:
  int refreshes = 0;
  ui::UIButton* close = nullptr;
  void Refresh() override { ++refreshes; }

 protected:
  void Initialize_PopUp() override {
    close = &this->node().create_child("Close").template add_component<ui::UIButton>();
    close->set_size({200, 100});
    close->set_on_click([this] { this->Close(); });
  }
};

class TestPopUp : public CountingPopUp<PopUp> {};

class TestAlert : public CountingPopUp<AlertPopUp> {
 public:
  std::vector<AlertPopUpType> kinds;
  // Whether the popup still showed (an earlier alert not yet closed) at each SetString.
  std::vector<bool> shown_at_set;
  void SetString(AlertPopUpType type) override {
    kinds.push_back(type);
    shown_at_set.push_back(node().active_self());
  }
  void CloseSystemPopup() override { Close(); }
};

// A popup component on a new node under `parent`, hidden as the scene has it.
template <class T>
T& AddPopUp(engine::Node& parent, const char* name) {
  engine::Node& n = parent.create_child(name);
  n.set_active(false);
  return n.add_component<T>();
}

}  // namespace zintara::testing
