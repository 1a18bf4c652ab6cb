#pragma once
// A capsule: a box with round ends, built from two circles and the box between them.
// `size` is the full extent; the round ends lie along `direction`. When the size is
// shorter along `direction` than across, the capsule is a circle of the shorter extent.
#include "engine/physics/Collider.h"

namespace engine {

enum class CapsuleDirection : uint8_t { Vertical, Horizontal };

class CapsuleCollider : public ComponentT<CapsuleCollider, Collider> {
 public:
  /// Full width and height, local units (default 0.5 × 1).
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);
  /// Default Vertical.
  CapsuleDirection direction() const { return direction_; }
  void SetDirection(CapsuleDirection direction);

 protected:
  void AddShapes(ShapeBuilder& out) const override;

 private:
  Vec2 size_{0.5f, 1};
  CapsuleDirection direction_ = CapsuleDirection::Vertical;
};

}  // namespace engine
