/*
 * Computes a grid from the number of active children and writes each child's local position.
 * Setters only store values; nothing moves until Reposition runs, so it has to be called after
 * children or settings change. The grid size it records is what a scroll view reads as its content
 * height.
 */
#include "ui/toolkit/ui_table.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <vector>

#include "ui/toolkit/value_checks.h"

namespace zintara::ui {

using engine::Vec2;

void UITable::set_columns(int columns) {
  if (columns < 0) {
    spdlog::warn("===== ui: table columns {} is negative; using one row", columns);
    columns = 0;
  }
  columns_ = columns;
}

void UITable::set_cell_size(Vec2 size) {
  cell_ = checks::non_negative(checks::finite(size, cell_, "table cell size"), "table cell size");
}

void UITable::set_padding(Vec2 padding) {
  padding_ = checks::non_negative(checks::finite(padding, {}, "table padding"), "table padding");
}

void UITable::Reposition() {
  std::vector<engine::Node*> cells;
  for (const auto& child : node().children())
    if (child->active_self()) cells.push_back(child.get());
  int n = static_cast<int>(cells.size());
  if (n == 0) {
    content_ = {};
    return;
  }
  // With fewer children than columns, only the used columns count, which keeps a centred short row
  // in the middle. The early return for no children keeps the divisor above 0.
  int cols = columns_ == 0 ? n : std::min(columns_, n);
  // Division rounded up: 7 children in 3 columns give 9 / 3 = 3 rows.
  int rows = (n + cols - 1) / cols;
  Vec2 step = cell_ + padding_;
  // Padding lies only between cells: 3 columns of 100 with padding 10 are 320 wide. Centred, the
  // left edge is -160 and the first cell's middle -110.
  content_ = {static_cast<float>(cols) * cell_.x + static_cast<float>(cols - 1) * padding_.x,
              static_cast<float>(rows) * cell_.y + static_cast<float>(rows - 1) * padding_.y};
  float left = centred_ ? -content_.x * 0.5f : 0.0f;
  for (int i = 0; i < n; ++i) {
    int col = i % cols, row = i / cols;
    Vec2 centre{left + static_cast<float>(col) * step.x + cell_.x * 0.5f,
                -(static_cast<float>(row) * step.y + cell_.y * 0.5f)};
    // The child's own z is kept, since it decides the drawing order.
    cells[i]->set_local_position(engine::Vec3{centre, cells[i]->local_position().z});
  }
}

}  // namespace zintara::ui
