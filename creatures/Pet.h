#pragma once
// What the item bar's pet button sees of a companion: whether it may attack.
// Every pet behaviour with a button (the dog, the tiger, the bear, the drone)
// derives from it, so the bar switches any pet template without knowing its
// kind. In the playground the bar also switches the behaviour itself off and
// on (SetEnabled); a pet that must react to that does so in OnDisable/OnEnable.
#include <algorithm>

#include "engine/scene/Component.h"
#include "world/Ground.h"

class Pet : public engine::Component {
 public:
  /// The pet may attack. Set when it is first active; inverted by the pet button. Default false.
  bool canAttack = false;

  /// The heights the animals walk between: from the lowest lane of the street to the highest
  /// (kNoLanes where no lanes are built).
  static Ground::Band WalkBand() { return Ground::LaneBand(kNoLanes); }
  static float ClampToStreet(float y) {
    const Ground::Band band = WalkBand();
    return std::clamp(y, band.bottom, band.top);
  }
  /// How near in height an animal must be to a creature to reach it: on its row
  /// (Ground::kRowReach lane spacings).
  static float RowReach() { return Ground::kRowReach * Ground::LaneSpacing(Ground::groundHeight / 9); }
  static constexpr Ground::Band kNoLanes{-2.5f, -0.1f};
};
