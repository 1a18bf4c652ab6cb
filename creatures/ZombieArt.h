#pragma once
// The zombies' sprites, painted by code under "Zombie/": grey body parts that
// each kind tints (head, torso, limbs, the dog's parts), full-colour gear
// (rider helmet, riot shield, armour vest) and, per body part shape, blood
// overlays from light to soaked that fit the limb's outline.
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

class ZombieArt {
 public:
  /// Registers every sprite with the sprite library. Safe to call again.
  static void Register();
  /// The blood overlays of a body part shape ("Head", "Torso", "Arm", ...): an
  /// empty sprite (clean) first, then light, bloody and soaked.
  static std::vector<engine::Sprite> BloodSprites(const std::string& shape);
  /// Body part shapes that have blood overlays.
  static const std::vector<std::string>& Shapes();
};
