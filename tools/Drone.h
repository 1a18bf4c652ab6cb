#pragma once
// The combat drone, a pet: it hovers behind and above the player and fires one
// shot per `fireInterval` at the first zombie that entered its sight area.
// When its magazine runs dry it flies off up and back, and after
// `reloadTime` (longer the further the player has walked) it comes back with
// a full magazine. The item bar's pet button switches its shooting off and on
// (`canAttack`); in the playground it also switches the whole drone off.
//
// Lifecycle: Awake mounts the gun from its template; Start allows shooting and starts the repeating
// "CheckFire"; Update flies it home, drives the tilt ("Blend") and aims the gun; OnTriggerEnter/Exit keep the
// targets in order of entry. "Leave" and "Enter" are scheduled calls.
#include <string>
#include <string_view>
#include <vector>

#include "creatures/Pet.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

class Weapon;
class Zombie;
namespace engine {
class Animator;
class AudioSource;
class Collider;
}  // namespace engine

class Drone : public engine::ComponentT<Drone, Pet> {
 public:
  engine::Ref<engine::Animator> animator;              // float "Blend" (tilt), trigger "Fire"
  engine::Ref<engine::AudioSource> engineAudioSource;  // plays the leave and arrive clips
  engine::ClipPtr outAudio, inAudio;                   // leaving, arriving
  engine::Ref<Weapon> weapon;                          // the drone's gun
  /// Template of the gun made under `gunMount` (as "Gun") when the drone comes up without one.
  std::string weaponTemplate;
  engine::Ref<engine::GameObject> gunMount;
  /// Seconds between two shot attempts. Default 1.
  float fireInterval = 1;
  /// Base seconds away for reloading. Default 5.
  float reloadTime = 5;
  bool isLeave = false;                      // flying off, or away
  bool isLeaveFired = false;                 // leaving is scheduled or under way
  std::vector<engine::Ref<Zombie>> targets;  // zombies seen, in order of entry
  // canAttack (shooting allowed; set when first active, toggled by the item bar's pet button): see Pet

  /// Where it hovers relative to the player, and how far further off it flies to reload.
  static constexpr float kHomeX = -1, kHomeY = 0.3f, kAwayX = -6, kAwayY = 2;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  /// The operations it answers by name.
  static const engine::MessageTable<Drone>& Messages();
  void RemapRefs(const engine::CloneMap& map) override;

  /// One shot attempt (repeating): fires once at the first target when allowed, present and loaded.
  void CheckFire();
  /// Flies off to reload; comes back after reloadTime + max(0, player x / 10).
  void Leave();
  /// Back with a full magazine.
  void Enter();
  /// Turns the gun towards the first target's chest (after dropping a gone head target).
  void Aiming();
};
