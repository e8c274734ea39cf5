/*
 * Builds the tutorial's scene in code and colours it in a later step. Build creates the frame and
 * five inactive pages, and each page builder files its sprites and labels into the lists of
 * HowToPlay_Initializer. Initialize_PhasePopUp then hides the inherited frame, sets the title and
 * line colours and runs that initializer, which paints the listed pictures. StartPhase repaints
 * only the ground behind the pages. A picture left out of the lists keeps the colour it was built
 * with.
 */
#include "ui/popups/how_to_play.h"

#include <cmath>
#include <string>

#include "data/user_data.h"
#include "game/color/color_set.h"
#include "ui/popups/pop_up_look.h"
#include "ui/text/text_set.h"
#include "ui/toolkit/gui_blocks.h"
#include "ui/toolkit/ui_button.h"
#include "ui/toolkit/ui_label.h"
#include "ui/toolkit/ui_root.h"
#include "ui/toolkit/ui_sprite.h"

namespace zintara {

namespace {

using engine::Node;
using engine::Vec2;
using engine::Vec3;

// The frame spans x from -330 to 330 and y from 470 down to -560, so it is 1030 high and its
// middle lies at y -45.
constexpr float kFrameHalfWidth = 330;
constexpr float kFrameTop = 470, kFrameBottom = -560;
// The captions sit on a band across the top of the frame.
constexpr float kCaptionY = 392, kBandHeight = 144;
constexpr float kLine = 6;
constexpr Vec2 kBrick{116, 76};
constexpr float kBall = 36;
// A smaller z is nearer the viewer, so the positive 0.05 puts a shadow behind the model it hangs
// under.
constexpr Vec3 kShadow{gui::kShadowOffset.x, gui::kShadowOffset.y, 0.05f};

// Palette colours are set by the initializer; shapes are built plain white.
ui::UISprite& Shape(Node& parent, const char* name, Vec3 at, ui::SpriteShape shape, Vec2 size,
                    float radius = 0) {
  return gui::Sprite(parent, name, at, shape, size, engine::Color::white(), radius);
}

// The struct only points at its sprites, so the copies pushed into a list still address the same
// picture.
HowToPlay_Ball Ball(Node& page, Vec2 at) {
  HowToPlay_Ball b;
  b._texture_Model = &Shape(page, "Ball", {at, -0.2f}, ui::SpriteShape::Circle, {kBall, kBall});
  // As a child of the model, the shadow follows it when it moves and needs only the fixed offset.
  b._texture_Shadow =
      &Shape(b._texture_Model->node(), "Shadow", kShadow, ui::SpriteShape::Circle, {kBall, kBall});
  return b;
}

// A straight streak from `from` to `to`.
ui::UISprite& Streak(Node& page, const char* name, Vec2 from, Vec2 to, float width, float z) {
  // The sprite is a horizontal bar as long as the distance, centred on the midpoint and then
  // turned. From (170, 110) to (170, -20) gives length 130, centre (170, 45) and -90 degrees.
  Vec2 d = to - from;
  float len = std::sqrt(d.x * d.x + d.y * d.y);
  auto& s = Shape(page, name, {(from + to) * 0.5f, z}, ui::SpriteShape::RoundedRect, {len, width},
                  width / 2);
  // atan2 gives radians while the node takes degrees.
  s.node().set_local_rotation(std::atan2(d.y, d.x) * 180.0f / 3.14159265f);
  return s;
}

HowToPlay_Trail Trail(Node& page, Vec2 from, Vec2 to) {
  HowToPlay_Trail t;
  t._texture_Trail = &Streak(page, "Trail", from, to, kBall * 0.7f, -0.1f);
  // The shadow inherits the streak's place and rotation from its parent, so it only has to repeat
  // the size. The radius, 0.35 of the ball, is half the 0.7 width, which keeps the ends round.
  t._texture_Shadow = &Shape(t._texture_Trail->node(), "Shadow", kShadow,
                             ui::SpriteShape::RoundedRect, t._texture_Trail->size(), kBall * 0.35f);
  return t;
}

HowToPlay_PickUp PickUp(Node& page, Vec2 at) {
  HowToPlay_PickUp p;
  // Model, ring and both shadows are siblings under one plain node, so moving that node moves the
  // whole pick-up.
  Node& n = page.create_child("PickUp");
  n.set_local_position(Vec3{at, -0.2f});
  p._texture_Model = &Shape(n, "Model", {0, 0, 0}, ui::SpriteShape::Circle, {34, 34});
  p._texture_Outer = &Shape(n, "Outer", {0, 0, 0}, ui::SpriteShape::Ring, {64, 64});
  p._texture_Outer->set_ring_thickness(6);
  p._texture_Shadow = &Shape(n, "Shadow", kShadow, ui::SpriteShape::Circle, {34, 34});
  p._texture_Shadow_Outer = &Shape(n, "Shadow_Outer", kShadow, ui::SpriteShape::Ring, {64, 64});
  p._texture_Shadow_Outer->set_ring_thickness(6);
  return p;
}

HowToPlay_Brick Brick(Node& page, Vec2 at, Vec2 size = kBrick) {
  HowToPlay_Brick b;
  b._texture_Model = &Shape(page, "Brick", {at, -0.2f}, ui::SpriteShape::RoundedRect, size, 8);
  b._texture_Shadow =
      &Shape(b._texture_Model->node(), "Shadow", kShadow, ui::SpriteShape::RoundedRect, size, 8);
  // Text height follows the brick: 0.6 of 76 is 45.6 on a normal brick, 0.6 of 62 is 37.2 on the
  // fourth page.
  b._label_Number = &gui::Label(b._texture_Model->node(), "Number", {0, 0, -0.05f}, size.y * 0.6f,
                                engine::Color::white());
  // A soft dark copy under the number keeps it legible on the palest bricks.
  auto& under = gui::Label(b._texture_Model->node(), "NumberShadow", {2, -3, -0.04f}, size.y * 0.6f,
                           ColorSet::Color_ButtonFrame().with_alpha(0.45f));
  b._label_Number_Shadow = &under;
  return b;
}

// Shaft and head strokes all go into the list so that the initializer gives them one colour. The
// two ends must differ, since the direction is divided by the length.
ui::UISprite& Arrow(Node& page, Vec2 from, Vec2 to, std::vector<ui::UISprite*>& list) {
  auto& s = Streak(page, "GuideArrow", from, to, 10, -0.1f);
  list.push_back(&s);
  // The head: two short strokes back from the tip.
  Vec2 d = to - from;
  float len = std::sqrt(d.x * d.x + d.y * d.y);
  Vec2 u = d * (1.0f / len);
  for (float side : {1.0f, -1.0f}) {
    // Turns the unit direction by 45 degrees to either side. For the arrow from (-80, 190) to (80,
    // 190), the strokes run from the tip to about (56, 166) and (56, 214).
    Vec2 back{u.x * 0.7071f - side * u.y * 0.7071f, side * u.x * 0.7071f + u.y * 0.7071f};
    list.push_back(&Streak(page, "GuideArrowHead", to, to - back * 34, 10, -0.1f));
  }
  return s;
}

ui::UILabel& Caption(Node& page) {
  auto& l = gui::Label(page, "Caption", {0, kCaptionY, -0.2f}, 32, engine::Color::white());
  // Leaves 25 units free on each side of the frame, a width of 610.
  l.set_max_width(2 * kFrameHalfWidth - 50);
  return l;
}

// Nodes are named from 1, so index 0 becomes Phase_1. Pages start inactive, and Build itself turns
// none of them on.
Node& Page(Node& n, int i) {
  Node& p = n.create_child("Phase_" + std::to_string(i + 1));
  p.set_active(false);
  return p;
}

void BuildPage1(Node& p, HowToPlay_Initializer& in) {
  in._label_Guide_1 = &Caption(p);
  for (int c = 0; c < 5; ++c) {
    // Columns stand 120 apart and a brick is 116 wide, leaving gaps of 4. Odd columns go to the
    // list numbered 2, even ones to the list numbered 1, so the row reads 1 2 1 2 1.
    Vec2 at{-240.0f + 120.0f * static_cast<float>(c), 230};
    (c % 2 ? in._phase_1_brick_2_List : in._phase_1_brick_1_List).push_back(Brick(p, at));
  }
  // The swipe, its fingers and the ball it sends.
  Node& swipe = p.create_child("Swipe");
  // The swipe constants are relative to this node. With its offset the streak runs from (-128,
  // -504.5) to (128, -61) on the page, inside the frame.
  swipe.set_local_position(Vec3{-128, 110, -0.1f});
  const Vec2 a = HowToPlay_Initializer::kSwipeStart.xy(), b = HowToPlay_Initializer::kSwipeEnd.xy();
  in._texture_SwipeArrow = &Streak(swipe, "SwipeArrow", a, b, 20, 0);
  for (int i = 0; i < 2; ++i) {
    Node& f = swipe.create_child("GuideFinger");
    gui::Sprite(f, "Touch", {0, 0, -0.1f}, ui::SpriteShape::Ring, {72, 72},
                ColorSet::Color_ButtonFrame().with_alpha(0.6f))
        .set_ring_thickness(6);
    gui::Sprite(f, "Tip", {0, 0, -0.1f}, ui::SpriteShape::Circle, {30, 30},
                ColorSet::Color_ButtonFrame().with_alpha(0.6f));
    // Both fingers are still at the node's origin here; InitializePictures spreads them along the
    // swipe.
    in._transform_GuideFinger_List.push_back(&f);
  }
  in._ball_List.push_back(Ball(p, {-128, -440}));
  in._trail_List.push_back(Trail(p, {-128, -440}, {40, 150}));
  in._ball_List.push_back(Ball(p, {40, 150}));
}

void BuildPage2(Node& p, HowToPlay_Initializer& in) {
  in._label_Guide_2 = &Caption(p);
  // The left brick shows 2 and the right one 1, with an arrow between them, because of the lists
  // they are put in. The lists are shared with the other pages.
  in._phase_1_brick_2_List.push_back(Brick(p, {-170, 190}));
  in._ball_List.push_back(Ball(p, {-170, 100}));
  in._trail_List.push_back(Trail(p, {-250, -60}, {-170, 100}));
  Arrow(p, {-80, 190}, {80, 190}, in._texture_GuideArrow_List);
  in._phase_1_brick_1_List.push_back(Brick(p, {170, 190}));
  Arrow(p, {170, 110}, {170, -20}, in._texture_GuideArrow_List);
  // The brick at 0 bursts into debris.
  Node& burst = p.create_child("BreakEffect");
  burst.set_local_position(Vec3{170, -160, -0.1f});
  const int cols = 6, rows = 4;
  // Cuts one brick into 24 pieces of about 19.3 by 19, drawn at 0.8 of that size so gaps show
  // between them.
  const Vec2 piece{kBrick.x / cols, kBrick.y / rows};
  for (int i = 0; i < cols; ++i)
    for (int j = 0; j < rows; ++j) {
      // Centre of cell (i, j), counted from the brick's top left corner: the first piece sits at
      // about (-48.3, 28.5). This is the unbroken grid; the initializer pushes the pieces apart
      // from it.
      Vec2 at{-kBrick.x / 2 + piece.x * (static_cast<float>(i) + 0.5f),
              kBrick.y / 2 - piece.y * (static_cast<float>(j) + 0.5f)};
      HowToPlay_BreakEffect e;
      e._texture_Model = &Shape(burst, "Piece", {at, 0}, ui::SpriteShape::Rect, piece * 0.8f);
      e._texture_Shadow =
          &Shape(e._texture_Model->node(), "Shadow", kShadow, ui::SpriteShape::Rect, piece * 0.8f);
      in._breakEffect_List.push_back(e);
    }
}

void BuildPage3(Node& p, HowToPlay_Initializer& in) {
  in._label_Guide_3 = &Caption(p);
  in._pickUp_List.push_back(PickUp(p, {-150, 150}));
  in._ball_List.push_back(Ball(p, {-150, -300}));
  in._trail_List.push_back(Trail(p, {-150, -300}, {-150, 110}));
  Arrow(p, {-60, -40}, {60, -40}, in._texture_GuideArrow_List);
  // Two balls at x 130 and 180, with the "+1" centred above them at 155.
  for (int i = 0; i < 2; ++i) in._ball_List.push_back(Ball(p, {130.0f + 50.0f * i, -300}));
  auto& plus = gui::Label(p, "Plus", {155, -200, -0.2f}, 44, ColorSet::Color_PickUp());
  plus.set_text("+1");
}

void BuildPage4(Node& p, HowToPlay_Initializer& in) {
  in._label_Guide_4 = &Caption(p);
  const Vec2 size{104, 62};
  // Rows are 72 apart for bricks 62 high. Number 1 is at y 262 and number 8 at -242, whose lower
  // edge of -273 stays above the red line at -300.
  for (int k = 1; k <= HowToPlay_Initializer::kPhase4Count; ++k)
    in._phase_4_brick_List[static_cast<std::size_t>(k - 1)].push_back(
        Brick(p, {0, 262.0f - 72.0f * static_cast<float>(k - 1)}, size));
  gui::Sprite(p, "BottomLine", {0, -300, -0.1f}, ui::SpriteShape::Rect,
              {2 * kFrameHalfWidth - 60, 6}, ColorSet_Common::Color_TextRed());
  in._ball_List.push_back(Ball(p, {0, -400}));
}

void BuildPage5(Node& p, HowToPlay_Initializer& in) {
  in._label_Guide_5 = &Caption(p);
  gui::IconSprite(p, "Trophy", {0, 20, -0.2f}, ui::Icon::Trophy, 260,
                  ColorSet_Common::Color_TextOrange());
  in._ball_List.push_back(Ball(p, {-180, -260}));
  in._ball_List.push_back(Ball(p, {180, -260}));
  in._pickUp_List.push_back(PickUp(p, {0, -300}));
  in._phase_1_brick_2_List.push_back(Brick(p, {-200, 200}));
  in._phase_1_brick_1_List.push_back(Brick(p, {200, 200}));
}

}  // namespace

// Order matters at the end: pages are made before anything can colour them, and WireAnchors
// receives the popup once its parts are in place.
HowToPlay& HowToPlay::Build(Node& layer) {
  Node& n = popups::PopUpNode(layer, "HowToPlay");
  auto& h = n.add_component<HowToPlay>();
  // The page popup's own frame and body; the tutorial hides them.
  h._texture_Frame = &gui::Sprite(n, "Frame", {0, 0, 0.3f}, ui::SpriteShape::RoundedRect,
                                  {680, 1100}, engine::Color::white(), 40);
  h._texture_Body = &gui::Sprite(n, "Body", {0, 0, 0.2f}, ui::SpriteShape::RoundedRect, {660, 1080},
                                 engine::Color::white(), 36);
  h._label_Title = &gui::Label(n, "Label_Title", {0, 540, -0.1f}, 64, engine::Color::white());
  const float midY = (kFrameTop + kFrameBottom) / 2, height = kFrameTop - kFrameBottom;
  h._texture_TopLine = &Shape(n, "TopLine", {0, kFrameTop, 0}, ui::SpriteShape::Rect,
                              {2 * kFrameHalfWidth + kLine, kLine});
  h._texture_BottomLine = &Shape(n, "BottomLine", {0, kFrameBottom, 0}, ui::SpriteShape::Rect,
                                 {2 * kFrameHalfWidth + kLine, kLine});
  h._texture_LeftLine =
      &Shape(n, "LeftLine", {-kFrameHalfWidth, midY, 0}, ui::SpriteShape::Rect, {kLine, height});
  h._texture_RightLine =
      &Shape(n, "RightLine", {kFrameHalfWidth, midY, 0}, ui::SpriteShape::Rect, {kLine, height});
  h._label_PhaseNumber = &gui::Label(n, "Label_PhaseNumber", {0, kFrameBottom - 40, -0.1f}, 36,
                                     engine::Color::white());
  // Ground and band have a larger z than the popup's Frame and Body, so they would be covered if
  // those two stayed active.
  h.PageGround = &Shape(n, "PageGround", {0, midY, 0.5f}, ui::SpriteShape::Rect,
                        {2 * kFrameHalfWidth, height});
  h.CaptionBand = &Shape(n, "CaptionBand", {0, kFrameTop - kBandHeight / 2, 0.4f},
                         ui::SpriteShape::Rect, {2 * kFrameHalfWidth, kBandHeight});

  void (*pages[])(Node&, HowToPlay_Initializer&) = {BuildPage1, BuildPage2, BuildPage3, BuildPage4,
                                                    BuildPage5};
  // kPageCount must not exceed the entries of `pages`, and the order of the builders is the order
  // of the pages in _phase_Image_List.
  for (int i = 0; i < kPageCount; ++i) {
    Node& page = Page(n, i);
    pages[i](page, h._initializer);
    h._phase_Image_List.push_back(&page);
  }

  // A touch anywhere turns the page.
  Node& touch = n.create_child("Button_ScreenTouch");
  touch.set_local_position(Vec3{0, 0, -1});
  h._button_ScreenTouch = &touch.add_component<ui::UIButton>();
  // Far larger than the frame and at z -1, in front of the pictures, so touches outside the frame
  // count as well.
  h._button_ScreenTouch->set_size({4000, 4000});
  h._button_ScreenTouch->set_click_sound(false);

  // Climbs from the layer to the nearest ancestor holding a UIRoot and takes its input. Without
  // such an ancestor gui_input is left as it was.
  for (Node* p = &layer; p; p = p->parent())
    if (auto* root = p->get_component<ui::UIRoot>()) {
      h.gui_input = &root->input();
      break;
    }
  popups::WireAnchors(h);
  return h;
}

void HowToPlay::Initialize_PhasePopUp() {
  if (_texture_Frame) _texture_Frame->node().set_active(false);
  if (_texture_Body) _texture_Body->node().set_active(false);
  if (_label_Title) {
    _label_Title->set_color(ColorSet_Common::Color_TextBlack());
    _label_Title->set_text(TextSet::HowToPlay_Title());
  }
  for (ui::UISprite* l :
       {_texture_TopLine, _texture_BottomLine, _texture_LeftLine, _texture_RightLine})
    if (l) l->set_color(ColorSet_Common::Color_TextBlack());
  if (CaptionBand) CaptionBand->set_color(ColorSet_Common::Color_TextBlack());
  // Captions and pictures are coloured here, not in StartPhase, so reopening the tutorial does not
  // repaint them.
  _initializer.Initialize();
  // Gives the ground its colour at set-up already, before the first opening.
  StartPhase();
}

// Reads the dark mode setting afresh, so a switch made since the last opening shows in the ground.
void HowToPlay::StartPhase() {
  if (!PageGround) return;
  // Light: the field's own grey. Dark: deeper than the dark field, so the
  // grey pointer arrows and the pale bricks both stand out (3:1 and more).
  PageGround->set_color(
      UserData::OnDarkMode()
          ? engine::Color::lerp(ColorSet::Color_ButtonFrame(), ColorSet::Color_DarkMode(), 0.3f)
          : ColorSet::Color_Background());
}

}  // namespace zintara
