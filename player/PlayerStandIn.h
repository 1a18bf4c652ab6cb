#pragma once
// Walks the player along the street and between lanes from the movement axes.
#include "engine/scene/Component.h"

class PlayerMover : public engine::ComponentT<PlayerMover> {
 public:
  float speed = 2;       // world units per second
  int lane = 4;          // 1..8
  void Start() override;
  void Update() override;

 private:
  float laneCooldown_ = 0;
  void SnapToLane();
};
