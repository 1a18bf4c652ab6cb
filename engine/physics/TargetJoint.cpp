/*
 * Wraps Box2D's mouse joint as a spring that pulls an anchor on the body towards a world point.
 * Target, force and spring changes go straight to the live joint, while a new anchor needs a
 * rebuild because the joint fixes its grip when created.
 */
#include "engine/physics/TargetJoint.h"

#include <box2d/box2d.h>

#include "engine/physics/B2Convert.h"
#include "engine/scene/GameObject.h"

namespace engine {

using b2conv::ToB2;

namespace {
b2MouseJoint* AsTarget(b2Joint* j) {
  return static_cast<b2MouseJoint*>(j);
}
}  // namespace

void TargetJoint::SetAnchor(Vec2 local) {
  anchor_ = local;
  Recreate();
}

void TargetJoint::SetTarget(Vec2 world) {
  target_ = world;
  targetSet_ = true;
  if (joint()) AsTarget(joint())->SetTarget(ToB2(world));
}

void TargetJoint::SetMaxForce(float force) {
  maxForce_ = force;
  if (joint()) AsTarget(joint())->SetMaxForce(force);
}

void TargetJoint::SetFrequency(float hertz) {
  frequency_ = hertz;
  ApplySpring();
}

void TargetJoint::SetDampingRatio(float ratio) {
  dampingRatio_ = ratio;
  ApplySpring();
}

void TargetJoint::ApplySpring() {
  if (!joint()) return;
  b2MouseJoint* j = AsTarget(joint());
  float stiffness = 0, damping = 0;
  // Stiffness depends on the bodies' masses as well: 2 kg against the ground at 5 Hz gives about 2
  // × 31.4² ≈ 1974 N/m.
  b2LinearStiffness(stiffness, damping, frequency_, dampingRatio_, j->GetBodyA(), j->GetBodyB());
  j->SetStiffness(stiffness);
  j->SetDamping(damping);
}

b2Joint* TargetJoint::Create(b2World& world, b2Body* own, b2Body* other, bool) {
  // The pull is towards a world point; `other` (the world's ground body unless a
  // connected body was set) only anchors the joint.
  const Vec2 worldAnchor = transform().TransformPoint(anchor_);
  // Happens once; a target that was set or already configured survives later rebuilds.
  if (autoConfigureTarget && !targetSet_) {
    target_ = worldAnchor;
    targetSet_ = true;
  }
  b2MouseJointDef def;
  def.bodyA = other;
  def.bodyB = own;
  def.target = ToB2(worldAnchor);  // grabs the body at its anchor
  def.maxForce = maxForce_;
  b2LinearStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, other, own);
  auto* j = static_cast<b2MouseJoint*>(world.CreateJoint(&def));
  // Set only after creation, since Box2D derives the grip point on the body from the definition's
  // target.
  j->SetTarget(ToB2(target_));
  return j;
}

}  // namespace engine
