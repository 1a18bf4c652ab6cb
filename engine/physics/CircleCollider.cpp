/*
 * Supplies one circle at the collider's offset; a new radius rebuilds the attached shapes.
 */
#include "engine/physics/CircleCollider.h"

#include "engine/physics/ShapeBuilder.h"

namespace engine {

void CircleCollider::SetRadius(float radius) {
  radius_ = radius;
  Rebuild();
}

void CircleCollider::AddShapes(ShapeBuilder& out) const {
  out.AddCircle(offset(), radius_);
}

}  // namespace engine
