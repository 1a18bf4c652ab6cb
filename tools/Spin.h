#pragma once
// Turns its object about its own centre at a steady rate (a saw blade, a
// drone's rotor), in game time, so it stops when the game is paused. Only
// the look: it moves no collider that matters.
#include "engine/scene/Component.h"

class Spin : public engine::ComponentT<Spin> {
 public:
  /// Degrees per second; negative turns clockwise. Default 720.
  float degreesPerSecond = 720;

  void Update() override;
};
