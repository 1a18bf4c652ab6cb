#pragma once
// A trigger area on a fire source (a flame stream): hurts the limbs it
// touches with its damage profile and sets some of them alight, at most
// `burningLimit` per reset period.
#include <string>

#include "engine/scene/Component.h"

class DamageProfile;

class BodyPartBurner : public engine::ComponentT<BodyPartBurner> {
 public:
  float burningdamage = 2;                // starting tick damage of fires it lights
  float burningChance = 0.5f;             // 0..1 chance to light a touched limb
  int burningLimit = 3;                   // most limbs lit per reset period
  float resetAfterBurning = 1;            // seconds after the last lighting at which the count resets
  float checkRadius = 0;                  // > 0: only zombies within this vertical distance of the player
  engine::Ref<DamageProfile> weapon;      // optional damage profile of the contact itself
  std::string fire = "Effects/LimbFire";  // template path of the fire to attach
  int burningCount = 0;                   // limbs lit in the current period
  double resetTime = 0;                   // game time at which the count resets

  void OnTriggerEnter(engine::Collider* other) override;
  void RemapRefs(const engine::CloneMap& map) override;
};
