#pragma once
// A spring trap laid on the street: the first zombie of its lane that steps in
// is caught and held fast (kinematic, no steering) until a kick or the loss of
// its legs frees it. The trap snaps shut on one zombie only; at each wave
// start it opens again, ready for the next one, while the zombie caught
// earlier stays held.
//
// Lifecycle: OnEnable/OnDisable join and leave the game's wave-start list;
// Update keeps the jaws' collider on exactly while the placed trap is open;
// OnCollisionEnter/OnTriggerEnter catch a zombie (zombie roots are trigger
// areas, so the trigger event is the usual one).
#include <string_view>

#include "creatures/ZombieTrap.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Action.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

class Tool;
class Zombie;
class GameContext;
namespace engine {
class AudioSource;
class Collider;
}  // namespace engine

class AnimalTrap : public engine::ComponentT<AnimalTrap, ZombieTrap> {
 public:
  engine::Ref<engine::GameObject> open;          // the open jaws' art
  engine::Ref<engine::GameObject> close;         // the shut jaws' art
  engine::Ref<engine::AudioSource> audioSource;  // plays the snap
  engine::ClipPtr closeAudio;                    // the snap
  engine::Ref<engine::Collider> col;             // the jaws' collider
  engine::Ref<Tool> tool;                        // the trap's own tool
  bool isTrigged = false;                        // it has snapped since it last opened
  // trappedZombie: see ZombieTrap

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider* other) override;
  /// The operations it answers by name.
  static const engine::MessageTable<AnimalTrap>& Messages();
  void RemapRefs(const engine::CloneMap& map) override;

  /// Snaps shut on `zombie`: the shut art, the snap sound, the collider off.
  void Catch(Zombie* zombie);
  /// Opens again (each wave start): open art, collider on. A zombie caught before stays held.
  void Open();

 private:
  void TryCatch(engine::GameObject* other);
  engine::Ref<GameContext> game_;  // whose wave list Open joined
  engine::Action<>::Handle waveListener_ = 0;
};
