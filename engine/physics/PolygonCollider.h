#pragma once
// A polygon collider from a list of points (a simple polygon, either winding).
// Concave outlines are split into convex pieces; a piece with more corners than the
// simulation allows is split again. Degenerate outlines (fewer than three distinct
// points, no area) are logged and give no shape.
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class PolygonCollider : public ComponentT<PolygonCollider, Collider> {
 public:
  /// Outline in the object's local units (default: a unit square).
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);

 protected:
  void AddShapes(ShapeBuilder& out) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
