#pragma once
// Pulls one limb of the player's ragdoll towards an animated target point every
// physics step, so the physical limb follows its animation while the player
// lives. Player::Die removes these components and their joints, letting the
// body fall.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {
class TargetJoint;
}

class PlayerTargetJoint : public engine::ComponentT<PlayerTargetJoint> {
 public:
  engine::Ref<engine::TargetJoint> tj;     // the target joint on the limb
  engine::Ref<engine::GameObject> target;  // the animated object the limb chases

  /// Every physics step: the joint's target point is the target's position.
  void FixedUpdate() override;
  void RemapRefs(const engine::CloneMap& map) override;
};
