/*
 * Maps a pointer position to a value in a range and lays out the fill and handle to match. A press
 * or drag goes through SetFromPointer and SetNormalizedValue to SetValue, which clamps, stores and
 * notifies. OnLayout works the other way, from the value to the anchors.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"

namespace engine {

Slider::Slider(const Slider& o)
    : ComponentT(o),
      minValue(o.minValue),
      maxValue(o.maxValue),
      wholeNumbers(o.wholeNumbers),
      fillRect(o.fillRect),
      handleRect(o.handleRect),
      onValueChanged(o.onValueChanged),
      value_(o.value_) {}

float Slider::Clamp(float v) const {
  if (!std::isfinite(v)) v = minValue;
  // The limits may be given in reverse, but std::clamp needs them in order.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  // Rounding can leave the range, so the result is clamped to the whole numbers inside it: in 0.5
  // to 2.5, the value 0.5 rounds to 0 and is raised to 1. The std::max keeps the bounds ordered
  // when no whole number fits.
  if (wholeNumbers) v = std::clamp(std::nearbyint(v), std::ceil(lo), std::max(std::ceil(lo), std::floor(hi)));
  return v;
}

void Slider::SetValue(float v) {
  // Compares with the reported value, not the stored one: if 5 is stored and maxValue drops to 3,
  // SetValue(3) fires nothing.
  const float before = value();
  value_ = Clamp(v);
  if (value_ != before) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  // Also works for reversed limits: from 10 to 0, the value 8 gives -2 / -10 = 0.2.
  return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
  if (!std::isfinite(t)) return;
  SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

UiRect Slider::TrackRect() const {
  for (const Ref<RectTransform>* part : {&handleRect, &fillRect}) {
    if (RectTransform* rt = part->get()) {
      if (RectTransform* parent = rt->parentRectTransform()) return parent->screenRect();
    }
  }
  return screenRect();
}

void Slider::SetFromPointer(Vec2 position) {
  const UiRect track = TrackRect();
  if (track.width <= 0) return;
  // With a track at x 50 and 200 wide, grabbing a handle centred on 100 at 104 gives (104 - 4 -
  // 50) / 200 = 0.25, so the handle doesn't jump.
  SetNormalizedValue((position.x - grabOffset_ - track.x) / track.width);
}

void Slider::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (!IsInteractable()) return;
  dragging_ = true;
  dragPointer_ = e.pointerId;
  grabOffset_ = 0;
  if (RectTransform* handle = handleRect.get()) {
    const UiRect h = handle->screenRect();
    if (h.Contains(e.position)) grabOffset_ = e.position.x - h.center().x;
  }
  SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
  if (dragging_ && e.pointerId == dragPointer_ && IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnPointerUp(const PointerEventData& e) {
  Selectable::OnPointerUp(e);
  if (e.pointerId == dragPointer_) dragging_ = false;
}

void Slider::OnLayout() {
  Selectable::OnLayout();
  const float t = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    fill->anchorMin = {0, 0};
    fill->anchorMax = {t, 1};
    fill->anchoredPosition = {0, 0};
    fill->sizeDelta = {0, 0};
  }
  if (RectTransform* handle = handleRect.get()) {
    handle->anchorMin = {t, 0};
    handle->anchorMax = {t, 1};
    handle->pivot = {0.5f, 0.5f};
    handle->anchoredPosition = {0, 0};
    // Only the height is reset, so the handle keeps its designed width.
    handle->sizeDelta.y = 0;
  }
}

void Slider::RemapRefs(const CloneMap& map) {
  Selectable::RemapRefs(map);
  map.Remap(fillRect);
  map.Remap(handleRect);
  onValueChanged.RemapRefs(map);
}

void Slider::Describe(Json& out) const {
  Selectable::Describe(out);
  out["value"] = JsonFloat(value());
  out["min"] = JsonFloat(minValue);
  out["max"] = JsonFloat(maxValue);
}

}  // namespace engine
