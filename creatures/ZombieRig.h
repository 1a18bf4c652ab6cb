#pragma once
// Builds a zombie template from its kind: the root with the brain, the body,
// the voice, the root rigid body and contact area, and below it the ragdoll —
// one object per limb with its sprite, blood overlay, kinematic rigid body,
// collider tagged "Body" and a limited hinge to its parent limb — plus the
// kind's gear, mouth and vomit stream, and the animation state machine.
//
// Limb names the rules depend on: "HeadRb", "ChestRb", "LeftThighRb",
// "RightThighRb", "CalfRb" (both calves; a dog's four lower legs), "ForeArmRb"
// (both forearms), "DogBody"; armour limbs "Shield", "RiderHelmet", "Gear".
#include <memory>

#include "engine/scene/GameObject.h"

struct ZombieKind;

class ZombieRig {
 public:
  /// The template of one kind (a detached object tree). The effect templates
  /// must be registered first; the template keeps references to them.
  static std::unique_ptr<engine::GameObject> Build(const ZombieKind& kind);
  /// Registers the shared effect templates the rigs use ("Effects/ZombieBlood",
  /// "Effects/ZombieGore", "Effects/ZombieBite", "Effects/BloodStain", "Effects/LimbFire").
  /// Registering again drops the built effects, so do it only together with the kinds
  /// (ZombieKinds::Register), never while building one.
  static void RegisterEffects();
};
