#pragma once
// A blast: kills or knocks back every zombie whose root collider enters its kill
// zone during the zone's first 0.2 s, kills chickens, plays its effect and a
// camera shake, and may leave a crater. There is no fall-off with distance: every
// zombie caught takes the same `damage`. The blast never hurts the player.
//
// Lifecycle: OnEnable (the blast object created active, or a placed mine's inactive
// child switched on) runs Active once; OnTriggerEnter books the hits. The object
// removes itself 6 s after going off.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

class Zombie;
namespace engine {
class Collider;
}

class Explosion : public engine::ComponentT<Explosion> {
 public:
  /// The blast area (a trigger collider on this object or a child); hits count only while it is enabled.
  engine::Ref<engine::Collider> killzone;
  /// Template of the blast's visual (a particle burst), removed 5 s after it is spawned; optional.
  engine::Ref<engine::GameObject> effect;
  /// Name of the camera shake preset played on every camera shaker; "" for none.
  std::string shake = "Explosion";
  /// Template of a crater left at the blast point for good; optional.
  engine::Ref<engine::GameObject> holePrefab;
  /// Health taken from every zombie caught. Default 10.
  float damage = 10;
  /// Height added to the aim point of the launch of a killed zombie, world units. Default 1.
  float forceY = 1;
  /// Push strength: killed zombies' chests get this force, survivors 2x as knock-back power. Default 1000.
  float force = 1000;
  /// When not (0, 0), the launch aim height is drawn in [first, second] instead of `forceY`. Default (0, 0).
  std::pair<float, float> randomForceY{0, 0};

  /// Seconds the blast object lives, the effect lives and the kill zone works.
  static constexpr float kLifeTime = 6, kEffectLifeTime = 5, kKillZoneTime = 0.2f;

  void OnEnable() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void RemapRefs(const engine::CloneMap& map) override;

  /// Goes off: schedules its own removal, spawns the effect and crater, shakes, opens the kill zone.
  void Active();
  /// One zombie caught by the blast (its root collider entered the kill zone).
  void HitZombie(Zombie* zombie);
  /// The launch aim height for a killed zombie (`forceY` or the random draw).
  float AimHeight() const;
  /// Whether the kill zone still works.
  bool isHarmful() const;

  /// How a zombie that survives the blast reacts: knock-back power and animation.
  struct Reaction {
    float power;
    std::string animation;
  };
  /// A blast right of the zombie drops it on its face (power 0); from the left it is
  /// thrown back with 2x `force`, falling on its back when the blast took 70 % or
  /// more of its base health.
  static Reaction ReactionFor(float blastX, float zombieX, float damage, float baseHealth, float force);

 private:
  std::vector<engine::Handle> hit_;  // zombies already hit by this blast
  bool activated_ = false;
  double activeTime_ = 0;
};
