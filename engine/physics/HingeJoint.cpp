/*
 * Keeps a hinge's settings and turns them into a Box2D revolute joint. Setters store the value
 * first; limit and motor values then go straight to a built joint, while anchors, which Box2D
 * fixes at creation, ask for a rebuild. Create reads the stored fields, so limits and motor values
 * set before a build still apply. Fields hold degrees; Box2D gets radians.
 */
#include "engine/physics/HingeJoint.h"

#include <box2d/box2d.h>

#include <cmath>
#include <utility>

#include "engine/base/Log.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {

using b2conv::kDegToRad;
using b2conv::kRadToDeg;
using b2conv::ToB2;

namespace {
// A world point in the frame of the body that follows `t` (position and rotation).
b2Vec2 BodyLocal(const Transform& t, Vec2 world) {
  // Takes off the position, then turns back by the rotation; scale plays no part because a Box2D
  // body has none. With t at (2, 0) turned 90 degrees, world (2, 1) gives (1, 0).
  const Vec2 p = t.position().xy();
  const float r = t.rotation() * kDegToRad;
  const float c = std::cos(r), s = std::sin(r);
  const float dx = world.x - p.x, dy = world.y - p.y;
  return b2Vec2(c * dx + s * dy, -s * dx + c * dy);
}

b2RevoluteJoint* AsHinge(b2Joint* j) {
  return static_cast<b2RevoluteJoint*>(j);
}
}  // namespace

void HingeJoint::SetAnchor(Vec2 local) {
  anchor_ = local;
  configured_.done = false;
  Recreate();
}

// Leaves configured_.done alone: after a first build the point is kept, but before it Create
// overwrites the point while autoConfigureConnectedAnchor is on.
void HingeJoint::SetConnectedAnchor(Vec2 point) {
  connectedAnchor_ = point;
  Recreate();
}

void HingeJoint::SetUseLimits(bool use) {
  useLimits_ = use;
  ApplyLimits();
}

void HingeJoint::SetLimits(float lowerDegrees, float upperDegrees) {
  // Box2D asserts that lower <= upper, so the pair is ordered before it is stored: (30, -10)
  // becomes -10..30.
  if (lowerDegrees > upperDegrees) {
    Log::Info("hinge on " + (gameObject() ? gameObject()->name() : std::string("?")) + ": lower limit " +
              std::to_string(lowerDegrees) + " above upper limit " + std::to_string(upperDegrees) +
              "; swapped");
    std::swap(lowerDegrees, upperDegrees);
  }
  lower_ = lowerDegrees;
  upper_ = upperDegrees;
  ApplyLimits();
}

void HingeJoint::ApplyLimits() {
  if (!joint()) return;
  b2RevoluteJoint* j = AsHinge(joint());
  j->SetLimits(lower_ * kDegToRad, upper_ * kDegToRad);
  j->EnableLimit(useLimits_);
}

void HingeJoint::SetUseMotor(bool use) {
  useMotor_ = use;
  if (joint()) AsHinge(joint())->EnableMotor(use);
}

void HingeJoint::SetMotorSpeed(float degreesPerSecond) {
  motorSpeed_ = degreesPerSecond;
  if (joint()) AsHinge(joint())->SetMotorSpeed(degreesPerSecond * kDegToRad);
}

void HingeJoint::SetMaxMotorTorque(float torque) {
  maxMotorTorque_ = torque;
  if (joint()) AsHinge(joint())->SetMaxMotorTorque(torque);
}

float HingeJoint::angle() const {
  return joint() ? AsHinge(joint())->GetJointAngle() * kRadToDeg : 0.0f;
}

float HingeJoint::angularSpeed() const {
  return joint() ? AsHinge(joint())->GetJointSpeed() * kRadToDeg : 0.0f;
}

b2Joint* HingeJoint::Create(b2World& world, b2Body* own, b2Body* other, bool toWorld) {
  const Transform& t = transform();
  const Vec2 worldAnchor = t.TransformPoint(anchor_);
  Rigidbody* crb = toWorld ? nullptr : connectedBody();
  // Must run before done is set below. Later rebuilds reuse the stored point and reference angle,
  // so they don't take the bodies' current pose as the new rest pose.
  if (autoConfigureConnectedAnchor && !configured_.done)
    connectedAnchor_ = crb ? crb->transform().InverseTransformPoint(worldAnchor) : worldAnchor;
  const Vec2 worldConnected = crb ? crb->transform().TransformPoint(connectedAnchor_) : connectedAnchor_;
  if (!configured_.done) {
    const float otherRot = crb ? crb->transform().rotation() : 0.0f;
    // With this object at 30 degrees and the other at 10, the reference is 20 degrees, so angle()
    // starts at 0.
    configured_.referenceAngle = (t.rotation() - otherRot) * kDegToRad;
    configured_.done = true;
  }
  b2RevoluteJointDef def;
  // Box2D measures the joint angle as B minus A, so this object must be B for counter-clockwise
  // turns to count as positive.
  def.bodyA = other;
  def.bodyB = own;
  def.localAnchorA = crb ? BodyLocal(crb->transform(), worldConnected) : ToB2(worldConnected);
  def.localAnchorB = BodyLocal(t, worldAnchor);
  def.referenceAngle = configured_.referenceAngle;
  def.enableLimit = useLimits_;
  def.lowerAngle = lower_ * kDegToRad;
  def.upperAngle = upper_ * kDegToRad;
  def.enableMotor = useMotor_;
  def.motorSpeed = motorSpeed_ * kDegToRad;
  def.maxMotorTorque = maxMotorTorque_;
  def.collideConnected = enableCollision();
  return world.CreateJoint(&def);
}

}  // namespace engine
