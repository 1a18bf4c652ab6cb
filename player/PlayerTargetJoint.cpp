/*
 * Copies the target's position into the joint, dropping z; while either reference is empty the
 * joint's target stays unchanged.
 */
#include "player/PlayerTargetJoint.h"

#include "engine/physics/TargetJoint.h"
#include "engine/scene/CloneMap.h"

using namespace engine;

void PlayerTargetJoint::FixedUpdate() {
  TargetJoint* joint = tj.get();
  GameObject* t = target.get();
  if (!joint || !t) return;
  joint->SetTarget(t->transform().position().xy());
}

void PlayerTargetJoint::RemapRefs(const CloneMap& map) {
  map.Remap(tj);
  map.Remap(target);
}
