#pragma once
// A rectangle collider.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public ComponentT<BoxCollider, Collider> {
 public:
  /// Width and height in the object's local units (default 1 × 1).
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);
  /// Turn of the box about its centre, degrees (default 0).
  float angle() const { return angle_; }
  void SetAngle(float degrees);

 protected:
  void AddShapes(ShapeBuilder& out) const override;

 private:
  Vec2 size_{1, 1};
  float angle_ = 0;
};

}  // namespace engine
