/*
 * Builds and drives two rows of labels, record above score, each a title and a number. Build
 * creates and wires the labels, Initialize gives them their titles and base colour, and
 * UpdateScore writes the numbers, then moves the score number so that both end at the same x. The
 * label pointers are the only state, and Initialize leaves the numbers' text as it is.
 */
#include "ui/gui/gui_score.h"

#include <string>

#include "data/user_data.h"
#include "game/color/color_set.h"
#include "ui/text/text_set.h"
#include "ui/toolkit/gui_blocks.h"
#include "ui/toolkit/ui_label.h"

namespace zintara {

namespace {
constexpr float kScoreBarSize = 32;
constexpr float kLineGap = 44;
// Titles end and record values begin here (the bar's centre line).
constexpr float kColumnX = 24;
}  // namespace

GUI_Score& GUI_Score::Build(engine::Node& parent) {
  engine::Node& n = parent.create_child("GUI_Score");
  auto& score = n.add_component<GUI_Score>();
  using engine::TextAlign;
  const engine::Color ink = ColorSet::Color_ButtonFrame();
  score._label_Record_Title = &gui::Label(n, "Record_Title", {kColumnX, kLineGap / 2, 0},
                                          kScoreBarSize, ink, TextAlign::Right);
  score._label_Record_Value = &gui::Label(n, "Record_Value", {kColumnX, kLineGap / 2, 0},
                                          kScoreBarSize, ink, TextAlign::Left);
  score._label_Score_Title = &gui::Label(n, "Score_Title", {kColumnX, -kLineGap / 2, 0},
                                         kScoreBarSize, ink, TextAlign::Right);
  // Right-aligned, unlike the record value: UpdateScore moves this label's x to the record's right
  // end.
  score._label_Score_Value = &gui::Label(n, "Score_Value", {kColumnX, -kLineGap / 2, 0},
                                         kScoreBarSize, ink, TextAlign::Right);
  for (ui::UILabel* l : {score._label_Record_Title, score._label_Score_Title})
    l->set_max_width(260);
  return score;
}

void GUI_Score::Initialize() {
  for (ui::UILabel* l :
       {_label_Record_Title, _label_Record_Value, _label_Score_Title, _label_Score_Value})
    if (l) l->set_color(ColorSet::Color_ButtonFrame());
  if (_label_Record_Title) _label_Record_Title->set_text(TextSet::Record_Title());
  if (_label_Score_Title) _label_Score_Title->set_text(TextSet::Score_Title());
}

void GUI_Score::UpdateScore(int score, int /*delta*/, bool isNewRecord) {
  if (!_label_Record_Value || !_label_Score_Value) return;
  engine::Color c =
      isNewRecord ? ColorSet_Common::Color_TextStrongGreen() : ColorSet::Color_ButtonFrame();
  // A new record shows the score passed in, so the display does not depend on the stored best
  // being updated first.
  _label_Record_Value->set_text(std::to_string(isNewRecord ? score : UserData::Score_Best()));
  _label_Record_Value->set_color(c);
  if (_label_Record_Title) _label_Record_Title->set_color(c);
  _label_Score_Value->set_text(std::to_string(score));
  engine::Vec3 record = _label_Record_Value->node().local_position();
  float y = _label_Score_Title ? _label_Score_Title->node().local_position().y : record.y;
  // Needs the record's text set first, because its width decides the place: a record 54 units wide
  // starting at x 24 puts the score's right end at 78.
  _label_Score_Value->node().set_local_position(
      engine::Vec3{record.x + _label_Record_Value->width(), y, record.z});
}

void GUI_Score::Reset() {
  // Passing true also keeps the stored best off the display.
  UpdateScore(1, 0, true);
}

}  // namespace zintara
