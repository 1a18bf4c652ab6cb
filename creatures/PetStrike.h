#pragma once
// What the animals do to a zombie's ragdoll, shared by the dog, the tiger,
// the bear and the bus: the report of who struck (the kill's "by" and the
// petAttack event), and the kill that flings the chest and bleeds every limb.
#include <string>

#include "engine/scene/Vec3.h"

class Body;
class Zombie;

class PetStrike {
 public:
  /// Marks `zombie`'s body as struck by `by` (its kill will name it) and reports petAttack {pet, kind}.
  static void Report(Zombie* zombie, const std::string& by);
  /// Kills `body` (once) and walks its limbs in order, stopping at the first that is gone: the
  /// "ChestRb" limb gets `force` along the unit direction from `from` to the body (upward part only
  /// when `upOnly`); every limb bleeds, and takes a damage share in [minShare, 1] when minShare > 0.
  static void KillAndFling(Body* body, engine::Vec3 from, float force, bool upOnly, float minShare);
};
