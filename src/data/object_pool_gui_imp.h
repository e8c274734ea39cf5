#pragma once
// The GUI's pool: text labels in the current font, 30 made at start.

#include "data/object_pool_gui.h"

namespace zintara {

class ObjectPool_GUI_Imp : public ObjectPool_GUI {
 public:
  static constexpr int kPrefillTextLabel = 30;

 protected:
  // Registers the text-label template (the font holder's current font, drawn
  // as it is: the normal style, no synthetic bold) and fills the pool, once.
  // Initialise the font holder first.
  void Initialize_Instance() override;

 private:
  bool filled_ = false;
};

}  // namespace zintara
