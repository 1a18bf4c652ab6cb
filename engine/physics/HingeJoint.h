#pragma once
// A hinge: the two bodies share a point and turn freely about it, optionally between
// angle limits and driven by a motor. Limbs of a ragdoll hang from their parent limb
// this way.
//
// Angles: angle() is this object's body rotation minus the connected body's, minus
// the difference they had when the joint was first built, in degrees, counter-
// clockwise positive. The limits bound that angle.
#include "engine/base/Vec2.h"
#include "engine/physics/Joint.h"

namespace engine {

class HingeJoint : public ComponentT<HingeJoint, Joint> {
 public:
  /// Pivot in this object's local space (default 0, 0).
  Vec2 anchor() const { return anchor_; }
  void SetAnchor(Vec2 local);
  /// Pivot in the connected object's local space (world space without a connected body).
  Vec2 connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(Vec2 point);
  /// True (default): the connected anchor is taken from where the anchor is when the
  /// joint is first built, so the bodies stay where they are. Changing the anchor or the
  /// connected body works it out again at the next build; so does the reference angle.
  bool autoConfigureConnectedAnchor = true;

  /// Limits on angle(), degrees (default off, 0..0).
  bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool use);
  float lowerAngle() const { return lower_; }
  float upperAngle() const { return upper_; }
  /// A lower limit above the upper one is logged and swapped.
  void SetLimits(float lowerDegrees, float upperDegrees);

  /// Motor: turns the joint at `motorSpeed` degrees per second with at most
  /// `maxMotorTorque` N·m (default off, 0, 10000).
  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool use);
  float motorSpeed() const { return motorSpeed_; }
  void SetMotorSpeed(float degreesPerSecond);
  float maxMotorTorque() const { return maxMotorTorque_; }
  void SetMaxMotorTorque(float torque);

  /// Current joint angle, degrees (0 while not built).
  float angle() const;
  /// Degrees per second.
  float angularSpeed() const;

 protected:
  b2Joint* Create(b2World& world, b2Body* own, b2Body* other, bool toWorld) override;
  void ConnectionChanged() override { configured_.done = false; }

 private:
  void ApplyLimits();

  // Fixed by the first build of this instance; a copy configures itself again.
  struct Configured {
    Configured() = default;
    Configured(const Configured&) {}
    Configured& operator=(const Configured&) { return *this; }
    bool done = false;
    float referenceAngle = 0;  // radians
  };

  Vec2 anchor_{};
  Vec2 connectedAnchor_{};
  Configured configured_;
  bool useLimits_ = false;
  float lower_ = 0;
  float upper_ = 0;
  bool useMotor_ = false;
  float motorSpeed_ = 0;
  float maxMotorTorque_ = 10000;
};

}  // namespace engine
