// The title page's scene: the wordmark, the play and skip blocks, the three
// round buttons with their captions and the backup button.

#include <string>

#include "data/font_holder.h"
#include "game/color/color_set.h"
#include "ui/gui/director_title.h"
#include "ui/toolkit/gui_blocks.h"
#include "ui/toolkit/ui_anchor.h"
#include "ui/toolkit/ui_button.h"
#include "ui/toolkit/ui_label.h"
#include "ui/toolkit/ui_sprite.h"

namespace zintara {

namespace {

using engine::Vec2;
using engine::Vec3;

// Offsets from the page's centre, with positive y upwards.
constexpr float kWordmarkY = 250;
constexpr float kPlayY = 70;
constexpr float kSkipY = -66;
constexpr float kRoundY = -214;
// Distance between neighbouring round buttons, which sit at -220, 0 and 220. It has to stay above
// the 200-wide press area set in Build, or neighbouring areas would overlap.
constexpr float kRoundX = 220;
constexpr float kBackupY = -470;

// ZINTARA in seven brick tiles, shaded from the weakest brick to the strongest.
void BuildWordmark(engine::Node& parent) {
  engine::Node& mark = parent.create_child("Wordmark");
  mark.set_local_position(Vec3{0, kWordmarkY, 0});
  const char* letters[] = {"Z", "I", "N", "T", "A", "R", "A"};
  constexpr float tile = 80, gap = 8;
  for (int i = 0; i < 7; ++i) {
    // Counting from the middle tile centres the word: the step is 80 + 8 = 88, so tile 0 sits at
    // -264, tile 3 at 0 and tile 6 at 264.
    float x = (i - 3) * (tile + gap);
    // Every other tile sits a little higher, as bricks of a staggered line.
    float y = (i % 2) ? 10.0f : -10.0f;
    // Dividing by 6, the last index, makes the first tile exactly the minimum colour and the last
    // exactly the maximum; the middle one is at 0.5.
    engine::Color c = engine::Color::lerp(ColorSet::Color_Brick_Min(), ColorSet::Color_Brick_Max(),
                                          static_cast<float>(i) / 6.0f);
    auto& brick = gui::Sprite(mark, letters[i], {x, y, 0.1f}, ui::SpriteShape::RoundedRect,
                              {tile, 96}, c, 12);
    gui::SetShadow(brick);
    auto& l = gui::Label(brick.node(), "Letter", {0, -2, -0.05f}, 64, engine::Color::white());
    // Set explicitly so that the wordmark keeps the logo font instead of following the current
    // language's font.
    l.set_font(FontHolder::GetFont_Logo());
    l.set_text(letters[i]);
  }
  // A ball on its way up to the line, with a short trail.
  for (int i = 0; i < 3; ++i) {
    // Diameters run 26, 20, 14 as the balls climb to the right.
    float d = 26.0f - 6.0f * static_cast<float>(i);
    auto& ball = gui::Sprite(mark, "Ball", {-250.0f + 34.0f * i, -96.0f + 24.0f * i, 0},
                             ui::SpriteShape::Circle, {d, d}, ColorSet::Color_Ball(), 0);
    // Gives 0.4, 0.7 and 1.0: the topmost one is opaque and is the ball itself, the two below it
    // are the fading trail.
    ball.set_alpha(1.0f - 0.3f * static_cast<float>(2 - i));
  }
  // Shares its centre with the dot below, so the two have to be moved together.
  auto& ring = gui::Sprite(mark, "PickUp", {250, -86, 0}, ui::SpriteShape::Ring, {44, 44},
                           ColorSet::Color_PickUp());
  ring.set_ring_thickness(6);
  gui::Sprite(mark, "PickUpDot", {250, -86, -0.01f}, ui::SpriteShape::Circle, {22, 22},
              ColorSet::Color_PickUp());
}

}  // namespace

// Creates the nodes and stores their pointers in the page's fields. Texts, click handlers and the
// palette's colours come from Initialize, which must run afterwards.
Director_Title& Director_Title::Build(engine::Node& parent) {
  engine::Node& n = parent.create_child("Director_Title");
  n.add_component<ui::UIAnchor>().set_side(ui::AnchorSide::Center);
  auto& t = n.add_component<Director_Title>();
  BuildWordmark(n);

  const engine::Color orange = ColorSet_Common::Color_TextOrange();
  // Of the block's parts, the button takes the presses, the floor is the face that gets
  // recoloured, and the wall carries the shadow.
  gui::Block play = gui::RaisedBlock(n, "Play", {0, kPlayY, 0}, {440, 128}, 30, orange);
  gui::SetShadow(*play.wall);
  t._button_Play = play.button;
  t._texture_Play = play.floor;
  t._label_Play =
      &gui::Label(play.floor->node(), "Label_Play", {0, 0, -0.05f}, 56, engine::Color::white());
  // Leaves 30 units on either side of the 440-wide block for long translations.
  t._label_Play->set_max_width(380);

  gui::Block skip = gui::RaisedBlock(n, "PlaySkip", {0, kSkipY, 0}, {440, 100}, 26, orange);
  gui::SetShadow(*skip.wall);
  t._button_PlaySkip = skip.button;
  t._texture_PlaySkip = skip.floor;
  // Not kept in a field, so the white given here is final. The label beside it is shifted 20 to
  // the right and limited to 300 to make room.
  gui::IconSprite(skip.floor->node(), "Icon_Skip", {-150, 0, -0.05f}, ui::Icon::Speed, 44,
                  engine::Color::white());
  t._label_PlaySkip = &gui::Label(skip.floor->node(), "Label_PlaySkip", {20, 0, -0.05f}, 40,
                                  engine::Color::white());
  t._label_PlaySkip->set_max_width(300);

  // Points at the page's own fields, so one loop can build the three buttons and store each widget
  // where Initialize looks for it.
  struct Round {
    const char* name;
    float x;
    ui::Icon icon;
    ui::UIButton** button;
    ui::UISprite** face;
    ui::UISprite** glyph;
    ui::UILabel** label;
  };
  const Round rounds[] = {
      {"Rating", -kRoundX, ui::Icon::Star, &t._button_Rating, &t._texture_Rating,
       &t._texture_Rating_Icon, &t._label_Rating},
      {"Share", 0, ui::Icon::Share, &t._button_Share, &t._texture_Share, &t._texture_Share_Icon,
       &t._label_Share},
      {"Ranking", kRoundX, ui::Icon::Trophy, &t._button_Ranking, &t._texture_Ranking,
       &t._texture_Ranking_Icon, &t._label_Ranking},
  };
  for (const Round& r : rounds) {
    // A corner radius of 56 is half of 112, which rounds the square into a circle. The orange face
    // is provisional: SetDarkMode gives each button its own colour.
    gui::Block b = gui::RaisedBlock(n, r.name, {r.x, kRoundY, 0}, {112, 112}, 56, orange);
    b.floor->set_shape(ui::SpriteShape::Circle);
    gui::SetShadow(*b.wall);
    *r.button = b.button;
    *r.face = b.floor;
    *r.glyph = &gui::IconSprite(b.floor->node(), "Icon", {0, 0, -0.05f}, r.icon, 60,
                                engine::Color::white());
    *r.label = &gui::Label(*b.node, "Caption", {0, -96, 0}, 28, engine::Color::white());
    (*r.label)->set_max_width(200);
    // Enlarges the press area beyond the 112-unit face. At 220 units apart, areas 200 wide still
    // leave 20 between neighbours.
    b.button->set_size({200, 150});
  }

  gui::Block backup =
      gui::RaisedBlock(n, "BackUp", {0, kBackupY, 0}, {440, 88}, 24, engine::Color::white());
  gui::SetShadow(*backup.wall);
  t._button_BackUp = backup.button;
  // The navy disc gives the white icon contrast on the white block. It isn't stored either, so it
  // looks the same in both palettes.
  auto& disc =
      gui::Sprite(backup.floor->node(), "IconDisc", {-170, 0, -0.03f}, ui::SpriteShape::Circle,
                  {60, 60}, ColorSet_Common::Color_TextStrongNavy());
  t._icon_BackUp = &gui::IconSprite(disc.node(), "Icon", {0, 0, -0.02f}, ui::Icon::CloudUpload, 40,
                                    engine::Color::white());
  t._label_BackUp = &gui::Label(backup.floor->node(), "Label_BackUp", {30, 0, -0.05f}, 32,
                                engine::Color::white());
  t._label_BackUp->set_max_width(320);
  // Starts hidden; Director_Title::MoveNext shows it once both backup hooks answer true.
  backup.node->set_active(false);
  return t;
}

}  // namespace zintara
