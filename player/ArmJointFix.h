#pragma once
// Watches one arm of the player and snaps it back to a rest pose when the hand
// solver has folded it into an impossible position: the elbow bent past its
// limits while the upper arm points into a forbidden sector. A pose has to stay
// bad for kFixDelay seconds before it is corrected, so a passing frame of an
// animation is left alone.
//
// Lifecycle: FixedUpdate checks the pose every physics step and schedules
// "Fix"; the scheduled call dies with the component.
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

class PlayerBody;
namespace engine {
class HingeJoint;
class TargetJoint;
}  // namespace engine

class ArmJointFix : public engine::ComponentT<ArmJointFix> {
 public:
  static constexpr float kFixDelay = 0.05f;  // seconds a bad pose must last

  engine::Ref<engine::GameObject> upperArm, lowerArm;
  engine::Ref<engine::HingeJoint> lowerArmJoint;  // the elbow; its limits define a healthy bend
  engine::Ref<PlayerBody> playerBody;
  engine::Ref<engine::TargetJoint> helperJoint;  // kept for the suit builders; unused here
  /// Forbidden sector of the upper arm's local angle (0..360): strictly above max and
  /// below min. Degrees; max is expected below min. Defaults 200 and 330.
  float upperArmRotationMax = 200, upperArmRotationMin = 330;
  /// World rotations of the rest pose, degrees. Defaults -90 and 0.
  float upperArmRotation = -90, lowerArmRotation = 0;
  bool invoked = false;  // a fix is pending (run time)

  /// True when the arm needs no fix (see the file comment and the order of checks).
  bool IsGood() const;
  /// Resets the arm to the rest pose if it is still bad; clears the pending mark.
  void Fix();

  void FixedUpdate() override;
  /// The operations it answers by name.
  static const engine::MessageTable<ArmJointFix>& Messages();
  void RemapRefs(const engine::CloneMap& map) override;

  /// The elbow's current bend, degrees. Uses the joint while it is built, else the
  /// difference of the two segments' rotations (limbs driven by animation).
  float ElbowAngle() const;
};
