#include "ui/toolkit/ui_advancing.h"

#include "engine/node.h"
#include "ui/toolkit/ui_root.h"

namespace zintara::ui {

UIAdvancing::~UIAdvancing() {
  if (root_) root_->leave_advancing(*this);
}

void UIAdvancing::sync_advancing(engine::Component& self) {
  self_ = &self;
  UIRoot* root = nullptr;
  if (self.node().active_in_hierarchy())
    for (const engine::Node* n = &self.node(); n && !root; n = n->parent())
      root = n->get_component<UIRoot>();  // only on a change, never per frame
  if (root_ && root_ != root) root_->leave_advancing(*this);
  if (root) root->join_advancing(*this);  // also re-sorts after a move inside it
}

}  // namespace zintara::ui
