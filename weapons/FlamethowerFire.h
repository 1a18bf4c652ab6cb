#pragma once
// One flame of the flamethrower: a small moving trigger area that burns the
// limbs it passes. A fire-proof limb shrugs it off; any other takes the weapon's
// hit and may catch fire, and the flame either goes on or dies in it.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

class BodyPart;
class Weapon;
namespace engine {
class Collider;
}

class FlamethowerFire : public engine::ComponentT<FlamethowerFire> {
 public:
  /// The flamethrower whose damage profile each touched limb takes.
  engine::Ref<Weapon> weapon;
  /// Template of the fire lit on a limb (a BodyPartFire).
  engine::Ref<engine::GameObject> fire;
  /// Template of a small burst shown where the flame touches a limb; optional.
  engine::Ref<engine::GameObject> burst;
  /// Damage of the first burn tick of the fires it lights. Default 1.
  float damage = 1;
  /// Chance (0..1) that the flame flies on through a limb it burned. Default 0.5.
  float passChance = 0.5f;
  /// Chance (0..1) that a touched limb catches fire. Default 0.5.
  float fireChance = 0.5f;

  void OnTriggerEnter(engine::Collider* other) override;
  void RemapRefs(const engine::CloneMap& map) override;

  /// The flame meets `part` (the trigger rule without the collider look-up).
  void Touch(BodyPart* part);
};
