#pragma once
// Removes its object a set time after it starts: blood sprays, gore bursts and
// other one-shot effects that nobody else cleans up.
//
// Lifecycle: Start schedules the removal.
#include "engine/scene/Component.h"

class EffectLifetime : public engine::ComponentT<EffectLifetime> {
 public:
  /// Seconds of game time the effect lives. Default 2.
  float seconds = 2;

  void Start() override;
};
