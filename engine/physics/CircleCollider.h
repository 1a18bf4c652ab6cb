#pragma once
// A circle collider. Under a non-uniform scale the radius follows the larger axis.
#include "engine/physics/Collider.h"

namespace engine {

class CircleCollider : public ComponentT<CircleCollider, Collider> {
 public:
  /// Local units (default 0.5).
  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  void AddShapes(ShapeBuilder& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
