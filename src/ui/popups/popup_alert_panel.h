#pragma once
// The alert card inside the sign-in and backup popups: a panel in the
// palette's background colour with a title, a comment and an OK block. It
// swaps with the popup's main panel (PanelMotion) instead of queueing a
// separate alert popup, so the answer shows where the player pressed.

#include <string>

#include "engine/node.h"

namespace zintara::ui {
class UIButton;
class UILabel;
class UISprite;
}  // namespace zintara::ui

namespace zintara::popups {

struct Panel;

struct AlertPanel {
  engine::Node* panel = nullptr;
  ui::UISprite* background = nullptr;
  ui::UILabel* title = nullptr;
  ui::UILabel* comment = nullptr;
  ui::UIButton* ok = nullptr;
  ui::UILabel* okLabel = nullptr;
};

// The card, hidden, on a popup whose floor is `floorHeight` high.
AlertPanel BuildAlertPanel(engine::Node& popup, float floorHeight);
// The card and the popup's close cross (`panel`'s), kept in front of the
// card so the popup can be closed while an answer shows.
struct AlertCardAndClose {
  AlertPanel alert;
  ui::UIButton* close = nullptr;
};
AlertCardAndClose BuildAlertCardAndClose(engine::Node& popup, float floorHeight,
                                         const Panel& panel);
// Recolours the card with the palette and writes its texts.
void ShowAlertTexts(const AlertPanel& a, const std::string& title, const std::string& comment);

}  // namespace zintara::popups
