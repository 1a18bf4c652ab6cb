/*
 * Supplies a rectangle as one box shape; each setter stores its value and rebuilds, which does
 * nothing while the collider is detached.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/ShapeBuilder.h"

namespace engine {

void BoxCollider::SetSize(Vec2 size) {
  size_ = size;
  Rebuild();
}

void BoxCollider::SetAngle(float degrees) {
  angle_ = degrees;
  Rebuild();
}

void BoxCollider::AddShapes(ShapeBuilder& out) const {
  out.AddBox(offset(), size_, angle_);
}

}  // namespace engine
