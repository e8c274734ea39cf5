/*
 * Puts a popup on the shared wall-and-floor panel and keeps the two sprites it gets from
 * BuildPanel, which Refresh and PaintWall then colour; both do nothing while those are null.
 */
#include "ui/popups/panel_pop_up.h"

#include "game/color/color_set.h"
#include "ui/popups/pop_up_look.h"
#include "ui/toolkit/ui_sprite.h"

namespace zintara {

void PanelPopUp::Refresh() {
  if (_texture_Floor) _texture_Floor->set_color(ColorSet::Color_PopupBackGround());
}

void PanelPopUp::BuildPanel(float height) {
  const popups::Panel panel = popups::BuildPanel(node(), height);
  _texture_Wall = panel.wall;
  _texture_Floor = panel.floor;
}

void PanelPopUp::PaintWall() {
  if (_texture_Wall) _texture_Wall->set_color(ColorSet::Color_ButtonFrame());
}

}  // namespace zintara
