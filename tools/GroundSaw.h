#pragma once
// A spinning blade set into the road. It cuts the first limb that came over it
// every `sleep` seconds, for as long as limbs touch the blade: the limb takes
// a full weapon hit (damage share, bleeding, breaking, death) without a push.
// A dog zombie that is running over it blocks the blade until it stops or its
// limb leaves.
//
// Lifecycle: Start sets up the damage carrier; OnTriggerEnter/Exit record the
// limbs over the blade in the order they came; Update cuts.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

class BodyPart;
class Tool;
class Weapon;
namespace engine {
class AudioSource;
class Collider;
}  // namespace engine

class GroundSaw : public engine::ComponentT<GroundSaw> {
 public:
  /// Damage of one cut. Default 5.
  float damage = 5;
  /// Seconds between two cuts. Default 0.5.
  float sleep = 0.5f;
  /// Largest height difference between the saw and a zombie whose limbs it cuts, world units. Default 0.5.
  float range = 0.5f;
  engine::Ref<engine::AudioSource> audioSource;  // plays the cuts
  std::vector<engine::ClipPtr> hitAudio;         // one at random per cut
  /// Carries the cut's damage to the limb; its object's name is what the kill reports.
  engine::Ref<Weapon> weapon;
  engine::Ref<Tool> tool;  // the saw's own tool
  /// Earliest game time of the next cut.
  double activeAt = 0;
  /// Limbs over the blade now, in the order they came (limb object, its BodyPart).
  std::vector<std::pair<engine::Ref<engine::GameObject>, engine::Ref<BodyPart>>> contactedBodyParts;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  bool Recorded(const engine::GameObject* limb) const;
};
