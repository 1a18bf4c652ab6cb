/*
 * Draws the focus frame around its own screen rectangle, multiplying the thickness by the
 * painter's scale itself while that scale is set to 1, then restores it.
 */
#include "engine/ui/FocusFrame.h"

#include "engine/ui/FocusNavigator.h"
#include "engine/ui/UiPainter.h"

namespace engine {

FocusFrame::FocusFrame() {
  raycastTarget = false;
  color = Color{1.0f, 0.86f, 0.25f, 1};
}

void FocusFrame::Paint(UiPainter& painter) {
  const float scale = painter.scale();
  painter.SetScale(1);  // the rectangle is in reference pixels already
  FocusNavigator::PaintFrame(painter, screenRect(), thickness * scale, drawColor());
  painter.SetScale(scale);
}

}  // namespace engine
