#pragma once
// A fire on one limb: burns the body's health away in ticks that grow by half
// each time up to a cap, until the body dies; the flames stop 5 s after the
// tick that kills, or after the first tick since the body died of anything
// else. Only the first fire on a zombie plays its crackle.
#include <string>
#include <vector>

#include "engine/scene/Component.h"

class BodyPart;
namespace engine {
class AudioSource;
class ParticleEmitter;
class GameObject;
}  // namespace engine

class BodyPartFire : public engine::ComponentT<BodyPartFire> {
 public:
  engine::Ref<engine::AudioSource> audioSource;        // crackle
  std::vector<std::string> audioClip{"Fire/Crackle"};  // crackle variants (clip names)
  engine::Ref<engine::ParticleEmitter> ps;             // flames
  engine::Ref<BodyPart> bodyPart;                      // the burning limb, found when first active
  float interval = 1;                                  // seconds between burn ticks
  float damage = 1;     // damage of the next tick; set by whoever lights the fire
  float maxDamage = 5;  // cap of the tick damage

  void Start() override;
  void Hurt();
  void StopFire();
  /// Seconds the flames go on after the body died.
  static constexpr float kBurnOutSeconds = 5;
  /// The operations it answers by name.
  static const engine::MessageTable<BodyPartFire>& Messages();
  void RemapRefs(const engine::CloneMap& map) override;

  /// Sets `limb` alight with a copy of `fireTemplate` burning `damage` to start with.
  /// Nothing when the limb already burns. Returns the new fire.
  static BodyPartFire* Light(BodyPart* limb, const engine::GameObject& fireTemplate, float damage);

 private:
  /// The body is dead: the flames stop kBurnOutSeconds later and the ticks end.
  void BurnOut();
};
