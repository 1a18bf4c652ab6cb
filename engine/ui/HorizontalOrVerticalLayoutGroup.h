#pragma once
// Children in a row (HorizontalLayoutGroup) or a column (VerticalLayoutGroup),
// in sibling order, `spacing` apart, inside the padding.
//
// Along each axis a child keeps its own size unless the group controls that
// size (childControlWidth / childControlHeight), in which case it gets its
// preferred size (LayoutGroup.h). childForceExpand… shares the room left
// along the row (or column) out between the children's cells, and across it
// makes controlled children as wide (or high) as the group. Children smaller
// than their cell, and the whole block when there is room left, are placed by
// childAlignment.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;  // canvas units between neighbours
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  Vec2 PreferredSize(float width = -1) const override;
  void OnLayout() override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
  HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

 private:
  struct Cell {
    RectTransform* rt;
    Vec2 size;  // the child's size
  };
  std::vector<Cell> Measure(float crossInner) const;
  bool vertical_;
};

}  // namespace engine
