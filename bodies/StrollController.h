#pragma once
// Makes a small creature wander around a followed object by setting its
// velocity directly: it picks a destination in a box around the followed
// object every few seconds and walks there, 30 % slower in depth than across.
// It stops dead on arrival and while paused, and ignores gravity and pushes
// while it wanders.
//
// Lifecycle: OnEnable picks the first destination (and keeps re-picking on a
// timer); OnDisable cancels the timer; FixedUpdate sets the velocity.
#include <string_view>

#include "engine/base/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {
class Rigidbody;
}

class StrollController : public engine::ComponentT<StrollController> {
 public:
  engine::Ref<engine::Rigidbody> rb;       // the wandering creature
  engine::Vec2 radius{2, 0.5f};            // half extents of the wander box, world units
  engine::Vec2 offset{};                   // box centre relative to the followed object
  float speed = 1;                         // walking speed (× 50 × step time per step)
  float minInterval = 2, maxInterval = 5;  // seconds between new destinations
  /// World clamp of destinations; an axis is clamped only when its minBorder component is not 0.
  engine::Vec2 minBorder{}, maxBorder{};
  engine::Ref<engine::GameObject> followTarget;  // what it wanders around
  engine::Vec2 velocity{};                       // set this step (run time)
  engine::Vec2 destination{};                    // current destination (run time)
  bool pause = false;                            // stand still

  /// Schedules the next pick, then draws a destination around the followed object.
  void SetDestination();

  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  /// The operations it answers by name.
  static const engine::MessageTable<StrollController>& Messages();
  void RemapRefs(const engine::CloneMap& map) override;
};
