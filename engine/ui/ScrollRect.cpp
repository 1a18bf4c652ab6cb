/*
 * Keeps a scroll offset in canvas units and turns it into the content's anchoredPosition.
 * Dragging, the wheel, gliding and direct calls each change offset_ through Clamp and then call
 * Apply, which moves the content. Dragging also measures a velocity, which Update uses up once the
 * drag has ended. OnLateLayout clamps and applies again, so the offset follows changes in size.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/CloneMap.h"
#include "engine/scene/Time.h"

namespace engine {

// Copied field by field so that offset, velocity and drag state keep their defaults. A new
// designer field must be added to this list, or copies will get its default.
ScrollRect::ScrollRect(const ScrollRect& o)
    : ComponentT(o),
      content(o.content),
      viewport(o.viewport),
      vertical(o.vertical),
      horizontal(o.horizontal),
      scrollSensitivity(o.scrollSensitivity),
      inertia(o.inertia),
      decelerationRate(o.decelerationRate) {}

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return rectTransform();
}

Vec2 ScrollRect::maxScrollOffset() const {
  RectTransform* c = content.get();
  RectTransform* v = viewRect();
  if (!c || !v) return {};
  const UiRect cr = c->rect(), vr = v->rect();
  // Content 900 high in a viewport 300 high can scroll by 600. An axis that is switched off gets
  // 0, so Clamp holds its offset at 0.
  return {horizontal ? std::max(0.0f, cr.width - vr.width) : 0.0f,
          vertical ? std::max(0.0f, cr.height - vr.height) : 0.0f};
}

Vec2 ScrollRect::Clamp(Vec2 o) const {
  const Vec2 m = maxScrollOffset();
  // std::clamp would let NaN through, and it would then reach the content's position. Infinity
  // also becomes 0 here, not the far end.
  if (!std::isfinite(o.x)) o.x = 0;
  if (!std::isfinite(o.y)) o.y = 0;
  return {std::clamp(o.x, 0.0f, m.x), std::clamp(o.y, 0.0f, m.y)};
}

void ScrollRect::Apply() {
  if (RectTransform* c = content.get()) {
    // The content's own position is its top-left in the viewport; the scroll moves it up and left.
    const UiRect parent = c->parentRect();
    const float pw = parent.width, ph = parent.height;
    // Solves RectTransform::Local for anchoredPosition. With the anchors at the parent's top,
    // pivot.y 0.5, height 900 and offset 200, ay is 0 and the result is -200 + 450 = 250, which
    // puts the content's top at 250 - 450 = -200.
    const float ax = c->anchorMin.x * pw + (c->anchorMax.x - c->anchorMin.x) * pw * c->pivot.x;
    const float ay = c->anchorMin.y * ph + (c->anchorMax.y - c->anchorMin.y) * ph * c->pivot.y;
    const UiRect r = c->rect();
    // anchoredPosition that puts the content's top-left at (parent origin − offset).
    c->anchoredPosition = {horizontal ? (-offset_.x + r.width * c->pivot.x) - ax : c->anchoredPosition.x,
                           vertical ? (-offset_.y + r.height * c->pivot.y) - ay : c->anchoredPosition.y};
  }
}

void ScrollRect::SetScrollOffset(Vec2 offset) {
  offset_ = Clamp(offset);
  velocity_ = {};
  Apply();
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
  dragging_ = true;
  dragPointer_ = e.pointerId;
  dragStartOffset_ = offset_;
  dragStartPointer_ = e.pressPosition;  // the content stays under the finger from the press on
  lastDragOffset_ = offset_;
  lastDragTime_ = Time::unscaledTime();
  velocity_ = {};
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  if (!dragging_ || e.pointerId != dragPointer_) return;
  RectTransform* v = viewRect();
  const float scale = v ? v->scaleFactor() : 1.0f;
  // Pointer positions are in pixels and offsets in canvas units: 30 pixels at scale 1.5 are 20
  // units. The movement is taken from the start of the drag, so clamping at an end adds up no
  // error.
  const Vec2 moved = (e.position - dragStartPointer_) * (1 / scale);
  offset_ = Clamp({horizontal ? dragStartOffset_.x - moved.x : offset_.x,
                   vertical ? dragStartOffset_.y - moved.y : offset_.y});
  // Speed from frame to frame (the events of one frame share a time).
  const double now = Time::unscaledTime();
  const float dt = static_cast<float>(now - lastDragTime_);
  // Events with the same time would divide by zero. Their movement isn't lost, because
  // lastDragOffset_ stays put until time has advanced.
  if (dt > 1e-4f) {
    const Vec2 step = (offset_ - lastDragOffset_) * (1 / dt);
    velocity_ = velocity_ * 0.5f + step * 0.5f;  // smooth the jitter of single events
    lastDragTime_ = now;
    lastDragOffset_ = offset_;
  }
  Apply();
}

void ScrollRect::OnEndDrag(const PointerEventData& e) {
  if (e.pointerId != dragPointer_) return;
  dragging_ = false;
  // A finger that rested before lifting leaves no speed.
  if (Time::unscaledTime() - lastDragTime_ > 0.1) velocity_ = {};
  if (!inertia) velocity_ = {};
}

void ScrollRect::OnScroll(const PointerEventData& e) {
  if (!std::isfinite(e.scrollDelta)) return;
  const float d = e.scrollDelta * scrollSensitivity;
  if (vertical) {
    // A positive delta scrolls towards the top: one notch at sensitivity 40 takes offset 100 to
    // 60. SetScrollOffset also clears the velocity, so the wheel ends a glide.
    SetScrollOffset({offset_.x, offset_.y - d});
  } else if (horizontal) {
    SetScrollOffset({offset_.x - d, offset_.y});
  }
}

void ScrollRect::Update() {
  if (dragging_ || (velocity_.x == 0 && velocity_.y == 0)) return;
  const float dt = Time::unscaledDeltaTime();
  if (dt <= 0) return;
  const Vec2 before = offset_;
  offset_ = Clamp(offset_ + velocity_ * dt);
  // Raising the rate to the power dt makes the slowdown independent of the frame rate: at 0.135, a
  // speed of 1000 falls to 135 after one second, however many frames that took.
  velocity_ = velocity_ * std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
  if (offset_.x == before.x) velocity_.x = 0;  // stopped by an end
  if (offset_.y == before.y) velocity_.y = 0;
  // The decay alone only approaches zero, so speeds below 1 unit per second are cut to rest.
  if (velocity_.Length() < 1) velocity_ = {};
  Apply();
}

void ScrollRect::OnLateLayout() {
  // The limits may have shrunk since the last call: at offset 600, content that drops from 900 to
  // 500 in a viewport of 300 is pulled back to 200.
  offset_ = Clamp(offset_);
  Apply();
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::RemapRefs(const CloneMap& map) {
  map.Remap(content);
  map.Remap(viewport);
}

void ScrollRect::Describe(Json& out) const {
  out["scrollOffset"] = Json::array({JsonFloat(offset_.x), JsonFloat(offset_.y)});
}

}  // namespace engine
