/*
 * Turns one pointer's press and drag into a stick vector and draws the result. Press and drag
 * events go through Track, which stores the offset in input_; OnLayout and Paint read it back to
 * place the knob. The pointer that pressed owns the stick until Release, which its own lift or
 * OnDisable triggers.
 */
#include "engine/ui/VirtualJoystick.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/CloneMap.h"
#include "engine/ui/UiPainter.h"

namespace engine {

VirtualJoystick::VirtualJoystick() {
  color = Color{1, 1, 1, 0.25f};
}

// A designer field added to the class must be listed here too, or copies get its default.
VirtualJoystick::VirtualJoystick(const VirtualJoystick& o)
    : ComponentT(o),
      handleRange(o.handleRange),
      deadZone(o.deadZone),
      knobColor(o.knobColor),
      knobRadius(o.knobRadius),
      knob(o.knob) {}

float VirtualJoystick::RadiusPixels() const {
  // A 200 x 100 rectangle with handleRange 1 gives 50 pixels. The 0.01 floor keeps a zero or
  // negative handleRange from collapsing the radius.
  const UiRect r = screenRect();
  return std::min(r.width, r.height) * 0.5f * std::max(handleRange, 0.01f);
}

void VirtualJoystick::Track(Vec2 position) {
  const float radius = RadiusPixels();
  if (radius <= 0) return;
  Vec2 v = (position - screenRect().center()) * (1 / radius);
  v.y = -v.y;  // screen y grows down; the stick's vertical is up
  // With radius 50, a finger 100 pixels to the right gives length 2 and is scaled back to (1, 0).
  // The dead zone cuts without rescaling: with deadZone 0.2, an offset of 0.3 still reads 0.3.
  const float len = v.Length();
  if (len > 1) v = v * (1 / len);
  input_ = len < deadZone ? Vec2{} : v;
}

void VirtualJoystick::Release() {
  held_ = false;
  input_ = {};
}

void VirtualJoystick::OnPointerDown(const PointerEventData& e) {
  if (held_) return;  // another finger has it
  held_ = true;
  pointerId_ = e.pointerId;
  Track(e.position);
}

void VirtualJoystick::OnDrag(const PointerEventData& e) {
  if (held_ && e.pointerId == pointerId_) Track(e.position);
}

void VirtualJoystick::OnPointerUp(const PointerEventData& e) {
  if (held_ && e.pointerId == pointerId_) Release();
}

void VirtualJoystick::OnDisable() {
  Release();
}

void VirtualJoystick::OnLayout() {
  RectTransform* k = knob.get();
  RectTransform* own = rectTransform();
  if (!k || !own) return;
  const UiRect r = own->rect();
  const float radius = std::min(r.width, r.height) * 0.5f * std::max(handleRange, 0.01f);
  k->anchorMin = k->anchorMax = {0.5f, 0.5f};
  // input_ has y up, so its sign is turned back here, undoing the flip in Track.
  k->anchoredPosition = {input_.x * radius, -input_.y * radius};
}

void VirtualJoystick::Paint(UiPainter& painter) {
  RectTransform* own = rectTransform();
  if (!own) return;
  const UiRect r = own->rect();
  const float radius = std::min(r.width, r.height) * 0.5f;
  const Vec2 c = r.center();
  painter.Ring(c, radius * 0.92f, radius, drawColor());
  painter.Disc(c, radius * 0.92f, Color{drawColor().r, drawColor().g, drawColor().b, drawColor().a * 0.4f});
  const float travel = radius * std::max(handleRange, 0.01f);
  const Vec2 at{c.x + input_.x * travel, c.y - input_.y * travel};
  painter.Disc(at, radius * knobRadius, MultiplyColor(knobColor, tint()));
}

void VirtualJoystick::RemapRefs(const CloneMap& map) {
  map.Remap(knob);
}

void VirtualJoystick::Describe(Json& out) const {
  Graphic::Describe(out);
  out["horizontal"] = JsonFloat(input_.x);
  out["vertical"] = JsonFloat(input_.y);
}

}  // namespace engine
