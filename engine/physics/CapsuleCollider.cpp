/*
 * Turns size and direction into shapes in local units; the setters rebuild them if the collider is
 * attached.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/ShapeBuilder.h"

namespace engine {

void CapsuleCollider::SetSize(Vec2 size) {
  size_ = size;
  Rebuild();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
  direction_ = direction;
  Rebuild();
}

void CapsuleCollider::AddShapes(ShapeBuilder& out) const {
  const bool vertical = direction_ == CapsuleDirection::Vertical;
  const float along = std::fabs(vertical ? size_.y : size_.x);
  const float across = std::fabs(vertical ? size_.x : size_.y);
  const Vec2 c = offset();
  const float r = std::min(along, across) * 0.5f;
  // Never negative, since r is half the shorter extent. Vertical 0.5 × 1 gives r 0.25 and half
  // 0.25: circles 0.25 above and below the centre, a 0.5 × 0.5 box between. Vertical 1 × 0.5 gives
  // half 0, so one circle.
  const float half = along * 0.5f - r;  // half length of the straight part
  if (half <= 1e-5f) {
    out.AddCircle(c, r);
    return;
  }
  const Vec2 axis = vertical ? Vec2{0, 1} : Vec2{1, 0};
  out.AddCircle(c + axis * half, r);
  out.AddCircle(c - axis * half, r);
  out.AddBox(c, vertical ? Vec2{across, 2 * half} : Vec2{2 * half, across}, 0);
}

}  // namespace engine
