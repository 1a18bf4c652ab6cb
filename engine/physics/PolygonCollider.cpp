/*
 * Passes the outline, shifted by the collider's offset, to the shape builder, and rebuilds
 * whenever the points are replaced.
 */
#include "engine/physics/PolygonCollider.h"

#include "engine/physics/ShapeBuilder.h"

namespace engine {

void PolygonCollider::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  Rebuild();
}

void PolygonCollider::AddShapes(ShapeBuilder& out) const {
  std::vector<Vec2> pts = points_;
  for (Vec2& p : pts) p += offset();
  out.AddPolygon(pts);
}

}  // namespace engine
