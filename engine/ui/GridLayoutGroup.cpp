/*
 * Places children row by row in cells of one fixed size, with the block aligned inside the
 * padding. Columns settles the column count for both PreferredSize and OnLayout, and the row count
 * follows from it. The two repeat the same grid arithmetic, so a change to one must be made in the
 * other or the measured size will not match the layout.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

int GridLayoutGroup::Columns(int count, float innerWidth) const {
  const int fixed = std::max(1, constraintCount);
  switch (constraint) {
    case Constraint::FixedColumnCount:
      return fixed;
    case Constraint::FixedRowCount:
      // Rounds up, so 7 children in 3 fixed rows take (7 + 2) / 3 = 3 columns.
      return std::max(1, (count + fixed - 1) / fixed);
    case Constraint::Flexible:
      break;
  }
  const float step = cellSize.x + spacing.x;
  // Cells that do not advance would divide by zero or less, so all children go in one row.
  if (step <= 0) return std::max(1, count);
  // n columns have n - 1 gaps, so one spacing is added to the width: 320 with cells of 100 and
  // gaps of 10 gives 330 / 110 = 3. The 0.001 keeps a rounding error from losing a column that
  // just fits.
  return std::max(1, static_cast<int>(std::floor((innerWidth + spacing.x + 0.001f) / step)));
}

Vec2 GridLayoutGroup::PreferredSize(float width) const {
  RectTransform* own = rectTransform();
  const float w = width > 0 ? width : (own ? own->rect().width : 0);
  const int n = static_cast<int>(LayoutChildren().size());
  const int cols = Columns(n, w - padding.left - padding.right);
  // With no children this still counts one column, so the preferred width is one cell plus padding
  // while the grid height is 0.
  const int usedCols = std::min(cols, std::max(n, 1));
  const int rows = n == 0 ? 0 : (n + cols - 1) / cols;
  const float gridW = float(usedCols) * cellSize.x + float(std::max(usedCols - 1, 0)) * spacing.x;
  const float gridH = float(rows) * cellSize.y + float(std::max(rows - 1, 0)) * spacing.y;
  return {gridW + padding.left + padding.right, gridH + padding.top + padding.bottom};
}

void GridLayoutGroup::OnLayout() {
  RectTransform* own = rectTransform();
  if (!own) return;
  const std::vector<RectTransform*> children = LayoutChildren();
  if (children.empty()) return;
  const UiRect r = own->rect();
  const float innerW = r.width - padding.left - padding.right;
  const float innerH = r.height - padding.top - padding.bottom;
  const int n = static_cast<int>(children.size());
  const int cols = Columns(n, innerW);
  // Two children in a grid of five columns are aligned as a block two cells wide.
  const int usedCols = std::min(cols, n);
  const int rows = (n + cols - 1) / cols;
  const float gridW = float(usedCols) * cellSize.x + float(usedCols - 1) * spacing.x;
  const float gridH = float(rows) * cellSize.y + float(rows - 1) * spacing.y;
  const Vec2 f = AnchorFraction(childAlignment);
  // The spare width is shared out by the fraction: 40 spare at 0.5 starts the grid 20 past the
  // left padding. A grid wider than the space gives a negative share and sticks out.
  const float x0 = padding.left + (innerW - gridW) * f.x;
  const float y0 = padding.top + (innerH - gridH) * f.y;
  for (int i = 0; i < n; ++i) {
    const int col = i % cols, row = i / cols;
    SetChildRect(children[size_t(i)], x0 + float(col) * (cellSize.x + spacing.x),
                 y0 + float(row) * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
  }
}

}  // namespace engine
