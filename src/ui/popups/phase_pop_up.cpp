/*
 * Steps a popup through its pages and closes it after the last. Initialize_PopUp wires the screen
 * button to Advance, Refresh widens the click thresholds on opening, and Advance restores them
 * before EndPhase and Close. Refresh does not rewind the pages; Reset does, so it has to run
 * between two openings.
 */
#include "ui/popups/phase_pop_up.h"

#include <spdlog/spdlog.h>

#include <string>

#include "game/color/color_set.h"
#include "ui/text/text_format.h"
#include "ui/toolkit/ui_button.h"
#include "ui/toolkit/ui_input.h"
#include "ui/toolkit/ui_label.h"
#include "ui/toolkit/ui_sprite.h"

namespace zintara {

void PhasePopUp::Initialize_PopUp() {
  Initialize_PhasePopUp();
  if (_texture_Frame) _texture_Frame->set_color(ColorSet::Color_ButtonFrame());
  if (_texture_Body) _texture_Body->set_color(ColorSet::Color_ButtonBase());
  if (_label_PhaseNumber) _label_PhaseNumber->set_color(ColorSet_Common::Color_TextGray());
  if (_button_ScreenTouch)
    _button_ScreenTouch->set_on_click([this] { Advance(); });
  else
    spdlog::warn("===== PhasePopUp: no screen button; its pages cannot advance");
}

void PhasePopUp::Refresh() {
  SetClickThresholds(kOpenClickThreshold);
  StartPhase();
}

void PhasePopUp::Reset() {
  _currentPhase = 0;
  Advance();
}

void PhasePopUp::Advance() {
  const int count = static_cast<int>(_phase_Image_List.size());
  // _currentPhase is the index of the next page and so also the number of the one on show: with 5
  // pages, the first call after a rewind shows index 0 and "1 / 5", the fifth shows "5 / 5", and
  // the sixth falls through to the close.
  if (_currentPhase < count) {
    for (int i = 0; i < count; ++i)
      if (_phase_Image_List[i]) _phase_Image_List[i]->set_active(i == _currentPhase);
    ++_currentPhase;
    if (_label_PhaseNumber)
      _label_PhaseNumber->set_text(Format("{0}{1}{2}", _currentPhase, " / ", count));
    return;
  }
  SetClickThresholds(kClickThreshold);
  EndPhase();
  Close();
}

void PhasePopUp::SetClickThresholds(float pixels) {
  if (!gui_input) return;
  gui_input->set_mouse_click_threshold(pixels);
  gui_input->set_touch_click_threshold(pixels);
}

}  // namespace zintara
