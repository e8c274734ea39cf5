// The GUI's scene: what the engine's scene file held for the GUI root. A
// menu layer (top bar with the drawer, the mode buttons in the bottom
// corners, the score bar), the title page, the game-over screen and the
// popup layer, nearest last.

#include <algorithm>

#include "game/color/color_set.h"
#include "game/input/calculator.h"
#include "game/input/camera_letter_box.h"
#include "ui/gui/director_game_over.h"
#include "ui/gui/director_title.h"
#include "ui/gui/gui_controller.h"
#include "ui/gui/gui_score.h"
#include "ui/gui/menu_button.h"
#include "ui/gui/menu_button_flexible.h"
#include "ui/gui/menu_button_modes.h"
#include "ui/popups/pop_up_controller_imp.h"
#include "ui/toolkit/gui_blocks.h"
#include "ui/toolkit/ui_anchor.h"
#include "ui/toolkit/ui_button.h"
#include "ui/toolkit/ui_label.h"
#include "ui/toolkit/ui_panel.h"
#include "ui/toolkit/ui_root.h"
#include "ui/toolkit/ui_sprite.h"

namespace zintara {

namespace {

using engine::Node;
using engine::Vec2;
using engine::Vec3;

// Depths: larger is farther. The game-over dim lies behind the menu layer.
constexpr float kMenuZ = 0;
constexpr float kTitleZ = 2;
constexpr float kGameOverZ = 3;
constexpr float kPopUpZ = -20;

// The top bar and the bottom controls stand in the middle of the bands the
// play field leaves above and below it (the field is as wide as the canvas
// and centred on it), never nearer an edge than this: 16 units plus half a
// menu block and its shadow.
constexpr float kEdgeReach = 84;
constexpr float kCornerX = 276;
constexpr float kMoreGamesTitleX = 150;

constexpr Vec2 kFloor{92, 92};
constexpr float kFloorRadius = 22;
constexpr float kBackdropPad = 7;  // with the rim: the design's 112 wide backdrop
constexpr float kBackdropRadius = 30;
constexpr float kIconSize = 48;
constexpr float kBadge = 68;
constexpr float kBadgeRadius = 18;

float BandMiddle(const ui::UIRoot& root) {
  const Vec2 c = root.canvas_size();
  return std::max(kEdgeReach, (c.y - c.x) / 4);
}

Node& Anchored(Node& parent, const char* name, ui::AnchorSide side, Vec2 offset, float z = 0) {
  Node& n = parent.create_child(name);
  n.set_local_position(Vec3{0, 0, z});
  auto& a = n.add_component<ui::UIAnchor>();
  a.set_side(side);
  a.set_offset(offset);
  return n;
}

struct MenuParts {
  gui::Block block;
  ui::UISprite* icon = nullptr;
};

// Every icon button has one look: a raised block on its backdrop, a
// frame-coloured badge on the floor and the icon cut out of it in the
// backdrop's colour (the buttons colour it as their backdrop changes).
MenuParts MenuBlock(Node& parent, const char* name, Vec3 pos, ui::Icon icon,
                    engine::Color face = ColorSet::Color_ButtonBase()) {
  MenuParts p;
  p.block = gui::RaisedBlock(parent, name, pos, kFloor, kFloorRadius, face);
  gui::AddBackdrop(p.block, kBackdropPad, kBackdropRadius);
  Node& floor = p.block.floor->node();
  gui::Sprite(floor, "Badge", {0, 0, -0.03f}, ui::SpriteShape::RoundedRect, {kBadge, kBadge},
              ColorSet::Color_ButtonFrame(), kBadgeRadius);
  p.icon = &gui::IconSprite(floor, "Icon", {0, 0, -0.05f}, icon, kIconSize, engine::Color::white());
  return p;
}

template <class T>
T& RaisedMenuButton(Node& parent, const char* name, Vec3 pos, ui::Icon icon) {
  MenuParts p = MenuBlock(parent, name, pos, icon);
  auto& m = p.block.node->add_component<T>();
  m._button = p.block.button;
  m._texture_Wall = p.block.wall;
  m._texture_Floor = p.block.floor;
  m.BG = p.block.bg;
  m._texture_Icon = p.icon;
  return m;
}

MenuButton_Login& LoginButton(Node& parent, Vec3 pos) {
  MenuParts p = MenuBlock(parent, "Login", pos, ui::Icon::Login);
  auto& m = p.block.node->add_component<MenuButton_Login>();
  m._button = p.block.button;
  m.BG = p.block.bg;
  m.Sprite_Icon = p.icon;
  return m;
}

// A mode button: the same block, the idle icon on the badge and the active
// look (a face filled with the mode's colour and a white icon) over it.
template <class T>
T& ModeButton(Node& parent, const char* name, ui::Icon icon, engine::Color activeColor) {
  MenuParts p = MenuBlock(parent, name, {0, 0, 0}, icon);
  gui::Block& b = p.block;
  auto& m = b.node->add_component<T>();
  m._button = b.button;
  m.BG = b.bg;
  m.Sprite_Icon = p.icon;
  Node& active = b.floor->node().create_child("Active");
  active.set_local_position(Vec3{0, 0, -0.04f});
  gui::Sprite(active, "Face", {0, 0, 0}, ui::SpriteShape::RoundedRect, kFloor, activeColor,
              kFloorRadius);
  gui::IconSprite(active, "Icon", {0, 0, -0.01f}, icon, kIconSize, engine::Color::white());
  m.Sprite_Active = &active;
  m.Label_TurnCount =
      &gui::Label(*b.node, "TurnCount", {0, -74, 0}, 28, ColorSet::Color_ButtonFrame());
  if constexpr (requires { m._texture_Floor; }) {
    m._texture_Wall = b.wall;
    m._texture_Floor = b.floor;
  }
  return m;
}

}  // namespace

GUIController_Imp& GUIController_Imp::Build(ui::UIRoot& root) {
  Node& gui = root.node().create_child("GUI");
  auto& c = gui.add_component<GUIController_Imp>();
  c._uiRoot = &root;

  // Menu layer.
  Node& menu = gui.create_child("Menu");
  menu.set_local_position(Vec3{0, 0, kMenuZ});
  root.set_letter_box(Calculator::kWideScreenRatio, CameraLetterBox::kStripRatio);
  Node& top = Anchored(menu, "TopBar", ui::AnchorSide::Top, {});
  top.get_component<ui::UIAnchor>()->set_offset_rule([](const ui::UIRoot& r) {
    return Vec2{0, -BandMiddle(r)};
  });
  c._topBar = &top;
  c._settingSlot = &top.create_child("SettingSlot");
  c._settingSlot->set_local_position(Vec3{kCornerX, 0, 0});
  c._moreGamesTitleSlot = &top.create_child("MoreGamesSlot");
  c._moreGamesTitleSlot->set_local_position(Vec3{kMoreGamesTitleX, 0, 0});

  c._pause = &RaisedMenuButton<MenuButton_Pause>(top, "Pause", {-kCornerX, 0, 0}, ui::Icon::Pause);
  c.Login = &LoginButton(top, {-kCornerX, 0, 0});
  c._score = &GUI_Score::Build(top);
  c._smartShop =
      &RaisedMenuButton<MenuButton_SmartShop>(top, "SmartShop", {-150, 0, 0}, ui::Icon::Share);

  // The drawer: its button in the corner, the clipped column below it with
  // a tray behind the buttons.
  MenuParts drawer = MenuBlock(top, "Flexible", {kCornerX, 0, 0}, ui::Icon::Drawer);
  auto& flexible = drawer.block.node->add_component<MenuButton_Flexible>();
  flexible._button = drawer.block.button;
  flexible.BG = drawer.block.bg;
  flexible._texture_Floor = drawer.block.floor;
  flexible.Sprite_Icon = drawer.icon;
  c.Flexible = &flexible;
  Node& column = top.create_child("Panel_Flexible");
  column.set_local_position(Vec3{kCornerX, -80, 0.5f});
  c._flexiblePanel = &column.add_component<ui::UIPanel>();
  flexible.Panel_Flexible = c._flexiblePanel;
  // A tray behind the column, clipped along with it.
  flexible.Tray = &gui::Sprite(column, "Tray", {0, -320, 1.5f}, ui::SpriteShape::RoundedRect,
                               {124, 636}, engine::Color::white(), 34);
  gui::SetShadow(*flexible.Tray);
  c._howToPlay =
      &RaisedMenuButton<MenuButton_HowToPlay>(column, "HowToPlay", {}, ui::Icon::QuestionMark);
  c._setting = &RaisedMenuButton<MenuButton_Setting>(column, "Setting", {}, ui::Icon::Gear);
  c._leaderboard =
      &RaisedMenuButton<MenuButton_Leaderboard>(column, "Leaderboard", {}, ui::Icon::Leaderboard);
  c.MoreGames =
      &RaisedMenuButton<MenuButton_MoreGames>(column, "MoreGames", {}, ui::Icon::MoreGames);
  flexible.LayoutIcons();

  // Mode buttons in the bottom corners.
  Node& modes = menu.create_child("ModeButtons");
  c._modeButtons = &modes;
  // On the top bar's margins, whatever the canvas's width.
  Node& left = Anchored(modes, "Speed", ui::AnchorSide::Bottom, {});
  left.get_component<ui::UIAnchor>()->set_offset_rule([](const ui::UIRoot& r) {
    return Vec2{-kCornerX, BandMiddle(r)};
  });
  Node& right = Anchored(modes, "Power", ui::AnchorSide::Bottom, {});
  right.get_component<ui::UIAnchor>()->set_offset_rule([](const ui::UIRoot& r) {
    return Vec2{kCornerX, BandMiddle(r)};
  });
  c._multiple = &ModeButton<MenuButton_Multiple>(left, "MenuButton_Multiple", ui::Icon::Speed,
                                                 ColorSet::Color_Ball());
  c.PowerMode = &ModeButton<MenuButton_PowerMode>(right, "MenuButton_PowerMode", ui::Icon::Power,
                                                  ColorSet::Color_PowerBall());

  // Screens.
  Node& title = gui.create_child("TitleLayer");
  title.set_local_position(Vec3{0, 0, kTitleZ});
  c._title = &Director_Title::Build(title);
  Node& over = gui.create_child("GameOverLayer");
  over.set_local_position(Vec3{0, 0, kGameOverZ});
  c._gameOver = &Director_GameOver::Build(over);

  // Popups.
  Node& popups = gui.create_child("PopUps");
  popups.set_local_position(Vec3{0, 0, kPopUpZ});
  auto& manager = popups.add_component<PopUpController_Imp>();
  manager._alphaScreen = &PopUpController::BuildDim(popups, "AlphaScreen", 1);
  manager._webViewDim = &PopUpController::BuildDim(popups, "WebViewDim", 2);
  c._popUp = &manager;

  root.apply_anchors();
  return c;
}

}  // namespace zintara
