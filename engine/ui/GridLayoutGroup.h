#pragma once
// Children in a grid of equal cells, filled row by row from the top-left,
// each child sized to cellSize. The number of columns is as many as fit the
// width (Flexible, at least one), or fixed (FixedColumnCount), or follows from
// a fixed number of rows (FixedRowCount). The grid as a block is placed by
// childAlignment inside the padding.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public ComponentT<GridLayoutGroup, LayoutGroup> {
 public:
  enum class Constraint : unsigned char { Flexible, FixedColumnCount, FixedRowCount };

  Vec2 cellSize{100, 100};  // canvas units
  Vec2 spacing{0, 0};       // canvas units between cells, across and down
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;  // columns or rows for the fixed constraints (at least 1)

  /// Columns for `count` children in a group of inner width `innerWidth`.
  int Columns(int count, float innerWidth) const;

  Vec2 PreferredSize(float width = -1) const override;
  void OnLayout() override;
};

}  // namespace engine
