#pragma once
// Scenery far away: keeps a share of the camera's motion, so distant layers
// drift slower than the street. `factor` 1 sticks to the camera, 0 to the world.
#include "engine/scene/Component.h"

class Parallax : public engine::ComponentT<Parallax> {
 public:
  float factor = 0.5f;
  float baseX = 0;  // x when the camera is at x = 0
  void Start() override;
  void LateUpdate() override;
};
