#pragma once
// The placement of a GameObject: local position, rotation about the view axis
// (degrees, counter-clockwise) and scale, relative to the parent object.
// World values are computed through the parent chain on demand and cached until
// something on the chain changes. A change marks the subtree below it stale, down
// to the first part already stale (whatever lies below a stale transform is stale
// too, since a refresh always refreshes the chain above first), so writing the
// poses of a whole limb chain costs one pass, not one pass per limb.
#include <cstdint>

#include "engine/scene/Vec3.h"

namespace engine {

class GameObject;

/// 2D affine map: p' = [a c; b d] p + (tx, ty).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2 operator*(const Affine2& o) const;
  Affine2 Inverse() const;
};

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  GameObject* gameObject() const { return owner_; }
  Transform* parent() const;

  // Local values, relative to the parent.
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  float localRotation() const { return localRotation_; }  // degrees
  void SetLocalRotation(float degrees);
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);
  /// Both at once, with one invalidation of the subtree (physics writes poses this way).
  void SetLocalPositionAndRotation(Vec3 p, float degrees);

  // World values.
  Vec3 position() const;
  void SetPosition(Vec3 p);
  void SetPosition(Vec2 p) { SetPosition(Vec3{p.x, p.y, position().z}); }
  float rotation() const;  // degrees
  void SetRotation(float degrees);
  /// Product of the scales up the chain (exact without rotated non-uniform parents).
  Vec3 lossyScale() const;

  /// World matrix (local → world). Cached.
  const Affine2& localToWorld() const;
  Vec2 TransformPoint(Vec2 local) const { return localToWorld().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return localToWorld().Inverse().Apply(world); }
  Vec2 TransformDirection(Vec2 local) const;  // rotation only, no scale
  Vec2 right() const { return TransformDirection({1, 0}); }
  Vec2 up() const { return TransformDirection({0, 1}); }

  void Translate(Vec2 delta) { SetPosition(position().xy() + delta); }

  /// Marks this transform and every descendant as moved. Called by setters and re-parenting.
  void Invalidate();
  /// Changes whenever the world placement may have changed since it was last read
  /// (physics reads it): it is counted when the world values are recomputed.
  uint32_t version() const {
    Refresh();
    return version_;
  }

 private:
  GameObject* owner_;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  mutable Affine2 world_{};
  mutable float worldRotation_ = 0;
  mutable float worldZ_ = 0;
  mutable bool dirty_ = true;
  mutable uint32_t version_ = 0;

  void Refresh() const {
    if (dirty_) Recompute();
  }
  void Recompute() const;
  friend class GameObject;
};

}  // namespace engine
