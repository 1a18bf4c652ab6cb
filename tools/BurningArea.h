#pragma once
// A patch of burning ground (the fire grenade's): for `duration` seconds it sets
// alight the limbs that enter it, and during its first 0.1 s it also throws back
// the zombies that weapons can knock back. It vanishes `duration` + 3 s after it
// appeared, when its flames have died down.
//
// Lifecycle: Start (first active) schedules "StopFire", "StopBurstForce" and the
// removal and shakes the cameras; OnTriggerEnter lights the fires.
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

class BodyPart;
namespace engine {
class Collider;
class ParticleEmitter;
}  // namespace engine

class BurningArea : public engine::ComponentT<BurningArea> {
 public:
  /// The flames.
  engine::Ref<engine::ParticleEmitter> ps;
  /// The area's trigger collider; its bounds' height also limits how far above or
  /// below the area a body may be and still catch fire.
  engine::Ref<engine::Collider> fireCollider;
  /// Camera shake preset name; "" for none.
  std::string shake = "Bump";
  /// Template of the fire lit on a limb (a BodyPartFire).
  engine::Ref<engine::GameObject> fire;
  /// Damage of the first burn tick of the fires it lights. Default 1.
  float damage = 1;
  /// Chance (0..1) that a limb entering the area catches fire. Default 0.5.
  float fireChance = 0.5f;
  /// Seconds the ground burns and lights fires. Default 1.
  float duration = 1;
  /// Knock-back power given to zombies entering during the first 0.1 s. Default 0.
  float burstForce = 0;

  /// Seconds during which the ground pushes.
  static constexpr float kBurstTime = 0.1f;

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;
  /// The operations it answers by name.
  static const engine::MessageTable<BurningArea>& Messages();
  void RemapRefs(const engine::CloneMap& map) override;

  void StopFire();
  void StopBurstForce() { burstForce = 0; }
};
