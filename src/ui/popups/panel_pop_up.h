#pragma once
// A popup on the common panel: a frame-coloured wall under a floor that
// follows the palette's popup background on every opening.

#include "ui/popups/pop_up.h"

namespace zintara::ui {
class UISprite;
}

namespace zintara {

class PanelPopUp : public PopUp {
 public:
  // Recolours the floor: dark mode may have changed since the last opening.
  void Refresh() override;

  ui::UISprite* _texture_Wall = nullptr;
  ui::UISprite* _texture_Floor = nullptr;

 protected:
  // The panel of `height` (floor size) centred on the popup's node.
  void BuildPanel(float height);
  void PaintWall();
};

}  // namespace zintara
