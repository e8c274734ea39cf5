#pragma once
// The tutorial: five illustrated pages over a fully opaque dim, "1 / 5"
// below them, a tap anywhere turns the page and the last tap closes it
// (the manager then marks the tutorial completed). Its pictures are
// coloured from the palette when the popups are set up.

#include <memory>

#include "ui/popups/how_to_play_initializer.h"
#include "ui/popups/phase_pop_up.h"

namespace zintara {

class HowToPlay : public PhasePopUp {
 public:
  static constexpr int kPageCount = 5;

  // Builds the tutorial's scene (pages, frame, title, page number, the
  // full-screen button) under the popup layer.
  static HowToPlay& Build(engine::Node& layer);

  ui::UILabel* _label_Title = nullptr;
  ui::UISprite* _texture_TopLine = nullptr;
  ui::UISprite* _texture_BottomLine = nullptr;
  ui::UISprite* _texture_LeftLine = nullptr;
  ui::UISprite* _texture_RightLine = nullptr;
  ui::UISprite* PageGround = nullptr;   // the field's colour behind the pictures
  ui::UISprite* CaptionBand = nullptr;  // frame-coloured, behind the captions
  HowToPlay_Initializer& initializer() { return _initializer; }

 protected:
  void Initialize_PhasePopUp() override;
  // Every opening: the pictures' ground follows the palette.
  void StartPhase() override;
  void EndPhase() override {}
  void SetUI() override {}

 private:
  HowToPlay_Initializer _initializer;
};

}  // namespace zintara
