#pragma once
// Asks the advert host for an interstitial ("Show30s") every `showTime`
// seconds of play on the screen that carries it.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

class Add30AD : public engine::ComponentT<Add30AD> {
 public:
  float addAD = 0;                                // seconds gathered since the last request
  bool open = false;                              // kept for the designers; not read
  engine::Ref<engine::GameObject> eyeProtection;  // kept for the designers; not read
  /// Seconds between two requests. Default 30.
  float showTime = 30;

  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;
};
