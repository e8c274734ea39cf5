/*
 * Fills the tutorial's pictures and captions that the page builders have collected in its lists.
 * Initialize writes the captions first, then places the fingers, paints every picture and scatters
 * the debris. The static helpers hold the arithmetic for positions and colours, and null entries
 * are passed over.
 */
#include "ui/popups/how_to_play_initializer.h"

#include <algorithm>
#include <cmath>

#include "game/color/color_set.h"
#include "ui/text/text_set.h"
#include "ui/toolkit/ui_label.h"
#include "ui/toolkit/ui_sprite.h"

namespace zintara {

using engine::Color;
using engine::Vec3;

Vec3 HowToPlay_Initializer::FingerPosition(int i, int count) {
  // Two fingers get t 0.5 and 1, so they stand at (128, -392.75) and (256, -171). A single finger
  // stays halfway and avoids a division by zero.
  float t = count > 1 ? 0.5f + 0.5f * static_cast<float>(i) / static_cast<float>(count - 1) : 0.5f;
  t = std::clamp(t, 0.0f, 1.0f);
  return kSwipeStart + (kSwipeEnd - kSwipeStart) * t;
}

Vec3 HowToPlay_Initializer::ExplodedPosition(Vec3 p) {
  Vec3 v = p - kBurstCentre;
  float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  // A piece on the centre itself has no direction to move in and stays put.
  if (len <= 0.00001f) return p;
  // Height counts double, so pieces fly further up than sideways. From 68 straight above the
  // centre the push is 27.2; from 68 beside it, 13.6.
  float d = std::sqrt(v.x * v.x + (2 * v.y) * (2 * v.y));
  return p + v * (1.0f / len) * (0.2f * d);
}

Color HowToPlay_Initializer::Phase4Color(int k) {
  // Number 1 gives 0, 4 gives 3/7 and 8 gives 1; numbers outside the range take the nearer end.
  const float t =
      static_cast<float>(std::clamp(k, 1, kPhase4Count) - 1) / static_cast<float>(kPhase4Count - 1);
  const Color& a = ColorSet::Color_Brick_Min();
  const Color& b = ColorSet::Color_Brick_Max();
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

void HowToPlay_Initializer::Initialize() {
  InitializeCaptions();
  InitializePictures();
}

void HowToPlay_Initializer::InitializeCaptions() {
  struct C {
    ui::UILabel* label;
    const std::string& text;
  };
  for (const C& c :
       {C{_label_Guide_1, TextSet::HowToPlay_1()}, C{_label_Guide_2, TextSet::HowToPlay_2()},
        C{_label_Guide_3, TextSet::HowToPlay_3()}, C{_label_Guide_4, TextSet::HowToPlay_4()},
        C{_label_Guide_5, TextSet::HowToPlay_5()}}) {
    if (!c.label) continue;
    c.label->set_color(ColorSet_Common::Color_TextOrange());
    // Texts must be in place before the sizes are read below, since the fitted size depends on
    // them.
    c.label->set_text(c.text);
  }
  // One size on every page: the size at which the longest caption fits.
  float size = 0;
  for (ui::UILabel* l :
       {_label_Guide_1, _label_Guide_2, _label_Guide_3, _label_Guide_4, _label_Guide_5})
    if (l) size = size > 0 ? std::min(size, l->effective_font_size()) : l->effective_font_size();
  // If the captions fit at 32, 28 and 30, all are set to 28.
  for (ui::UILabel* l :
       {_label_Guide_1, _label_Guide_2, _label_Guide_3, _label_Guide_4, _label_Guide_5})
    if (l && size > 0) l->set_font_size(size);
}

void HowToPlay_Initializer::InitializePictures() {
  const int fingers = static_cast<int>(_transform_GuideFinger_List.size());
  for (int i = 0; i < fingers; ++i)
    if (engine::Node* f = _transform_GuideFinger_List[i])
      f->set_local_position(FingerPosition(i, fingers));

  if (_texture_SwipeArrow) _texture_SwipeArrow->set_color(ColorSet::Color_Ball().with_alpha(0.5f));
  for (ui::UISprite* a : _texture_GuideArrow_List)
    if (a) a->set_color(ColorSet_Common::Color_TextGray());

  for (auto& b : _ball_List) b.Initialize();
  for (auto& t : _trail_List) t.Initialize();
  for (auto& p : _pickUp_List) p.Initialize();

  for (auto& b : _phase_1_brick_1_List) b.Initialize(ColorSet::Color_Brick_Min(), 1);
  for (auto& b : _phase_1_brick_2_List) b.Initialize(ColorSet::Color_Brick_Max(), 2);

  for (auto& e : _breakEffect_List) {
    e.Initialize(ColorSet::Color_Brick_Min());
    if (!e._texture_Model) continue;
    // The model's node carries the picture (its shadow is a child).
    engine::Node& n = e._texture_Model->node();
    // Starts from the current position, so it expects the pieces still on the grid laid at build
    // time; another run would push them out further.
    n.set_local_position(ExplodedPosition(n.local_position()));
  }

  for (int k = 1; k <= kPhase4Count; ++k)
    for (auto& b : _phase_4_brick_List[static_cast<std::size_t>(k - 1)])
      b.Initialize(Phase4Color(k), k);
}

}  // namespace zintara
