#pragma once
// The follow camera: eases towards its target every frame, along the great
// arc between the two positions seen from the world origin.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class SmoothFollow : public engine::ComponentT<SmoothFollow> {
 public:
  float followSpeedX = 2;  // per second; × frame time is the interpolation step, clamped to 1
  float followSpeedY = 2;
  float depth = -10;  // the camera's z
  engine::Ref<engine::GameObject> targetTransform;
  float offsetX = 0;  // world units added to the target's position
  float offsetY = 0;

  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;

  /// Spherical interpolation of two positions seen as vectors from the origin.
  static engine::Vec3 Slerp(engine::Vec3 from, engine::Vec3 to, float t);
};
