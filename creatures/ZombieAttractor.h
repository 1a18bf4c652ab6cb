#pragma once
// Draws a share of the zombies to itself: every `attractInterval` seconds each
// living zombie that fits (dog or human, as the flags say) and whose own
// `randomSeed` is below `attractChance` takes this object as its walking target,
// unless it already follows one. When the object goes, they head for the player again.
//
// Lifecycle: Start schedules the repeating AttractZombies.
#include <string_view>

#include "engine/scene/Component.h"

class ZombieAttractor : public engine::ComponentT<ZombieAttractor> {
 public:
  /// Share of the zombies drawn (compared with each zombie's randomSeed), 0..1. Default 0.1.
  float attractChance = 0.1f;
  /// Seconds between two rounds of drawing zombies. Default 1.
  float attractInterval = 1;
  /// Human zombies follow it (unless `forDog` is also set). Default false.
  bool forHuman = false;
  /// Dog zombies follow it; with this set, only dogs do. Default false.
  bool forDog = false;

  void Start() override;
  /// The operations it answers by name.
  static const engine::MessageTable<ZombieAttractor>& Messages();
  /// One round: every fitting zombie without a target takes this object.
  void AttractZombies();
};
