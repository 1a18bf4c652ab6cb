/*
 * Forwards pointer callbacks to the matching UiEvents and keeps in held_ the ids of the pointers
 * pressing the area. held_ is updated before onDown and onUp fire, so listeners read the new
 * pressCount().
 */
#include "engine/ui/PointerArea.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"

namespace engine {

PointerArea::PointerArea() {
  color = Color::Clear;
}

// held_ is left out, so the copy starts with a press count of 0.
PointerArea::PointerArea(const PointerArea& o)
    : ComponentT(o), onDown(o.onDown), onMove(o.onMove), onUp(o.onUp), onClick(o.onClick) {}

void PointerArea::OnPointerDown(const PointerEventData& e) {
  // An id is stored once even if its press is reported twice, because pressCount() is the size of
  // this list.
  if (std::find(held_.begin(), held_.end(), e.pointerId) == held_.end()) held_.push_back(e.pointerId);
  onDown.Invoke(e);
}

void PointerArea::OnPointerUp(const PointerEventData& e) {
  std::erase(held_, e.pointerId);
  onUp.Invoke(e);
}

void PointerArea::OnPointerMove(const PointerEventData& e) {
  onMove.Invoke(e);
}

void PointerArea::OnPointerClick(const PointerEventData& e) {
  onClick.Invoke(e);
}

void PointerArea::OnDisable() {
  held_.clear();
}

void PointerArea::Paint(UiPainter& painter) {
  // A fully transparent area adds nothing to the drawing.
  if (RectTransform* rt = rectTransform(); rt && drawColor().a > 0) painter.Rect(rt->rect(), drawColor());
}

void PointerArea::RemapRefs(const CloneMap& map) {
  onDown.RemapRefs(map);
  onMove.RemapRefs(map);
  onUp.RemapRefs(map);
  onClick.RemapRefs(map);
}

}  // namespace engine
