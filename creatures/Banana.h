#pragma once
// The peel a thrown banana leaves behind. Eating the banana heals the player
// by 25 in the campaign (up to full health; nothing in the playground). After
// 3 s the peel settles (the peel layer, kinematic, its landing collider off)
// and trips walking zombies that step on it, until it has tripped `max`.
//
// Lifecycle: Start heals and schedules "Initialize"; OnTriggerEnter trips.
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Collider;
}

class Banana : public engine::ComponentT<Banana> {
 public:
  /// Health one banana gives back in a campaign day.
  static constexpr float kHeal = 25;
  /// Seconds after landing when the peel settles.
  static constexpr float kSettleDelay = 3;
  /// A zombie trips only while its feet are within this of the peel's height.
  static constexpr float kTripHeight = 0.4f;

  engine::Ref<engine::Collider> col;  // the landing collider, switched off when the peel settles
  /// Trips before the peel is gone. Default 3.
  int max = 3;
  int count = 0;  // trips so far

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;
  /// The operations it answers by name.
  static const engine::MessageTable<Banana>& Messages();
  void RemapRefs(const engine::CloneMap& map) override;

  /// The peel settles: the peel layer, a kinematic body, the landing collider off.
  void Initialize();
};
