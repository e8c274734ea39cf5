#pragma once
// The score bar of the game: "RECORD : 257" over "SCORE : 45", the two
// numbers right-aligned in one column. A new record shows the score as the
// record, both in the record green.

#include "engine/node.h"

namespace zintara::ui {
class UILabel;
}

namespace zintara {

class GUI_Score : public engine::Component {
 public:
  void Initialize();
  // `delta` does not change the display.
  void UpdateScore(int score, int delta, bool isNewRecord);
  // Both values read 1 in the record colour until the first real score.
  void Reset();
  void MoveNext() {}

  ui::UILabel* _label_Record_Title = nullptr;
  ui::UILabel* _label_Record_Value = nullptr;
  ui::UILabel* _label_Score_Title = nullptr;
  ui::UILabel* _label_Score_Value = nullptr;

  // Builds the four labels under `parent` (the score bar's node) and wires them.
  static GUI_Score& Build(engine::Node& parent);
};

}  // namespace zintara
