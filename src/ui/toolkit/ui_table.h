#pragma once
// Lays out the active children of its node in a grid of equal cells, in
// child order, row by row: `columns` per row (0 puts them all in one row),
// cells of `cell_size` with `padding` between them. The grid hangs from the
// node's origin: its top edge at y = 0 going down, and either its left edge
// at x = 0 or (centred) its middle. Each child's origin goes to the middle
// of its cell.
//
//   auto& table = entries.add_component<ui::UITable>();
//   table.set_columns(1);
//   table.set_cell_size({600, 200});
//   table.set_padding({0, 20});
//   table.Reposition();

#include "engine/node.h"

namespace zintara::ui {

class UITable : public engine::Component {
 public:
  int columns() const { return columns_; }
  void set_columns(int columns);
  engine::Vec2 cell_size() const { return cell_; }
  void set_cell_size(engine::Vec2 size);
  engine::Vec2 padding() const { return padding_; }
  void set_padding(engine::Vec2 padding);
  bool centred() const { return centred_; }
  void set_centred(bool centred) { centred_ = centred; }

  // Places the children now.
  void Reposition();
  // Width and height of the grid as last laid out.
  engine::Vec2 content_size() const { return content_; }

 private:
  int columns_ = 1;
  engine::Vec2 cell_{100, 100};
  engine::Vec2 padding_{};
  bool centred_ = true;
  engine::Vec2 content_{};
};

}  // namespace zintara::ui
