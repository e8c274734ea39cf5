#pragma once
// Captions and pictures of the tutorial's pages, coloured and numbered from
// the palette of the moment the popups are set up: fingers along the swipe,
// the swipe and pointer arrows, balls, trails, pick-ups, the first page's
// bricks 1 and 2, the exploded debris and the fourth page's bricks 1 to 8
// from the weakest to the strongest brick colour.

#include <array>
#include <vector>

#include "engine/math.h"
#include "engine/node.h"
#include "ui/popups/how_to_play_pictures.h"

namespace zintara::ui {
class UILabel;
class UISprite;
}  // namespace zintara::ui

namespace zintara {

class HowToPlay_Initializer {
 public:
  // The swipe the fingers stand along, in the popup's interface units.
  static constexpr engine::Vec3 kSwipeStart{0, -614.5f, 0};
  static constexpr engine::Vec3 kSwipeEnd{256, -171, 0};
  // The debris burst's centre below a debris picture's origin.
  static constexpr engine::Vec3 kBurstCentre{0, -68, 0};
  static constexpr int kPhase4Count = 8;

  // Finger `i` of `count`: evenly along the second half of the swipe.
  static engine::Vec3 FingerPosition(int i, int count);
  // A debris picture at `p` pushed outward from the burst centre.
  static engine::Vec3 ExplodedPosition(engine::Vec3 p);
  // The fourth page's brick colour for number `k` (1 … 8).
  static engine::Color Phase4Color(int k);

  void Initialize();

  ui::UILabel* _label_Guide_1 = nullptr;
  ui::UILabel* _label_Guide_2 = nullptr;
  ui::UILabel* _label_Guide_3 = nullptr;
  ui::UILabel* _label_Guide_4 = nullptr;
  ui::UILabel* _label_Guide_5 = nullptr;
  std::vector<engine::Node*> _transform_GuideFinger_List;
  ui::UISprite* _texture_SwipeArrow = nullptr;
  std::vector<ui::UISprite*> _texture_GuideArrow_List;
  std::vector<HowToPlay_Ball> _ball_List;
  std::vector<HowToPlay_Trail> _trail_List;
  std::vector<HowToPlay_PickUp> _pickUp_List;
  std::vector<HowToPlay_Brick> _phase_1_brick_1_List;
  std::vector<HowToPlay_Brick> _phase_1_brick_2_List;
  std::vector<HowToPlay_BreakEffect> _breakEffect_List;
  // List k − 1 holds the bricks showing k.
  std::array<std::vector<HowToPlay_Brick>, kPhase4Count> _phase_4_brick_List;

 private:
  void InitializeCaptions();
  void InitializePictures();
};

}  // namespace zintara
