/*
 * Writes the preferred size into sizeDelta, width before height, because the height is measured at
 * the width just set.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::OnLayout() {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  const bool fitW = horizontalFit == FitMode::PreferredSize, fitH = verticalFit == FitMode::PreferredSize;
  if (!fitW && !fitH) return;
  const UiRect parent = rt->parentRect();
  if (fitW) {
    const float w = LayoutGroup::PreferredSizeOf(rt).x;
    // sizeDelta is added to the anchor span: a preferred width of 300 with anchors 0 to 1 in a
    // parent 200 wide gives 100.
    rt->sizeDelta.x = w - (rt->anchorMax.x - rt->anchorMin.x) * parent.width;
  }
  if (fitH) {
    const float h = LayoutGroup::PreferredSizeOf(rt, rt->rect().width).y;
    rt->sizeDelta.y = h - (rt->anchorMax.y - rt->anchorMin.y) * parent.height;
  }
}

}  // namespace engine
