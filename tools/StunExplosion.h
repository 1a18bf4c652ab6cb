#pragma once
// A stun blast: for 0.2 s after it goes off, every zombie entering its trigger
// area is stunned for a random time in [minStunTime, maxStunTime] (a longer stun
// it already has is replaced). Then the component removes itself.
#include "engine/scene/Component.h"

class StunExplosion : public engine::ComponentT<StunExplosion> {
 public:
  /// Shortest stun, seconds. Default 0 (designer-set).
  float minStunTime = 0;
  /// Longest stun, seconds. Default 0 (designer-set).
  float maxStunTime = 0;

  /// Seconds the stun area works after going off.
  static constexpr float kActiveTime = 0.2f;

  /// First active: the component is removed 0.2 s later.
  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;
};
