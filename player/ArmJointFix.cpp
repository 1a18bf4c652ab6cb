/*
 * Tests the arm's pose in each physics step and, when it is bad, schedules a delayed correction by
 * name, which tests again before it writes any rotation. The pose test combines the elbow's bend
 * with the upper arm's local angle, and some player states excuse a bad pose. The invoked flag
 * keeps further steps from scheduling while one correction waits.
 */
#include "player/ArmJointFix.h"

#include <cmath>

#include "engine/physics/HingeJoint.h"
#include "engine/scene/CloneMap.h"
#include "player/Player.h"
#include "player/PlayerBody.h"
#include "tools/Tool.h"

using namespace engine;

namespace {
float Wrap360(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  // fmod keeps the sign of its input, so -30 stays -30 here and becomes 330.
  return a < 0 ? a + 360.0f : a;
}
// Signed difference in (-180, 180].
float Wrap180(float degrees) {
  // For example, 190 becomes 370, wraps to 10 and ends as -170.
  float a = Wrap360(degrees + 180.0f) - 180.0f;
  return a == -180.0f ? 180.0f : a;
}
}  // namespace

float ArmJointFix::ElbowAngle() const {
  HingeJoint* elbow = lowerArmJoint.get();
  GameObject* upper = upperArm.get();
  GameObject* lower = lowerArm.get();
  if (elbow && elbow->isBuilt()) return elbow->angle();
  if (!upper || !lower) return 0;
  return Wrap180(lower->transform().rotation() - upper->transform().rotation());
}

bool ArmJointFix::IsGood() const {
  PlayerBody* pb = playerBody.get();
  Player* player = pb ? pb->player.get() : nullptr;
  if (player && player->isDead) return true;
  HingeJoint* elbow = lowerArmJoint.get();
  // Without an elbow joint or limits there is no healthy range to compare with, so the pose
  // passes.
  if (!elbow || !elbow->useLimits()) return true;
  float bend = ElbowAngle();
  if (bend <= elbow->upperAngle() && bend >= elbow->lowerAngle()) return true;
  GameObject* upper = upperArm.get();
  if (!upper) return true;
  float local = Wrap360(upper->transform().localRotation());
  if (local <= upperArmRotationMax || local >= upperArmRotationMin) return true;
  if (player && player->IsReloading()) return true;
  if (player && player->placingTool && player->placingTool->onPlace) return true;
  return false;
}

void ArmJointFix::FixedUpdate() {
  if (invoked || IsGood()) return;
  invoked = true;
  Invoke("Fix", kFixDelay);
}

void ArmJointFix::Fix() {
  // The pose may have recovered during the delay, so it is tested again.
  if (!IsGood()) {
    if (GameObject* upper = upperArm.get()) upper->transform().SetRotation(upperArmRotation);
    if (GameObject* lower = lowerArm.get()) lower->transform().SetRotation(lowerArmRotation);
  }
  invoked = false;
}

const MessageTable<ArmJointFix>& ArmJointFix::Messages() {
  static const MessageTable<ArmJointFix> table{
      {"Fix", &ArmJointFix::Fix},
  };
  return table;
}

void ArmJointFix::RemapRefs(const CloneMap& map) {
  map.Remap(upperArm);
  map.Remap(lowerArm);
  map.Remap(lowerArmJoint);
  map.Remap(playerBody);
  map.Remap(helperJoint);
}
