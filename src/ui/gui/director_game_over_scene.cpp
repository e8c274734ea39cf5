// The game-over screen's scene: a dim over the field, the title and the
// scores, the new-record badge, and the buttons below in two groups.

#include "game/color/color_set.h"
#include "ui/gui/director_game_over.h"
#include "ui/toolkit/gui_blocks.h"
#include "ui/toolkit/tween.h"
#include "ui/toolkit/ui_anchor.h"
#include "ui/toolkit/ui_button.h"
#include "ui/toolkit/ui_label.h"
#include "ui/toolkit/ui_panel.h"
#include "ui/toolkit/ui_sprite.h"

namespace zintara {

namespace {

using engine::Vec2;
using engine::Vec3;

// Heights relative to the screen's centre, positive upwards, since the content hangs under a
// centred anchor.
constexpr float kTitleY = 350;
constexpr float kFinalY = 236;
constexpr float kEarnedY = 178;
constexpr float kNewRecordY = 96;
constexpr float kShareY = -10;
constexpr float kRestartY = -150;
// Shared by the skip and the backup button. The presentation moves backup to -410 while skip is on
// show, using the 130 between this and `kRestartY`.
constexpr float kSkipY = -280;

// Overshoots to 1.1 and settles at 1, as things pop in.
float PopCurve(float t) {
  // Outside 0 to 1 the cubic leaves its range quickly: t = 2 would give 6.4.
  t = engine::clamp01(t);
  constexpr float s = 2.2f;
  float u = t - 1;
  // Gives 0 at t = 0, since 1 + (-3.2 + 2.2) = 0, and 1 at t = 1. The curve itself peaks near 1.15
  // at about t = 0.54; on the badge's range from 0.4 to 1 that is 0.4 + 0.6 * 1.15, about 1.09.
  return 1 + u * u * ((s + 1) * u + s);
}

// An orange block whose parts fade together (a panel on its node).
gui::Block FadingBlock(engine::Node& parent, const char* name, Vec3 pos, Vec2 size, float radius) {
  gui::Block b =
      gui::RaisedBlock(parent, name, pos, size, radius, ColorSet_Common::Color_TextOrange());
  gui::SetShadow(*b.wall);
  // `Fade` in the director looks for this panel on the button's node; without it the block would
  // appear at full strength.
  b.node->add_component<ui::UIPanel>();
  return b;
}

}  // namespace

// Only makes the nodes and fills the widget pointers. Texts, final colours and click handlers come
// from `Initialize`, which must run before `Direct`.
Director_GameOver& Director_GameOver::Build(engine::Node& parent) {
  engine::Node& n = parent.create_child("Director_GameOver");
  auto& g = n.add_component<Director_GameOver>();

  // The dim lies behind the screen's content (farther) and takes touches.
  engine::Node& dim = n.create_child("Screen");
  dim.set_local_position(Vec3{0, 0, 4});
  g._texture_Screen = &dim.add_component<ui::UISprite>();
  g._texture_Screen->set_shape(ui::SpriteShape::Rect);
  // Has no click handler; it is there to catch touches that would otherwise reach what lies behind
  // the screen.
  dim.add_component<ui::UIButton>();
  auto& stretch = dim.add_component<ui::UIAnchor>();
  stretch.set_side(ui::AnchorSide::Stretch);
  stretch.set_stretch_margin({8, 8});

  engine::Node& body = n.create_child("Body");
  body.add_component<ui::UIAnchor>().set_side(ui::AnchorSide::Center);
  // A starting colour only: `SetDarkMode` sets the labels again and gives the badge its own
  // colour.
  const engine::Color ink = ColorSet::Color_ButtonFrame();
  const engine::Color white = engine::Color::white();

  g._label_Title = &gui::Label(body, "Title", {0, kTitleY, 0}, 72, ink);
  g._label_Title->set_max_width(600);
  g._label_FinalScore = &gui::Label(body, "FinalScore", {0, kFinalY, 0}, 44, ink);
  g._label_FinalScore->set_max_width(600);
  g._label_RankingScore = &gui::Label(body, "RankingScore", {0, kEarnedY, 0}, 30, ink);
  g._label_RankingScore->set_max_width(600);
  g._label_IsNewRecord = &gui::Label(body, "IsNewRecord", {0, kNewRecordY, 0}, 48, ink);
  g._label_IsNewRecord->set_max_width(600);
  // Only prepared here; `Thread_Direct` rewinds and plays it when there is a new record. Its 0.45
  // s fit within the 0.5 s reveal of the badge.
  auto& pop = g._label_IsNewRecord->node().add_component<ui::TweenScale>();
  pop.set_from({0.4f, 0.4f, 1});
  pop.set_to({1, 1, 1});
  pop.set_duration(0.45f);
  pop.set_curve(PopCurve);
  g._tweener_IsNewRecord = &pop;

  // Taking positions as block centres, this pair spans -308 to -12 and 12 to 308, which leaves a
  // gap of 24 in the middle.
  gui::Block share = FadingBlock(body, "ShareScore", {-160, kShareY, 0}, {296, 92}, 24);
  g._button_ShareScore = share.button;
  // The face, not the wall, is kept, because `Initialize` recolours it.
  g._texture_ShareScore_BG = share.floor;
  // Icon and label hang under the face and sit slightly nearer than it (smaller z), so they are
  // drawn on top and move with it.
  gui::IconSprite(share.floor->node(), "Icon", {-110, 0, -0.05f}, ui::Icon::Share, 44, white);
  g._label_ShareScore = &gui::Label(share.floor->node(), "Label", {24, 0, -0.05f}, 32, white);
  g._label_ShareScore->set_max_width(200);

  gui::Block board = FadingBlock(body, "Leaderboard", {160, kShareY, 0}, {296, 92}, 24);
  g._button_Leaderboard = board.button;
  g._texture_Leaderboard = board.floor;
  gui::IconSprite(board.floor->node(), "Icon", {-110, 0, -0.05f}, ui::Icon::Trophy, 44, white);
  g._label_Leaderboard = &gui::Label(board.floor->node(), "Label", {24, 0, -0.05f}, 36, white);
  g._label_Leaderboard->set_max_width(200);

  // Home and restart reach from -205 to 205 together, the same width as the 410 of the skip and
  // backup buttons below.
  gui::Block home = FadingBlock(body, "BackToHome", {-110, kRestartY, 0}, {190, 116}, 28);
  g._button_BackToHome = home.button;
  g._texture_BackToHome = home.floor;
  g._texture_Icon_Home =
      &gui::IconSprite(home.floor->node(), "Icon", {0, 0, -0.05f}, ui::Icon::Home, 68, white);
  // Lies exactly where the icon is, so only one of the two may be active; `Initialize` hides the
  // label.
  g._label_BackToHome = &gui::Label(home.floor->node(), "Label", {0, 0, -0.05f}, 36, white);

  gui::Block restart = FadingBlock(body, "Restart", {110, kRestartY, 0}, {190, 116}, 28);
  g._button_Restart = restart.button;
  g._texture_Restart = restart.floor;
  g._texture_Icon_Restart =
      &gui::IconSprite(restart.floor->node(), "Icon", {0, 0, -0.05f}, ui::Icon::Restart, 68, white);
  g._label_Restart = &gui::Label(restart.floor->node(), "Label", {0, 0, -0.05f}, 36, white);

  gui::Block skip = FadingBlock(body, "RestartSkip", {0, kSkipY, 0}, {410, 96}, 26);
  g._button_RestartSkip = skip.button;
  g._texture_RestartSkip = skip.floor;
  gui::IconSprite(skip.floor->node(), "Icon", {-140, 0, -0.05f}, ui::Icon::Speed, 44, white);
  g._label_RestartSkip = &gui::Label(skip.floor->node(), "Label", {20, 0, -0.05f}, 40, white);
  g._label_RestartSkip->set_max_width(280);

  // Built on the same spot as skip. `Thread_Direct` either leaves it there and hides skip, or
  // moves it below.
  gui::Block backup = FadingBlock(body, "Backup", {0, kSkipY, 0}, {410, 88}, 24);
  g._button_Backup = backup.button;
  g._texture_Backup = backup.floor;
  gui::IconSprite(backup.floor->node(), "Icon", {-150, 0, -0.05f}, ui::Icon::CloudUpload, 44,
                  white);
  g._label_Backup = &gui::Label(backup.floor->node(), "Label", {24, 10, -0.05f}, 30, white);
  g._label_Backup->set_max_width(300);
  // Left without text here; `MoveNext` fills it every frame from the stored backup time.
  g._label_Backup_UpdateTime =
      &gui::Label(backup.floor->node(), "UpdateTime", {24, -22, -0.05f}, 20, white);
  // Stays hidden until `MoveNext` finds the backup feature and the database ready.
  backup.node->set_active(false);
  return g;
}

}  // namespace zintara
