#pragma once
// Pulls a point of the body towards a target point in the world with a spring
// (frequency, damping ratio) and at most `maxForce`. Set the target every step to
// make a dynamic limb chase an animated point. The connected body plays no part.
#include "engine/base/Vec2.h"
#include "engine/physics/Joint.h"

namespace engine {

class TargetJoint : public ComponentT<TargetJoint, Joint> {
 public:
  /// Point on the body that is pulled, in this object's local space (default 0, 0).
  Vec2 anchor() const { return anchor_; }
  void SetAnchor(Vec2 local);
  /// World point the anchor is pulled to.
  Vec2 target() const { return target_; }
  void SetTarget(Vec2 world);
  /// True (default): when first built the target is where the anchor is.
  bool autoConfigureTarget = true;
  /// Newtons (default 1000).
  float maxForce() const { return maxForce_; }
  void SetMaxForce(float force);
  /// Spring frequency in hertz (default 5) and damping ratio (default 1, no overshoot).
  float frequency() const { return frequency_; }
  void SetFrequency(float hertz);
  float dampingRatio() const { return dampingRatio_; }
  void SetDampingRatio(float ratio);

 protected:
  b2Joint* Create(b2World& world, b2Body* own, b2Body* other, bool toWorld) override;

 private:
  void ApplySpring();

  Vec2 anchor_{};
  Vec2 target_{};
  bool targetSet_ = false;
  float maxForce_ = 1000;
  float frequency_ = 5;
  float dampingRatio_ = 1;
};

}  // namespace engine
